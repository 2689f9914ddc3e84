/*
 * Reads the program's own options and then does one of three things: lists the visits, checks one,
 * or runs the benchmarks. The first two return before the benchmark library is set up, and listing
 * wins if both are asked for.
 */
#include <benchmark/benchmark.h>

#include <CLI/CLI.hpp>

#include <iostream>

#include "bench/rooms_bench.h"
#include "bench/scene_bench.h"
#include "platform/device/large_pages.h"

int main(int argc, char** argv) {
    roam::UseLargePages();
    using namespace roam::bench;
    // The service's own ceiling.
    std::vector<int> rooms{roam::server::RoomServerOptions{}.maxConnections / 2};
    CLI::App app(
        "Measures the game and its services. The benchmark library's own --benchmark_... options are taken too.");
    app.add_option("--rooms", rooms, "How many two-player rooms the room service relays, as a list to measure several")
        ->check(CLI::Range(1, kMostRooms))
        ->delimiter(',')
        ->capture_default_str();
    bool listsVisits = false;
    std::string checkedVisit;
    app.add_flag("--list-visits", listsVisits, "Print the names of the scenes that are measured, and nothing else");
    app.add_option("--check-visit", checkedVisit,
                   "Only play the scripts that take a fresh profile to that scene, without drawing, and fail unless "
                   "they end there")
        ->type_name("NAME");
    // Options unknown here are kept for the benchmark library instead of being refused; what it
    // does not know either ends the program below.
    app.allow_extras();
    CLI11_PARSE(app, argc, argv);
    if (listsVisits) return ListVisits(std::cout) ? 0 : 1;
    if (!checkedVisit.empty()) return CheckVisit(checkedVisit) ? 0 : 1;

    // What is left goes to the library, with the program's name first.
    std::vector<std::string> rest = app.remaining();
    std::vector<char*> arguments{argv[0]};
    // These pointers lead into the strings of `rest`, which must stay unchanged while the library
    // reads them.
    for (std::string& argument : rest) arguments.push_back(argument.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

    // Registered here because the room counts come from the command line, and before the run,
    // which takes only what is registered.
    RegisterRoomRelay(rooms);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
