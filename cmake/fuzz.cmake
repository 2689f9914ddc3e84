# Fuzz targets: tests/fuzz/NAME.cpp, with its kept inputs in tests/fuzz/NAME/. With ROAM_FUZZ (the `fuzz` preset and
# tools/fuzz) each is a libFuzzer program; otherwise a program that replays the kept inputs, run as the test fuzz.NAME.
option(ROAM_FUZZ "Build the fuzz targets for libFuzzer; needs clang" OFF)

add_library(roam_fuzz_support OBJECT tests/fuzz/fuzz_target.cpp tests/support/temp_folder.cpp)
target_include_directories(roam_fuzz_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(roam_fuzz_support PUBLIC roam_options)
if(NOT ROAM_FUZZ)
    target_sources(roam_fuzz_support PRIVATE tests/fuzz/replay.cpp)
endif()

if(ROAM_FUZZ)
    # libFuzzer is handed the comparisons of the platform, whose readers take in what comes from outside (the room
    # protocol, the save records and the types that they fill), and not those of the game's own code or of the engine's
    # bookkeeping; the edges of all of them still count. The game's code compares thousands of times an input: traced,
    # its comparisons took a quarter of each input in a furnished scene, and runs of a minute reached no further with
    # them, of the remote calls, the scene saves or the save files. The engine's bookkeeping (the scene tree's searches
    # and frame lists, its poses, physics, drawing and the layout of the interface) compares pointers, counts and type
    # numbers, never a value that an input holds. The JSON reader compares each character of every file with a few
    # constants, which find JSON's own punctuation and words: the dictionaries give those.
    target_compile_options(roam_game PRIVATE -fno-sanitize-coverage=trace-cmp)
    file(GLOB untraced src/platform/physics/*.cpp src/platform/render/*.cpp)
    list(APPEND untraced src/platform/animation/playback.cpp src/platform/scene/component.cpp
        src/platform/scene/object.cpp src/platform/scene/object_search.cpp src/platform/scene/ref.cpp
        src/platform/scene/time.cpp src/platform/scene/world.cpp src/platform/ui/arranger.cpp src/platform/ui/canvas.cpp
        src/platform/ui/interface.cpp src/platform/ui/layout.cpp src/platform/ui/pointer.cpp
        src/platform/storage/json_codec.cpp)
    set_source_files_properties(${untraced} PROPERTIES COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
endif()

# fuzz_target(NAME GAME|PLATFORM): a target of game code links all of it, like the game itself.
function(fuzz_target name code)
    if(code STREQUAL GAME)
        roam_program(fuzz-${name} tests/fuzz/${name}.cpp)
    else()
        add_executable(fuzz-${name} tests/fuzz/${name}.cpp)
        target_link_libraries(fuzz-${name} PRIVATE roam_platform)
    endif()
    target_link_libraries(fuzz-${name} PRIVATE roam_fuzz_support)
    if(ROAM_FUZZ)
        target_link_options(fuzz-${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_test(NAME fuzz.${name} COMMAND fuzz-${name} ${PROJECT_SOURCE_DIR}/tests/fuzz/${name})
    endif()
endfunction()

fuzz_target(room_requests PLATFORM)
fuzz_target(room_notices PLATFORM)
fuzz_target(save_files GAME)
fuzz_target(scene_save GAME)
fuzz_target(remote_calls GAME)
