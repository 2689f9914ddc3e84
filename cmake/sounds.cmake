# Bakes each score file content/sounds/a.yaml to the clips generated/sounds/a/<name>.ogg.
# The baker links nothing of the game, so that a change to the code bakes nothing again.
pkg_check_modules(BAKER REQUIRED IMPORTED_TARGET fluidsynth sndfile yaml-cpp)
find_file(ROAM_SOUND_FONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 REQUIRED)

roam_sources(bakerSources tools/baker)
list(FILTER bakerSources EXCLUDE REGEX "/main\\.cpp$")
add_library(roam_baker STATIC ${bakerSources})
target_include_directories(roam_baker PUBLIC ${PROJECT_SOURCE_DIR}/tools)
target_compile_options(roam_baker PRIVATE -O2)
target_link_libraries(roam_baker PUBLIC roam_options PRIVATE PkgConfig::BAKER)

add_executable(roam-baker ${PROJECT_SOURCE_DIR}/tools/baker/main.cpp)
target_link_libraries(roam-baker PRIVATE roam_baker PkgConfig::BAKER)

set(scoreFolder ${PROJECT_SOURCE_DIR}/content/sounds)
file(GLOB_RECURSE scores CONFIGURE_DEPENDS RELATIVE ${scoreFolder} ${scoreFolder}/*.yaml)
set(bakedLists)
foreach(score IN LISTS scores)
    string(REGEX REPLACE "\\.yaml$" "" name ${score})
    set(clipFolder ${ROAM_GENERATED}/sounds/${name})
    add_custom_command(
        OUTPUT ${clipFolder}/levels.txt
        COMMAND roam-baker ${ROAM_SOUND_FONT} ${scoreFolder}/${score} ${clipFolder}
        DEPENDS roam-baker ${scoreFolder}/${score}
        COMMENT "Baking sounds/${score}"
        VERBATIM)
    list(APPEND bakedLists ${clipFolder}/levels.txt)
endforeach()

# The clips of a score file that is gone must not hide a dangling name from the content check.
file(GLOB_RECURSE oldFiles ${ROAM_GENERATED}/sounds/*)
foreach(oldFile IN LISTS oldFiles)
    cmake_path(REPLACE_FILENAME oldFile levels.txt OUTPUT_VARIABLE ownList)
    if(NOT ownList IN_LIST bakedLists)
        file(REMOVE ${oldFile})
    endif()
endforeach()

add_custom_target(roam_sounds DEPENDS ${bakedLists})
add_dependencies(roam_content roam_sounds)
