# Makes the boat puzzle's levels, generated/boatrush_puzzles.txt, with a generator and a solver of our own.
# Like the baker it links nothing of the game, so that a change to the code makes the levels again only when it is theirs.
add_library(roam_boats STATIC ${PROJECT_SOURCE_DIR}/tools/boats/boats.cpp)
target_include_directories(roam_boats PUBLIC ${PROJECT_SOURCE_DIR}/tools)
# Optimised and never instrumented, even in the sanitizer build: it searches millions of boards, and the tests check
# what it made. Nor is the generator linked with the sanitizers' runtime, whose allocator made it twenty times slower
# there: over ten minutes on eight cores, which every program of that build waited for.
target_compile_options(roam_boats PRIVATE -O2 -fno-sanitize=all)
target_link_libraries(roam_boats PUBLIC roam_options)

add_executable(roam-boats ${PROJECT_SOURCE_DIR}/tools/boats/main.cpp)
target_compile_options(roam-boats PRIVATE -O2 -fno-sanitize=all)
target_link_options(roam-boats PRIVATE -fno-sanitize=all)
target_link_libraries(roam-boats PRIVATE roam_boats)

add_custom_command(
    OUTPUT ${ROAM_GENERATED}/boatrush_puzzles.txt
    COMMAND roam-boats ${ROAM_GENERATED}/boatrush_puzzles.txt
    DEPENDS roam-boats
    COMMENT "Making the boat puzzle's levels"
    VERBATIM)
add_custom_target(roam_puzzles DEPENDS ${ROAM_GENERATED}/boatrush_puzzles.txt)
add_dependencies(roam_content roam_puzzles)
