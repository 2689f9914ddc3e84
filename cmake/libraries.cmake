find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)

pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET
    sdl2 glesv2 egl librsvg-2.0 libxml-2.0 pangocairo cairo openal sndfile yaml-cpp libenet libcurl
    libavcodec libavformat libavutil libswscale libswresample)
add_library(roam_platform_libraries INTERFACE)
target_link_libraries(roam_platform_libraries INTERFACE
    PkgConfig::PLATFORM box2d::box2d CLI11::CLI11 nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads)

pkg_check_modules(SERVER REQUIRED IMPORTED_TARGET cpp-httplib libenet libcurl libsodium openssl sqlite3 libpq)
find_library(SOCI_CORE soci_core REQUIRED)
find_library(SOCI_SQLITE soci_sqlite3 REQUIRED)
find_library(SOCI_POSTGRESQL soci_postgresql REQUIRED)
add_library(roam_server_libraries INTERFACE)
target_link_libraries(roam_server_libraries INTERFACE
    PkgConfig::SERVER ${SOCI_CORE} ${SOCI_SQLITE} ${SOCI_POSTGRESQL}
    CLI11::CLI11 nlohmann_json::nlohmann_json spdlog::spdlog Threads::Threads)
