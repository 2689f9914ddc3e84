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
    # The per-frame work of the game's items and of the engine (the scene tree's searches and frame lists, poses,
    # animation, physics, drawing and the layout of the interface) compares pointers, counts, timers and type numbers
    # thousands of times an input, and never a value that an input holds: what an input says reaches the game through
    # its calls, whose arguments and handlers are traced. The edges of all of it still count; only its comparisons are
    # not handed to libFuzzer, which took a fifth of a run in a furnished scene. The JSON reader compares each
    # character of every file with a few constants, which find JSON's own punctuation and words: the dictionaries give
    # those.
    file(GLOB untraced src/platform/animation/*.cpp src/platform/physics/*.cpp src/platform/render/*.cpp)
    list(APPEND untraced src/platform/scene/component.cpp src/platform/scene/object.cpp
        src/platform/scene/object_search.cpp src/platform/scene/ref.cpp src/platform/scene/time.cpp
        src/platform/scene/world.cpp src/platform/ui/arranger.cpp src/platform/ui/canvas.cpp
        src/platform/ui/interface.cpp src/platform/ui/layout.cpp src/platform/ui/pointer.cpp
        src/platform/storage/json_codec.cpp src/items/item/frame.cpp src/items/item/motion.cpp
        src/items/item/effects.cpp src/items/item/limbo.cpp src/items/depth_sorter.cpp src/items/surface.cpp
        src/items/tint.cpp src/player/hotspot/frame.cpp)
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
