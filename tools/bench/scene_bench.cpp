#include "bench/scene_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>
#include <utility>

#include "bench/apart.h"
#include "platform/device/clock.h"
#include "platform/device/screen.h"
#include "platform/log.h"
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
// the renderer itself sets. They are figures to read, not timed tests. Each is measured in a process of its own, as a
// fresh start of the game would be, so that no measurement inherits the caches or the memory of another.

namespace roam {
namespace {

using Stopwatch = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// A scene that is measured, as tests/play/visits.yaml says.
struct Visit {
    std::string name;
    std::string scene;
    std::string profile;
    std::string enter;
    std::string settle;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// What tests/play/visits.yaml says: the visits, and the scenes that no visit needs.
struct VisitList {
    std::vector<Visit> visits;
    std::vector<std::string> unreached;
};

const VisitList& Visits() {
    static const VisitList list = [] {
        const std::string path = ROAM_PLAY_SCRIPTS "/visits.yaml";
        const Node root = Node::Parse(ReadFile(path), path);
        root.AllowOnly({"visits", "unreached"});
        VisitList read;
        for (const Node& entry : root.Require("visits").Items()) {
            entry.AllowOnly({"name", "scene", "profile", "enter", "settle"});
            read.visits.push_back({entry.Require("name").AsText(), entry.Require("scene").AsText(),
                                   entry.Require("profile").AsText(), entry["enter"] ? entry["enter"].AsText() : "",
                                   entry["settle"] ? entry["settle"].AsText() : ""});
        }
        for (const Node& scene : root["unreached"].Items()) read.unreached.push_back(scene.AsText());
        return read;
    }();
    return list;
}

constexpr char kTitleScene[] = "main";
constexpr char kTownScene[] = "dollhouse_town";
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kMeasuredSeconds = 5;
constexpr float kSettleSeconds = 2;
/// At least fifty, in whole rounds of the visits, so that the memory is read in the same scene at both ends.
constexpr int kLeastSceneChanges = 50;
constexpr std::chrono::seconds kLookAtTitle(2);
constexpr int kFloorSprites = 400;

/// The median frame of the floor, once it has been measured in this run.
double floorMilliseconds = 0;

using bench::Apart;
using bench::Figures;

/// Shows the figures, with the median frame as the benchmark's time, and sets them beside the floor; or, for the floor
/// itself, keeps its median.
void Show(benchmark::State& state, const std::function<Figures()>& measure, bool isFloor) {
    for (auto _ : state) {
        Figures figures;
        try {
            figures = Apart(measure);
        } catch (const std::exception& error) {
            return state.SkipWithError(error.what());
        }
        for (auto label = figures.begin(); label != figures.end();) {
            if (!label->first.starts_with(bench::kLabel)) {
                ++label;
                continue;
            }
            state.SetLabel(label->first.substr(std::string_view(bench::kLabel).size()));
            label = figures.erase(label);
        }
        const auto median = figures.find("frame_p50_ms");
        if (median != figures.end() && isFloor) floorMilliseconds = median->second;
        if (median != figures.end() && floorMilliseconds > 0) figures["x_floor"] = median->second / floorMilliseconds;
        const auto launch = figures.find("launch_ms");
        state.SetIterationTime((median != figures.end()   ? median->second
                                : launch != figures.end() ? launch->second
                                                          : 0) /
                               1000);
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
}

/// The morning on which a fresh profile is first played.
constexpr char kFirstPlay[] = "2026-01-05T10:00:00Z";
/// How much later that morning the child comes back: the same day, so that nothing of a new day is offered.
constexpr double kComesBackSeconds = 30 * 60;

void SetUpDevice(double secondsLater = 0) {
    Clock::Simulate(*DateTime::ParseIso(kFirstPlay));
    Clock::Advance(secondsLater);
    Screen::Resize(kWidth, kHeight);
}

void Add(Figures& figures, const play::FrameCosts& costs) {
    figures["logic_p99_ms"] = costs.logicP99;
    figures["logic_cpu_p99_ms"] = costs.logicCpuP99;
    figures["logic_cpu_p50_ms"] = costs.logicCpuP50;
    figures["frame_p50_ms"] = costs.frameP50;
    figures["frame_p99_ms"] = costs.frameP99;
    figures["fps_p99"] = 1000 / costs.frameP99;
    figures["draw_calls"] = costs.drawCalls;
    figures["rss_mb"] = static_cast<double>(costs.residentMegabytes);
}

/// The game as `roam` starts it, with its own services, drawn off the screen unless only its scripts are checked.
struct Game {
    explicit Game(const std::string& dataFolder, bool draws = true)
        : hosted({.privateRooms = true}, {.dataFolder = dataFolder}), draws(draws) {
        if (draws && !Graphics::StartOffscreen()) throw std::runtime_error("this machine cannot draw");
    }
    ~Game() {
        if (draws) Graphics::Stop();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    play::Frames& Frames() { return player.GetFrames(); }

    server::HostedGame hosted;
    play::Player player{hosted.engine, false, 0};
    bool draws;
};

/// What a load cost beyond the usual frame: in time, and in the game thread's own work, which other programs on the
/// machine do not lengthen. Of the time, the game thread was ready but waited for a core for `queuedMs`, which a busy
/// machine lengthens, and waited on something else for `blockedMs`: the renderer's own threads, the disk, a lock.
struct LoadCost {
    double wallMs = 0;
    double cpuMs = 0;
    double queuedMs = 0;
    double blockedMs = 0;
    /// The longest frame, which a child sees as the screen standing still.
    double longestFrameMs = 0;
};

/// Draws every frame as a window would, and notes how long each took, for as long as it lives. One that follows a
/// request notes only the frames of the last scene change, from the frame that asks for the scene to the one that
/// shows it: what a child does before, such as scrolling to a door or meeting the dolls of a house on the way, is no
/// part of the load.
class Watch {
public:
    enum class From { Now, LastRequest };

    explicit Watch(play::Frames& watched, From from = From::Now)
        : frames(watched), followsRequest(from == From::LastRequest), last(ThreadTimes()) {
        frames.SetWatcher([this](const play::Frames::Cost& cost) {
            const Times now = ThreadTimes();
            const double cpuMs = now.cpuMs - last.cpuMs;
            const double queuedMs = now.queuedMs - last.queuedMs;
            last = now;
            if (followsRequest) {
                const bool isChanging = play::IsChangingScene();
                if (isChanging && !wasChanging) {
                    lengths.clear();
                    cpuLengths.clear();
                    queuedLengths.clear();
                    blockedLengths.clear();
                }
                const bool counts = isChanging || wasChanging;
                wasChanging = isChanging;
                if (!counts) return;
            }
            lengths.push_back(cost.wholeMs);
            cpuLengths.push_back(cpuMs);
            queuedLengths.push_back(queuedMs);
            blockedLengths.push_back(std::max(0.0, cost.wholeMs - cpuMs - queuedMs));
        });
    }
    ~Watch() { frames.SetWatcher(nullptr); }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

    /// The time the frames took beyond the usual frame: the work of a load, with the fades and waits around it left
    /// out.
    LoadCost Work() const {
        return {Beyond(lengths), Beyond(cpuLengths), Beyond(queuedLengths), Beyond(blockedLengths),
                lengths.empty() ? 0 : std::ranges::max(lengths)};
    }

private:
    struct Times {
        double cpuMs = 0;
        double queuedMs = 0;
    };

    /// The game thread's time on a core, and its time ready to run without one, as the scheduler counts them.
    static Times ThreadTimes() {
        std::ifstream stats("/proc/thread-self/schedstat");
        double cpuNs = 0;
        double queuedNs = 0;
        if (stats >> cpuNs >> queuedNs) return {cpuNs / 1e6, queuedNs / 1e6};
        return {play::Frames::ThreadCpuMs(), 0};
    }

    static double Median(std::vector<double> each) {
        if (each.empty()) return 0;
        std::ranges::nth_element(each, each.begin() + each.size() / 2);
        return each[each.size() / 2];
    }

    /// How far the frames went beyond their median, together.
    static double Beyond(const std::vector<double>& each) {
        const double usual = Median(each);
        double work = 0;
        for (const double one : each) work += std::max(0.0, one - usual);
        return work;
    }

    play::Frames& frames;
    bool followsRequest;
    bool wasChanging = false;
    Times last;
    std::vector<double> lengths;
    std::vector<double> cpuLengths;
    std::vector<double> queuedLengths;
    std::vector<double> blockedLengths;
};

/// A line that fails is named with the scripts that led to it.
void RunScript(Game& game, const char* script) {
    try {
        game.player.RunFile(std::string(ROAM_PLAY_SCRIPTS "/") + script);
    } catch (const std::exception& error) {
        throw std::runtime_error(game.player.Place() + error.what());
    }
}

void AwaitScene(Game& game, const char* scene) {
    game.Frames().RunUntil([&] { return play::IsSceneReady(scene); },
                           [&] { return std::string("the scene has not loaded: ") + scene; });
}

/// Asks for the scene by name, and gives the work of its load.
LoadCost GoTo(Game& game, const char* scene) {
    const Watch watch(game.Frames());
    play::GoToScene(scene);
    AwaitScene(game, scene);
    return watch.Work();
}

/// Goes into the visit's scene as a child would, and gives the work of its load: from the tap that asks for it until
/// it shows, as for a scene asked for by name.
LoadCost Enter(Game& game, const Visit& visit) {
    if (visit.enter.empty()) return GoTo(game, visit.scene.c_str());
    GoTo(game, kTownScene);
    const Watch watch(game.Frames(), Watch::From::LastRequest);
    RunScript(game, visit.enter.c_str());
    AwaitScene(game, visit.scene.c_str());
    return watch.Work();
}

/// From nothing to the first frame that shows the splash screen, as `roam` does it but for the window.
Figures LaunchToFirstFrame() {
    SetUpDevice();
    const TempFolder data;
    const auto start = Stopwatch::now();
    Game game(data.Path());
    game.player.Begin(server::kFirstScene);
    Graphics::DrawFrame();
    return {{"launch_ms", Milliseconds(Stopwatch::now() - start).count()}};
}

/// Two full-screen layers and hundreds of sprites, all in one draw call: what drawing costs at the least.
Figures Floor() {
    SetUpDevice();
    const TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
    if (!Graphics::StartOffscreen()) throw std::runtime_error("this machine cannot draw");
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
    Figures figures;
    Add(figures, play::MeasureFrames(frames, kMeasuredSeconds));
    Graphics::Stop();
    return figures;
}

/// Plays a fresh profile to the visit's scene, so that a game started on it meets no first-time popups there.
void PlayTo(const std::string& dataFolder, const Visit& visit, bool draws = true) {
    SetUpDevice();
    Game game(dataFolder, draws);
    game.player.Begin(server::kFirstScene);
    RunScript(game, visit.profile.c_str());
    game.Frames().Run(play::Frames::In(kSettleSeconds));
}

/// Starts the game again, as a child who has played before, and waits on its title. Frames run faster than the wall
/// clock, but the splash and the title are seen for some seconds of it.
void StartAtTitle(Game& game) {
    game.player.Begin(server::kFirstScene);
    game.Frames().RunUntil([] { return play::IsSceneReady(kTitleScene); }, [] { return "the title has not shown"; });
    if (!game.draws) return;
    {
        // The title is drawn, as a window would have drawn it, so that painting it first is not taken for the load.
        const Watch drawn(game.Frames());
        game.Frames().Run(play::Frames::In(kSettleSeconds));
    }
    // A child looks at the title for a moment before touching it, and the game prepares meanwhile.
    std::this_thread::sleep_for(kLookAtTitle);
}

/// Each scene as it is first entered, and again from itself when it can be asked for by name; then its frames.
Figures PlayScene(const Visit& visit) {
    const TempFolder data;
    Apart([&] {
        PlayTo(data.Path(), visit);
        return Figures();
    });
    SetUpDevice(kComesBackSeconds);
    Game game(data.Path());
    StartAtTitle(game);
    const LoadCost load = Enter(game, visit);
    Figures figures{{"load_ms", load.wallMs}, {"load_cpu_ms", load.cpuMs}};
    if (visit.enter.empty()) {
        const LoadCost reload = GoTo(game, visit.scene.c_str());
        figures["reload_ms"] = reload.wallMs;
        figures["reload_cpu_ms"] = reload.cpuMs;
    }
    if (!visit.settle.empty()) RunScript(game, visit.settle.c_str());
    game.Frames().Run(play::Frames::In(kSettleSeconds));
    Add(figures, play::MeasureFrames(game.Frames(), kMeasuredSeconds));
    return figures;
}

/// Round and round the scenes, each asked for by name: the memory that they leave behind.
Figures SceneChanges() {
    const TempFolder data;
    Apart([&] {
        PlayTo(data.Path(), Visits().visits.front());
        return Figures();
    });
    SetUpDevice(kComesBackSeconds);
    Game game(data.Path());
    StartAtTitle(game);
    LoadCost slowestLoad;
    const char* slowestScene = "";
    double longestFrame = 0;
    const char* longestFrameScene = "";
    // The game thread's own work is what other programs on a busy machine do not lengthen, so it names its scene too.
    double slowestCpu = 0;
    const char* slowestCpuScene = "";
    long afterFirstRound = 0;
    const std::vector<Visit>& visits = Visits().visits;
    const int visitCount = static_cast<int>(visits.size());
    const int sceneChanges = (kLeastSceneChanges + visitCount - 1) / visitCount * visitCount;
    for (int change = 0; change < sceneChanges; ++change) {
        const char* scene = visits[change % visitCount].scene.c_str();
        const LoadCost load = GoTo(game, scene);
        if (load.wallMs > slowestLoad.wallMs) {
            slowestLoad = load;
            slowestScene = scene;
        }
        if (load.longestFrameMs > longestFrame) {
            longestFrame = load.longestFrameMs;
            longestFrameScene = scene;
        }
        if (load.cpuMs > slowestCpu) {
            slowestCpu = load.cpuMs;
            slowestCpuScene = scene;
        }
        game.Frames().Run(play::Frames::In(1));
        if (change + 1 == visitCount) afterFirstRound = play::ResidentMegabytes();
    }
    const long afterAll = play::ResidentMegabytes();
    Figures figures;
    figures["rss_first_round_mb"] = static_cast<double>(afterFirstRound);
    figures["rss_mb"] = static_cast<double>(afterAll);
    figures["rss_growth_mb"] = static_cast<double>(afterAll - afterFirstRound);
    figures["slowest_load_ms"] = slowestLoad.wallMs;
    figures["slowest_load_queued_ms"] = slowestLoad.queuedMs;
    figures["slowest_load_blocked_ms"] = slowestLoad.blockedMs;
    figures["slowest_load_cpu_ms"] = slowestCpu;
    figures["longest_frame_ms"] = longestFrame;
    figures[std::string(bench::kLabel) + "slowest_into=" + slowestScene + ",by_cpu=" + slowestCpuScene +
            ",longest_frame=" + longestFrameScene] = 0;
    return figures;
}

/// The way of a visit's benchmark, from a fresh profile to where its frames would be measured, without drawing.
void Travel(const Visit& visit) {
    const TempFolder data;
    Apart([&] {
        PlayTo(data.Path(), visit, false);
        return Figures();
    });
    SetUpDevice(kComesBackSeconds);
    Game game(data.Path(), false);
    StartAtTitle(game);
    Enter(game, visit);
    if (!visit.settle.empty()) RunScript(game, visit.settle.c_str());
    game.Frames().Run(play::Frames::In(kSettleSeconds));
    if (!play::IsSceneReady(visit.scene)) throw std::runtime_error("it ends outside " + visit.scene);
}

void Register(const std::string& name, const std::function<Figures()>& measure, bool isFloor = false) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) { Show(state, measure, isFloor); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// The floor comes first, for the scenes to be set beside it.
[[maybe_unused]] const bool registered = [] {
    Register("LaunchToFirstFrame", LaunchToFirstFrame);
    Register("Floor", Floor, true);
    for (const Visit& visit : Visits().visits)
        Register(std::string("PlayScene/") + visit.name, [&visit] { return PlayScene(visit); });
    Register("SceneChanges", SceneChanges);
    return true;
}();

}  // namespace

namespace bench {

bool ListVisits(std::ostream& out) {
    const VisitList& list = Visits();
    for (const Visit& visit : list.visits) out << visit.name << "\n";
    bool everyScene = true;
    for (const std::string& scene : Scenes::AllNames()) {
        if (std::ranges::find(list.visits, scene, &Visit::scene) != list.visits.end()) continue;
        if (std::ranges::find(list.unreached, scene) != list.unreached.end()) continue;
        std::cerr << "The scene " << scene << " is not visited: add it to tests/play/visits.yaml.\n";
        everyScene = false;
    }
    return everyScene;
}

bool CheckVisit(const std::string& name) {
    const std::vector<Visit>& visits = Visits().visits;
    const auto visit = std::ranges::find(visits, name, &Visit::name);
    if (visit == visits.end()) {
        std::cerr << "No scene is visited as " << name << ".\n";
        return false;
    }
    Log::SetLevel(Log::Level::Warning);
    try {
        Travel(*visit);
    } catch (const std::exception& error) {
        std::cerr << "The way to " << name << " fails: " << error.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace bench
}  // namespace roam
