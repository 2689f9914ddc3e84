/*
 * Reads the command line, sets up a simulated device and either checks the game's content or plays
 * a script against a hosted game. The script's name comes from a first parse. If that script has
 * options on its first line, everything is parsed again with them in front. Run then sets the
 * clock and screen before an engine is made, and lends the game a scratch folder if none was
 * named. The exit status is 0 only if nothing failed and no error was logged.
 */
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <thread>

#include "core/build_settings.h"
#include "platform/audio/audio.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/device/large_pages.h"
#include "platform/device/screen.h"
#include "platform/log.h"
#include "platform/render/graphics.h"
#include "platform/resources/content_check.h"
#include "platform/storage/files.h"
#include "player.h"
#include "script.h"
#include "server/hosted_game.h"

namespace roam::play {
namespace {

// AddOptions binds these fields by reference, so the object must stay in place until the parse is
// over.
struct Options {
    server::ServiceChoice services{.privateRooms = true};
    EngineSettings engine{.backend = {.waitForReplies = true}};
    std::string script;
    std::string scene = server::kFirstScene;
    std::string clock = "2026-01-05T10:00:00Z";
    std::string size = "1280x720";
    std::string recording;
    bool realtime = false;
    bool uneven = false;
    bool checkContent = false;
    // 0 lets every write through; the checks in AddOptions refuse it on the command line, as
    // writes are counted from 1.
    int failWrite = 0;
    int killAtWrite = 0;
};

void AddOptions(CLI::App& app, Options& options) {
    // A script's own options come first, and the command line's may repeat one of them to change it.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Exactly one of the two tasks must be given. The group takes over the app's defaults when it
    // is made, so they have to be set before it.
    CLI::App* task = app.add_option_group("Task")->require_option(1);
    task->add_option("script", options.script, "The script to play, or - for standard input");
    task->add_flag("--check-content", options.checkContent, "Load all content and report what is wrong with it");
    app.add_option("--data", options.engine.dataFolder, "The data folder; by default a fresh one")->type_name("DIR");
    // Repeated folders add up, where other options keep the last. Each takes one value only, so in
    // "--content extra play.txt" the script's name is not swallowed as a second folder.
    app.add_option("--content", options.engine.extraContent, "A folder to look in before the game's own content")
        ->check(CLI::ExistingDirectory)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
    app.add_option("--scene", options.scene, "The first scene")->capture_default_str();
    app.add_option("--seed", options.engine.seed, "For the game's random draws and the monkey's");
    app.add_option("--clock", options.clock, "The time and zone at the start")->capture_default_str();
    app.add_option("--size", options.size, "The screen in pixels")->capture_default_str();
    app.add_flag("--realtime", options.realtime, "Run no faster than the wall clock");
    app.add_flag("--uneven-frames", options.uneven,
                 "Make one frame in ten as long as the other nine together, as on a busy device");
    app.add_option("--record", options.recording, "Write what the game would play to a stereo WAV file")
        ->type_name("FILE.wav");
    app.add_option("--fail-write", options.failWrite, "Fail the Nth write to the data folder, as a full disk does")
        ->check(CLI::PositiveNumber);
    app.add_option("--kill-at-write", options.killAtWrite,
                   "Die halfway through the Nth write to the data folder, as a game that loses its power")
        ->check(CLI::PositiveNumber);
    // This flag and the privacy page are written to globals, which the reset of the options in
    // main does not touch.
    app.add_flag("--developer", globalconfig::allowcheats, "Offer the developers' panel");
    app.add_option("--privacy-page", globalconfig::privacyPageAddress, "The privacy policy's web address")
        ->type_name("URL");
    server::AddServiceOptions(app, options.services);
}

/// The options on a script's first line, "# options: ...", with the folders and files that they name taken from the
/// script's folder. None for standard input or a script without them.
std::vector<std::string> OptionsOfScript(const std::string& script) {
    constexpr std::string_view kMark = "# options:";
    if (script.empty() || script == "-") return {};
    // A file that cannot be read simply has no options here; RunFile reports it later, when the
    // script is to be played.
    std::ifstream file(script);
    std::string line;
    if (!std::getline(file, line) || !line.starts_with(kMark)) return {};
    const std::filesystem::path folder = std::filesystem::path(script).parent_path();
    // The path must be the next word after one of these.
    static const std::set<std::string, std::less<>> kTakesPath = {"--data", "--content", "--record",
                                                                  "--backend-certificate"};
    std::vector<std::string> words;
    bool isPath = false;
    // In tests/a.txt, "--data out --seed 3" becomes --data, tests/out, --seed, 3. Words are cut at
    // each space without regard to quotes, so no value can hold one. The empty words between
    // double spaces are skipped and do not end the wait for a path.
    for (std::string& word : Split(Trim(std::string_view(line).substr(kMark.size())), ' ')) {
        if (word.empty()) continue;
        if (isPath && std::filesystem::path(word).is_relative()) word = (folder / word).lexically_normal().string();
        isPath = kTakesPath.contains(word);
        words.push_back(std::move(word));
    }
    return words;
}

/// A data folder that lasts for one run.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp puts the real name in place of the X's in `path`, which is already set when the
        // constructor's body runs.
        if (!mkdtemp(path.data())) throw Failure("cannot make a temporary folder");
    }
    ~ScratchFolder() {
        // With an error code, remove_all reports trouble instead of throwing, which a destructor
        // must not do. A folder that cannot be removed is left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::string path = std::filesystem::temp_directory_path() / "roam-play-XXXXXX";
};

void SetUpDevice(const Options& options) {
    Duration zone;
    const auto start = DateTime::ParseIso(options.clock, &zone);
    if (!start) throw Failure("--clock takes a time such as 2026-01-05T10:00:00Z");
    Clock::Simulate(*start, zone);

    // "1280" alone gives the same side as front and back, so the number of sides is checked too. A
    // side that is no number becomes 0 and is refused with the rest.
    const std::vector<std::string> sides = Split(options.size, 'x');
    const int width = ParseInt(sides.front()).value_or(0);
    const int height = ParseInt(sides.back()).value_or(0);
    if (sides.size() != 2 || width <= 0 || height <= 0) throw Failure("--size takes a size such as 1280x720");
    Screen::Resize(width, height);
}

bool IsContentSound(const Options& options) {
    Log::SetLevel(Log::Level::Warning);
    const Engine engine(options.engine);
    CheckContent();
    std::cout << "Problems in the content: " << Log::ErrorCount() << "\n";
    return Log::ErrorCount() == 0;
}

/// A logged error fails the run but does not stop it, so that later shots and dumps can help to explain it.
bool Play(const Options& options) {
    // A run at the wall clock is one that somebody plays with, so it meets other copies of the game as a window does.
    server::ServiceChoice services = options.services;
    if (options.realtime) {
        services.privateRooms = false;
        Device::KeepWallClock();
    }
    // Made before the player, which uses its engine, and so destroyed after it.
    server::HostedGame game(services, options.engine);
    if (!options.recording.empty() && !Audio::Record(options.recording)) {
        throw Failure("cannot record to " + options.recording);
    }
    Player player(game.engine, options.realtime, options.engine.seed, options.uneven);
    // Counted from here, to leave out of the message below what was written while the game was set
    // up.
    const int writesBefore = Files::WriteCount();
    if (options.failWrite > 0) Files::FailWrite(options.failWrite, Files::Fault::DiskFull);
    if (options.killAtWrite > 0) Files::FailWrite(options.killAtWrite, Files::Fault::Killed);
    std::string firstError;
    // Only the main thread's first error is kept: Place reads the positions that the main thread
    // changes as it plays. It is called at once, so that it names the script line that was running
    // when the error came. Errors of other threads still count in Run.
    Log::Observe([&, mainThread = std::this_thread::get_id()](Log::Level level, const std::string& line) {
        if (level != Log::Level::Error || std::this_thread::get_id() != mainThread || !firstError.empty()) return;
        firstError = Concat(player.Place(), "FAILED: the game logged an error: ", line, "\n");
    });
    std::string failure;
    try {
        player.Begin(options.scene);
        options.script == "-" ? player.RunStandardInput() : player.RunFile(options.script);
    } catch (const std::exception& error) {
        // RunLines leaves its positions in place when an exception passes through, so Place can
        // still tell where the script stopped.
        failure = Concat(player.Place(), "FAILED: ", error.what(), "\n");
    }
    // The observer refers to `player` and `firstError`, which end with this function.
    Log::Observe(nullptr);
    Graphics::Stop();
    if (const int writes = Files::WriteCount() - writesBefore; options.failWrite > writes) {
        // So that whoever fails each write in turn knows when to stop.
        std::cerr << "The game made only " << writes << " writes, and none failed\n";
    }
    // The logged error goes first, as it came before the failure and may explain it.
    std::cerr << firstError << failure;
    return failure.empty();
}

bool Run(Options options) {
    Log::SetLevel(Log::Level::Warning);
    SetUpDevice(options);
    // Outlives the game, which Play has destroyed by the time it returns, so the folder is removed
    // when nobody uses it. A folder given with --data is kept.
    std::optional<ScratchFolder> scratch;
    if (options.engine.dataFolder.empty()) options.engine.dataFolder = scratch.emplace().path;
    const bool ran = options.checkContent ? IsContentSound(options) : Play(options);
    return ran && Log::ErrorCount() == 0;
}

}  // namespace
}  // namespace roam::play

