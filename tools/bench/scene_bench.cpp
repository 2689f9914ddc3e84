#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>

#include "platform/device/clock.h"
#include "platform/device/screen.h"
#include "platform/math/random.h"
#include "platform/render/graphics.h"
#include "platform/resources/node.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "play/frames.h"
#include "play/game_hooks.h"
#include "play/player.h"
#include "play/reports.h"
#include "server/hosted_game.h"
#include "support/temp_folder.h"

// What a player meets: the cost of the game's own scenes at 1280x720 on this machine's renderer, beside the floor that
// the renderer itself sets. They are figures to read, not timed tests.

namespace roam {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// The scenes that are measured, each with the play-through that takes a fresh profile to it as a child would come.
struct Visit {
    const char* name;
    const char* scene;
    const char* script;  ///< In tests/play.
};
constexpr Visit kVisits[] = {
    {"town", "dollhouse_town", "include/to_town.play"},
    {"home", "dollhouse_home", "include/to_home.play"},
};

constexpr char kTitleScene[] = "main";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kMeasuredSeconds = 5;
constexpr float kSettleSeconds = 2;
constexpr int kSceneChanges = 50;
constexpr int kFloorSprites = 400;

/// The median frame of the floor, once it has been measured in this run.
double floorMilliseconds = 0;

void SetUpDevice() {
    Clock::Simulate(*DateTime::ParseIso("2026-01-05T10:00:00Z"));
    Screen::Resize(kWidth, kHeight);
}

void Report(benchmark::State& state, const play::FrameCosts& costs) {
    state.SetIterationTime(costs.frameP50 / 1000);
    state.counters["logic_p99_ms"] = costs.logicP99;
    state.counters["frame_p50_ms"] = costs.frameP50;
    state.counters["frame_p99_ms"] = costs.frameP99;
    state.counters["fps_p99"] = 1000 / costs.frameP99;
    state.counters["draw_calls"] = costs.drawCalls;
    state.counters["rss_mb"] = static_cast<double>(costs.residentMegabytes);
    if (floorMilliseconds > 0) state.counters["x_floor"] = costs.frameP50 / floorMilliseconds;
}

/// The game as `roam` starts it, with its own services, drawn off the screen.
struct Game {
    explicit Game(const std::string& dataFolder) : hosted({.privateRooms = true}, {.dataFolder = dataFolder}) {
        if (!Graphics::StartOffscreen()) throw std::runtime_error("this machine cannot draw");
    }
    ~Game() { Graphics::Stop(); }

