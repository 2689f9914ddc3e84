#include <benchmark/benchmark.h>

#include "support/test_backend.h"

namespace roam {
namespace {

constexpr int kPlayers = 200;
constexpr double kSeconds = 3;

/// A backend whose players have all saved a profile.
struct Population {
    TestBackend backend;
    std::vector<std::string> profilePaths;

    Population() {
        const Json profile = Json::Object({{"username", "Guest"}, {"level", 4}, {"coin", 120}});
        for (int i = 0; i < kPlayers; ++i) {
            TestPlayer player(backend.Url());
            player.Register(backend, player.id + "@example.org");
            player.Send("PUT", "/db/registered_users/" + player.id + "/profile", profile.Dump());
            profilePaths.push_back("/db/users/" + player.id + "/profile");
        }
    }
};

/// Each thread is a signed-in player who reads others' profiles over HTTP, one after the other. The aim is 2,000 reads
/// a second, which the report calls items_per_second.
void ProfileReads(benchmark::State& state) {
    static const Population population;
    TestPlayer reader(population.backend.Url());
    size_t next = state.thread_index();
    for ([[maybe_unused]] auto iteration : state) {
        if (!reader.Get(population.profilePaths[next++ % kPlayers]).starts_with("{\"username\"")) {
            state.SkipWithError("a read failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ProfileReads)->Threads(1)->Threads(8)->UseRealTime()->MinTime(kSeconds);

}  // namespace
}  // namespace roam
