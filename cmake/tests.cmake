enable_testing()
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

# Fixtures, shared by the tests and the benchmarks.
roam_sources(supportSources tests/support)
add_library(roam_test_support OBJECT ${supportSources})
target_include_directories(roam_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(roam_test_support PUBLIC roam_options GTest::gmock)

roam_sources(testSources tests)
list(FILTER testSources INCLUDE REGEX "_test\\.cpp$")
list(FILTER testSources EXCLUDE REGEX "/tests/support/")
roam_program(roam-tests ${testSources})
target_link_libraries(roam-tests PRIVATE roam_test_support roam_baker roam_boats GTest::gmock_main)
target_compile_definitions(roam-tests PRIVATE ROAM_SOUND_FONT="${ROAM_SOUND_FONT}" ROAM_TEST_SAVES="${PROJECT_SOURCE_DIR}/tests/support/saves"
    ROAM_TEST_CALLS="${PROJECT_SOURCE_DIR}/tests/support/calls")
target_compile_options(roam-tests PRIVATE ${ROAM_GAME_FLAGS})
roam_precompile_standard_headers(roam-tests <gmock/gmock.h> <gtest/gtest.h>)
# The game keeps process-wide state, so each test gets a process of its own.
gtest_discover_tests(roam-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)

add_test(NAME content.check COMMAND roam-play --check-content)

# Each test above is a process of its own. The drawing tests are also run together, once, in one process under the
# sanitizers: drawing that is started and stopped again and again must still let the leak check end the process.
if(CMAKE_CXX_FLAGS MATCHES "sanitize")
    add_test(NAME sanitize.drawing_in_one_process COMMAND roam-tests --gtest_filter=Drawing.*)
endif()

# A play-through may begin with a line such as "# options: --scene main", which roam-play reads itself.
file(GLOB playThroughs CONFIGURE_DEPENDS tests/play/*.play)
foreach(script ${playThroughs})
    cmake_path(GET script STEM name)
    add_test(NAME play.${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/play
        COMMAND roam-play ${name}.play)
endforeach()

# Runs at the wall clock that are given no room service of their own use the one of this machine, on its fixed port. They
# take turns within a run (their resource lock below), and with those of another build tested beside this one.
set(withTheMachinesRooms flock /tmp/roam-machine-rooms.lock)

# Two real players and a real server, which keep to the wall clock. Tests so are labelled wall_clock: they use fewer
# cores than they wait, and a run may give them the first claim on the machine while others take what they leave.
foreach(scenario play_together meet_across_regions guest_leaves host_is_killed decorations_are_lent meet_from_the_title
        meet_in_a_minigame dice_race_friend_leaves basketball_together basketball_guest_leaves
        basketball_creator_leaves match4_together match4_guest_leaves
        tictactoe_together tictactoe_guest_leaves snap_together vote_is_quick meet_on_this_machine
        meet_in_police meet_in_salon meet_in_pet_shop meet_in_discovery meet_in_dance
        minigame_from_a_shared_house cook_at_school dance_together balloons_together
        crossroad_together nearby_in_a_room events_agree copy_and_photo_together codes_resist_guessing)
    set(players python3 -B ${PROJECT_SOURCE_DIR}/tests/sharedplay/two_players.py)
    if(scenario STREQUAL meet_on_this_machine)
        list(PREPEND players ${withTheMachinesRooms})
    endif()
    add_test(NAME sharedplay.${scenario} COMMAND ${players} $<TARGET_FILE:roam-play> $<TARGET_FILE:roam-server> ${scenario})
    set_tests_properties(sharedplay.${scenario} PROPERTIES TIMEOUT 400 PROCESSORS 2 LABELS wall_clock)
endforeach()

# Two children with accounts become friends, and one invites the other to a game; strangers cannot reach a child.
foreach(scenario befriend_and_play invitation_refused parcel_to_a_friend strangers_are_not_heard
        invited_from_a_shared_town guest_card names_of_their_own)
    add_test(NAME friends.${scenario} COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tests/sharedplay/friends.py
        $<TARGET_FILE:roam-play> $<TARGET_FILE:roam-server> ${scenario})
    set_tests_properties(friends.${scenario} PROPERTIES TIMEOUT 400 PROCESSORS 2 LABELS wall_clock)
endforeach()

# The game dies at each write of a short game in turn, and what it leaves must load. It plays a hundred games and
# more, and the fuzz targets read damaged saves under the sanitizers, so it runs in the plain builds only.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    add_test(NAME storage.failing_writes COMMAND python3 -B
        ${PROJECT_SOURCE_DIR}/tests/platform/storage/failing_writes.py $<TARGET_FILE:roam-play>)
    # The longest tests start first, so that a run with no times from before does not end waiting for them alone.
    set_tests_properties(storage.failing_writes PROPERTIES TIMEOUT 900 PROCESSORS 4 COST 200)
endif()

# The game dies at each write of the play-throughs that earn rewards, and each reward is paid whole or not at all. It
# checks the order of the writes, which is the same in every build, and plays some hundreds of games, so it runs in
# the plain builds only; the sanitizers still play each of those play-throughs once.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    add_test(NAME progression.reward_writes COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tests/progression/reward_writes.py
        $<TARGET_FILE:roam-play> ${PROJECT_SOURCE_DIR}/tests/play)
    set_tests_properties(progression.reward_writes PROPERTIES TIMEOUT 900 PROCESSORS 3 COST 500)
    # The same with each write failing as on a full disk while the game plays on, and both over the other actions that
    # change several files: the results screen, a bought character, the photo booth and a heart gift.
    foreach(variant full_disk actions actions_full_disk)
        string(REPLACE "_" "-" options "--${variant}")
        string(REPLACE "actions-" "actions;--" options "${options}")
        add_test(NAME progression.reward_writes_${variant} COMMAND python3 -B
            ${PROJECT_SOURCE_DIR}/tests/progression/reward_writes.py $<TARGET_FILE:roam-play>
            ${PROJECT_SOURCE_DIR}/tests/play ${options})
        set_tests_properties(progression.reward_writes_${variant} PROPERTIES TIMEOUT 900 PROCESSORS 3 COST 500)
    endforeach()
endif()

# A second game on a folder in use is turned away untouched, and a killed game lets go of its folder.
add_test(NAME storage.one_game_per_folder COMMAND python3 -B
    ${PROJECT_SOURCE_DIR}/tests/platform/storage/one_game_per_folder.py $<TARGET_FILE:roam-play>)
set_tests_properties(storage.one_game_per_folder PROPERTIES TIMEOUT 300 PROCESSORS 2 LABELS wall_clock)

roam_sources(benchSources tools/bench)
roam_program(roam-bench ${benchSources})
target_link_libraries(roam-bench PRIVATE roam_test_support roam_play benchmark::benchmark)
target_compile_definitions(roam-bench PRIVATE ROAM_PLAY_SCRIPTS="${PROJECT_SOURCE_DIR}/tests/play")

# The scripts that take a fresh profile to each scene of the bench, played as the bench plays them but without
# drawing, one scene a test. The scenes are those that roam-bench lists when the tests run, so that it keeps the one
# list. They check where the scripts lead, which is the same in every build, and the sanitizers already play the
# play-throughs they are made of, so they run in the plain builds only.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    set(benchVisits ${CMAKE_CURRENT_BINARY_DIR}/bench_visits.cmake)
    file(GENERATE OUTPUT ${benchVisits} CONTENT [[
execute_process(COMMAND "$<TARGET_FILE:roam-bench>" --list-visits OUTPUT_VARIABLE visits RESULT_VARIABLE failed)
if(failed)
    add_test(bench.visits_listed "$<TARGET_FILE:roam-bench>" --list-visits)
else()
    string(REPLACE "\n" ";" visits "${visits}")
    foreach(visit IN LISTS visits)
        if(visit)
            add_test(bench.visit.${visit} "$<TARGET_FILE:roam-bench>" --check-visit ${visit})
            set_tests_properties(bench.visit.${visit} PROPERTIES TIMEOUT 300)
        endif()
    endforeach()
endif()
]])
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${benchVisits})
endif()

# The boat levels do not depend on how many threads made them. The generator is the same uninstrumented program in
# every build, so the check runs in the plain builds only.
if(NOT CMAKE_CXX_FLAGS MATCHES "sanitize")
    add_test(NAME boats.same_levels_on_other_threads COMMAND sh -c [["$0" --threads 3 "$1.other" && cmp "$1" "$1.other"]]
        $<TARGET_FILE:roam-boats> ${ROAM_GENERATED}/boatrush_puzzles.txt)
    set_tests_properties(boats.same_levels_on_other_threads PROPERTIES TIMEOUT 300)
endif()

# The boat puzzle's play-through solves its first level with the drags that the solver finds for it.
add_test(NAME boats.first_level_drags_are_the_solvers COMMAND sh -c [["$0" --drags 0 1.5 "$1" > "$3" && grep -v '^#' "$2" | cmp - "$3"]]
    $<TARGET_FILE:roam-boats> ${ROAM_GENERATED}/boatrush_puzzles.txt
    ${PROJECT_SOURCE_DIR}/tests/play/include/rush_hour_first_level.play ${CMAKE_BINARY_DIR}/rush_hour_first_level.play)

# Started through the dynamic loader, as a checker or a packager may start it, the game finds its content and plays.
add_test(NAME device.started_through_the_loader COMMAND sh -c [[
    loader=$(readelf -l "$0" | sed -n 's/.*interpreter: \(.*\)]$/\1/p')
    printf 'until scene main\n' | "$loader" "$0" -]] $<TARGET_FILE:roam-play>)

# Asked for help, the build's tools say how they are used, write nothing and succeed.
foreach(tool roam-boats roam-baker)
    add_test(NAME tools.${tool}_help COMMAND sh -c [[cd "$1" && "$0" --help > help.txt && grep -q "^usage: " help.txt && ! test -e ./--help]]
        $<TARGET_FILE:${tool}> ${CMAKE_BINARY_DIR}/${tool}_help)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${tool}_help)
endforeach()

# An account made by touch against a real server, with the code from its mail folder, then used on a second device.
add_test(NAME play.accounts WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/play
    COMMAND ${withTheMachinesRooms} python3 -B ${PROJECT_SOURCE_DIR}/tests/play/accounts.py $<TARGET_FILE:roam-play>
    $<TARGET_FILE:roam-server>)
set_tests_properties(play.accounts PROPERTIES TIMEOUT 400 PROCESSORS 2 LABELS wall_clock)

set_tests_properties(play.accounts sharedplay.meet_on_this_machine PROPERTIES RESOURCE_LOCK machine_rooms)

# A recording of the town is saved into a videos folder of the test's own, and read back; a save into a full disk
# keeps the recording.
set(recordedVideos ${CMAKE_BINARY_DIR}/recorded_videos)
set_tests_properties(play.recording PROPERTIES ENVIRONMENT XDG_VIDEOS_DIR=${recordedVideos} FIXTURES_SETUP recorded_video)
add_test(NAME recording.video_format COMMAND roam-tests --gtest_filter=RecordedVideo.*)
set_tests_properties(recording.video_format PROPERTIES ENVIRONMENT ROAM_RECORDED_VIDEOS=${recordedVideos}
    FIXTURES_REQUIRED recorded_video)
set_tests_properties(play.recording_save_fails PROPERTIES ENVIRONMENT XDG_VIDEOS_DIR=/dev/full)
# A test that a Python script of tests/play runs with roam-play, and any further arguments.
function(roam_play_script name script)
    add_test(NAME ${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/play
        COMMAND python3 -B ${PROJECT_SOURCE_DIR}/tests/play/${script} $<TARGET_FILE:roam-play> ${ARGN})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# The preview plays the recording's sound, heard in the game's mix.
roam_play_script(recording.preview_sound preview_sound.py)

# The game starts again with the clock a month behind the one that it saved with, and no wait is longer for it.
roam_play_script(play.clock_set_back clock_set_back.py)

# A game killed while recording leaves a part of a movie, which the next start removes.
roam_play_script(recording.killed recording_killed.py)

# Nothing that the play-throughs touch lies under a button, in any scene, at 16:9 and at 4:3.
foreach(size 1280x720 1024x768)
    roam_play_script(play.uncovered_${size} uncovered.py ${size})
endforeach()

# Edit mode's work in the yard is kept when the game is closed, or sent away and ended, while editing.
roam_play_script(play.yard_kept_when_closed yard_kept_when_closed.py)

# The grill that the tutorial lays in the town keeps clear of the ways in beside it.
roam_play_script(play.free_ground free_ground.py)

# A building added to the town near the park changes no draw of the play-throughs pinned to a seed.
roam_play_script(play.new_building new_building.py)
set_tests_properties(play.new_building PROPERTIES PROCESSORS 3 TIMEOUT 900)

# A photo is taken, and after a real restart, in a second process, it shows the same picture.
roam_play_script(play.photo_kept photo_kept.py)

# In a later start than the one where the officer was met, each new picture of the booth leaves the photos and the
# posters that it filled before as they were.
roam_play_script(play.photo_booth_sessions photo_booth_sessions.py)

# On a later day the officer sitting in the booth has a wish: its cloud keeps clear of the lens, and each takes its own tap.
roam_play_script(play.photo_booth_wish photo_booth_wish.py)