    server::HostedGame hosted;
    play::Frames frames{hosted.engine, false};
    play::Player player{hosted.engine, false, 0};
};

/// Runs and draws the frames of a trip to that scene, and gives the time that they took beyond the usual frame: the
/// work of the load, with the fades and waits around it left out.
double GoTo(Game& game, const char* scene) {
    std::vector<double> frames;
    play::GoToScene(scene);
    game.frames.RunUntil(
        [&] {
            if (play::IsSceneReady(scene)) return true;
            const auto start = Stopwatch::now();
            game.frames.Run();
            Graphics::DrawFrame();
            frames.push_back(Milliseconds(Stopwatch::now() - start).count());
            return false;
        },
        [&] { return std::string("the scene has not loaded: ") + scene; });
    if (frames.empty()) return 0;
    std::vector<double> sorted = frames;
    std::ranges::nth_element(sorted, sorted.begin() + sorted.size() / 2);
    const double usual = sorted[sorted.size() / 2];
    double work = 0;
    for (const double each : frames) work += std::max(0.0, each - usual);
    return work;
}

/// From nothing to the first frame that shows the splash screen, as `roam` does it but for the window.
void LaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        SetUpDevice();
        const TempFolder data;
        const auto start = Stopwatch::now();
        Game game(data.Path());
        game.player.Begin(server::kFirstScene);
        Graphics::DrawFrame();
        state.SetIterationTime(std::chrono::duration<double>(Stopwatch::now() - start).count());
        state.counters["launch_ms"] = Milliseconds(Stopwatch::now() - start).count();
    }
}
BENCHMARK(LaunchToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Two full-screen layers and hundreds of sprites, all in one draw call: what drawing costs at the least.
void Floor(benchmark::State& state) {
    SetUpDevice();
    TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
    if (!Graphics::StartOffscreen()) return state.SkipWithError("no graphics");
    const auto layer = [](const char* color) {
        return Template::FromNode(
            Node::Parse(std::string("{name: layer, MeshRenderer: {vertices: [[-14, -8], [14, -8], "
                                    "[14, 8], [-14, 8]], color: '") +
                            color + "'}}",
                        ""));
    };
    Instantiate(Asset<Template>(layer("#FFF4E0")), {});
    Instantiate(Asset<Template>(layer("#80BFE8FF")), {});
    const Asset<Template> apple(
        Template::FromNode(Node::Parse("{name: apple, SpriteRenderer: {sprite: 'emoji:red-apple'}}", "")));
    for (int i = 0; i < kFloorSprites; ++i) {
        Instantiate(apple, {.position = Vec3(Random::Real(-13, 13), Random::Real(-7, 7))});
    }
    play::Frames frames(engine, false);
    for (auto _ : state) {
        const play::FrameCosts costs = play::MeasureFrames(frames, kMeasuredSeconds);
        floorMilliseconds = costs.frameP50;
        Report(state, costs);
    }
    Graphics::Stop();
}
BENCHMARK(Floor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Plays a fresh profile to the visit's scene, so that a game started on it meets no first-time popups there.
void PlayTo(const std::string& dataFolder, const Visit& visit) {
    SetUpDevice();
    Game game(dataFolder);
    game.player.Begin(server::kFirstScene);
    game.player.RunFile(std::string(ROAM_PLAY_SCRIPTS "/") + visit.script);
    game.frames.Run(play::Frames::In(kSettleSeconds));
}

/// Gives back what a game that has ended left free, so that the resident memory measured next is the next game's.
void ForgetEndedGame() { malloc_trim(0); }

/// Starts the game again, as a child who has played before, and waits on its title.
void StartAtTitle(Game& game) {
    game.player.Begin(server::kFirstScene);
    game.frames.RunUntil([] { return play::IsSceneReady(kTitleScene); }, [] { return "the title has not shown"; });
    game.frames.Run(play::Frames::In(kSettleSeconds));
}

/// Each scene as it is entered from the title, and again from itself; then its frames.
void PlayScene(benchmark::State& state, const Visit& visit) {
    for (auto _ : state) {
        const TempFolder data;
        PlayTo(data.Path(), visit);
        ForgetEndedGame();
        Game game(data.Path());
        StartAtTitle(game);
        const double load = GoTo(game, visit.scene);
        const double reload = GoTo(game, visit.scene);
        game.frames.Run(play::Frames::In(kSettleSeconds));
        Report(state, play::MeasureFrames(game.frames, kMeasuredSeconds));
        state.counters["load_ms"] = load;
        state.counters["reload_ms"] = reload;
    }
}

/// Round and round the scenes: the memory that they leave behind.
void SceneChanges(benchmark::State& state) {
    for (auto _ : state) {
        const TempFolder data;
        PlayTo(data.Path(), kVisits[0]);
        ForgetEndedGame();
        Game game(data.Path());
        StartAtTitle(game);
        double slowestLoad = 0;
        long afterFirstRound = 0;
        for (int change = 0; change < kSceneChanges; ++change) {
            slowestLoad = std::max(slowestLoad, GoTo(game, kVisits[change % std::size(kVisits)].scene));
            game.frames.Run(play::Frames::In(1));
            if (change + 1 == static_cast<int>(std::size(kVisits))) afterFirstRound = play::ResidentMegabytes();
        }
        const long afterAll = play::ResidentMegabytes();
        state.counters["rss_first_round_mb"] = static_cast<double>(afterFirstRound);
        state.counters["rss_mb"] = static_cast<double>(afterAll);
        state.counters["rss_growth_mb"] = static_cast<double>(afterAll - afterFirstRound);
        state.counters["slowest_load_ms"] = slowestLoad;
    }
}

[[maybe_unused]] const bool registered = [] {
    for (const Visit& visit : kVisits) {
        benchmark::RegisterBenchmark((std::string("PlayScene/") + visit.name).c_str(), PlayScene, visit)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("SceneChanges", SceneChanges)->Iterations(1)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace roam
