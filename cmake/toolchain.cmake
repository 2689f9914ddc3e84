set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(ROAM_GAME_FLAGS "" CACHE STRING "Compiler flags added for game code and tests")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

add_library(roam_options INTERFACE)
target_include_directories(roam_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
# GCC 12 reports an overlapping copy inside std::string's own operators (-Wrestrict) where there is none.
target_compile_options(roam_options INTERFACE
    -Wall -Wextra -Werror -Woverloaded-virtual -Wsuggest-override -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

# Every .cpp file below a folder.
function(roam_sources result folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    set(${result} ${files} PARENT_SCOPE)
endfunction()

function(roam_precompile_standard_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory> <optional> <set> <span>
        <stdexcept> <string> <string_view> <tuple> <unordered_map> <variant> <vector> ${ARGN})
endfunction()