int main(int argc, char** argv) {
    roam::UseLargePages();
    std::ios::sync_with_stdio(false);  // Lets std::cin tell whether it holds a further line.
    constexpr const char* kAbout = "Plays Roam & Wonder from a script, without a window. See docs/playing.md.";
    CLI::App app(kAbout);
    roam::play::Options options;
    roam::play::AddOptions(app, options);
    // Returns from main at once on a mistake or a request for help.
    CLI11_PARSE(app, argc, argv);
    std::vector<std::string> words = roam::play::OptionsOfScript(options.script);
    if (!words.empty()) {
        // Parsed again from the start, the script's options before those of the command line.
        CLI::App again(kAbout);
        // Back to the defaults, so that nothing from the first parse is left among the values of
        // the second.
        options = {};
        roam::play::AddOptions(again, options);
        // The last value wins: with "--size 800x600" in the script and "--size 1280x720" on the
        // command line, the screen is 1280x720. argv[0], the program's name, is left out.
        words.insert(words.end(), argv + 1, argv + argc);
        std::reverse(words.begin(), words.end());  // As CLI11 takes them.
        try {
            again.parse(words);
        } catch (const CLI::ParseError& error) {
            std::cerr << options.script << ", its options: ";
            return again.exit(error);
        }
    }
    try {
        return roam::play::Run(options) ? 0 : 1;
    } catch (const std::exception& error) {
        // Reached by failures outside the script, such as a bad --clock or --size; Play prints the
        // script's own.
        std::cerr << error.what() << "\n";
        return 1;
    }
}
