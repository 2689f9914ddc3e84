/*
 * Plays a script line by line: the first word picks a method of Player, which takes the other
 * words, acts through the hand, the frames or the scenes, and throws a Failure when something is
 * not as it should be. The game moves on only while a command runs frames, except when lines come
 * from standard input at the wall clock. Included files are run by the same code, one inside the
 * other, with a stack of positions that tells where a failure happened. The monkeys play at random
 * instead and use included files to find their way back.
 */
#include "player.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "expectation.h"
#include "game_hooks.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "reports.h"
#include "script.h"
#include "targets.h"
#include "yard_monkey.h"

namespace roam::play {
namespace {

// Compared with the files already open, so a script and 16 includes nested below it may run at
// once.
constexpr size_t kDeepestInclude = 16;
constexpr float kNear = 0.1f;  ///< World units.
constexpr int kSecondsBetweenCensuses = 3;

// Lets a misspelt name fail at once, and not after a long wait for a scene that can never come.
std::string KnownScene(const std::string& name) {
    if (!Scenes::Exists(name)) throw Failure(Concat("there is no scene \"", name, "\""));
    return name;
}

/// The end of the input counts too.
bool HasInputArrived() {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    // Lines that std::cin has already buffered no longer show in poll, so the buffer is asked
    // first. The timeout of 0 makes poll return without waiting.
    return std::cin.rdbuf()->in_avail() > 0 || poll(&input, 1, 0) != 0;
}

}  // namespace

// Loads the scene directly, as no game is running yet that could be asked for it, and returns once
// the load is done.
void Player::Begin(const std::string& scene) {
    const auto load = Scenes::Load(KnownScene(scene));
    frames.RunUntil([&] { return load->isDone; }, [] { return "the first scene has not loaded"; });
}

void Player::RunFile(const std::filesystem::path& file) {
    if (positions.size() > kDeepestInclude) throw Failure("scripts include each other without end");
    std::ifstream lines(file);
    // Opening a directory can succeed on some platforms, and it would then pass for an empty
    // script.
    if (!lines || std::filesystem::is_directory(file)) throw Failure("cannot read " + file.string());
    RunLines(lines, file);
}

void Player::RunStandardInput() { RunLines(std::cin, "stdin"); }

std::string Player::Place() const {
    std::string place;
    // Outermost file first: the line with the include, then the line that was running in the
    // included file.
    for (const Position& each : positions) place += Concat(each.file.string(), ":", each.line, ": ", each.text, "\n");
    return place;
}

void Player::RunLines(std::istream& lines, const std::filesystem::path& file) {
    // Somebody who types commands sees the game go on between them. In any other case it stands
    // still until the next line, so that the time a line takes to arrive changes nothing.
    const bool playsWhileWaiting = &lines == &std::cin && frames.IsRealtime();
    positions.push_back({file});
    for (std::string line;;) {
        while (playsWhileWaiting && !HasInputArrived() && !Device::IsQuitting()) frames.Run();
        if (!std::getline(lines, line)) break;
        ++positions.back().line;
        // Set before the line runs, so that a failure or a logged error can quote it.
        positions.back().text = Trim(line);
        RunLine(line);
    }
    // Skipped when a command throws, which keeps the place of the failure for the report in Play.
    positions.pop_back();
}

void Player::RunLine(const std::string& line) {
    static const std::map<std::string, void (Player::*)(Words&)> kCommands = {
        {"wait", &Player::Wait},
        {"seed", &Player::Reseed},
        {"until", &Player::Until},
        {"keep-tapping", &Player::KeepTapping},
        {"tap", &Player::Tap},
        {"drag", &Player::Drag},
        {"press", &Player::Press},
        {"move", &Player::Move},
        {"release", &Player::Release},
        {"finger", &Player::PickFinger},
        {"pinch", &Player::Pinch},
        {"key", &Player::PressKey},
        {"type", &Player::TypeText},
        {"scroll-to", &Player::ScrollTo},
        {"background", &Player::Background},
        {"foreground", &Player::Foreground},
        {"include", &Player::Include},
        {"goto", &Player::GoTo},
        {"expect", &Player::Expect},
        {"expect-near", &Player::ExpectNear},
        {"expect-clear", &Player::ExpectClear},
        {"monkey", &Player::Monkey},
        {"yard-monkey", &Player::YardMonkey},
        {"shot", &Player::Shot},
        {"dump", &Player::PrintDump},
        {"cover", &Player::PrintCover},
        {"stats", &Player::PrintStats},
    };
    Words words(line);
    // Comes before the test for a game that has quit, so blank lines after the last command do no
    // harm.
    if (words.AtEnd()) return;
    if (Device::IsQuitting()) throw Failure("the game has quit");
    const auto command = kCommands.find(words.Take("a command"));
    if (command == kCommands.end()) throw Failure("there is no such command");
    (this->*command->second)(words);
    // Comes after the command, so surplus words are dealt with only once it has done its work.
    words.Finish();
}

void Player::Wait(Words& words) { frames.Run(Frames::In(words.TakeSeconds())); }

void Player::Reseed(Words& words) {
    const float seed = words.TakeNumber("a seed");
    // NaN is refused too, as it differs from itself. The seed is for the game's draws; the hand
    // keeps the dice that it was made with.
    if (seed < 0 || seed != std::floor(seed)) throw Failure("a seed is a whole number of 0 or more");
    Random::Seed(static_cast<uint64_t>(seed));
}

// Gives the test to wait for and the words that explain why it has not come true. Both outlive
// this call, so they hold copies of the names and not references.
std::pair<std::function<bool()>, std::function<std::string()>> Player::TakeCondition(Words& words) {
    if (words.TakeIf("scene")) {
        const std::string name = KnownScene(words.Take("a scene"));
        return {[name] { return IsSceneReady(name); },
                [name] {
                    return Scenes::ActiveName() == name ? "it is still covered"
                                                        : "the scene is " + Scenes::ActiveName();
                }};
    }
    if (words.TakeIf("visible")) {
        const std::string name = words.Take("an object");
        // Looked up by name each time, because the object may appear or be replaced during the
        // wait.
        return {[name] { return IsVisible(FindObject(name)); },
                [name] { return RequireObject(name)->Path() + " is not visible"; }};
    }
    if (words.TakeIf("gone")) {
        const std::string name = words.Take("an object");
        return {[name] { return !IsVisible(FindObject(name)); },
                [name] { return RequireObject(name)->Path() + " is still visible"; }};
    }
    // Shared, since both functions need the one Expectation that took the words. Its mismatch is
    // worked out afresh at each call.
    const auto expectation = std::make_shared<Expectation>(words);
    return {[expectation] { return expectation->Mismatch().empty(); },
            [expectation] { return expectation->Mismatch(); }};
}

void Player::Until(Words& words) {
    const auto [condition, complaint] = TakeCondition(words);
    frames.RunUntil(condition, complaint);
}

void Player::KeepTapping(Words& words) {
    constexpr float kPatience = 1800;  ///< Seconds: as long as a whole game may last.
    const std::string name = words.Take("an object");
    if (!words.TakeIf("until")) throw Failure("expected \"until\"");
    const auto [condition, complaint] = TakeCondition(words);
    // Each tap runs frames of its own, and the object is found again every time, as it may have
    // moved or gone since the last one.
    const auto tapWhenShown = [&] {
        if (const Ref<Object> target = FindObject(name); IsVisible(target)) hand.Tap(AimAt(target));
    };
    frames.RunUntil(condition, complaint, tapWhenShown, kPatience);
}

void Player::Tap(Words& words) { hand.Tap(TakeTarget(words)); }

void Player::Drag(Words& words) {
    // Both ends are worked out before the finger lands, so the drag goes to where its goal was at
    // the start, even if the goal moves meanwhile.
    const Vec2 from = TakeTarget(words);
    if (!words.TakeIf("to")) throw Failure("expected \"to\"");
    const Vec2 to = TakeTarget(words);
    hand.Drag(from, to, words.AtEnd() ? Hand::kDragSeconds : words.TakeSeconds());
}

void Player::Press(Words& words) { hand.Press(TakeTarget(words)); }

void Player::Move(Words& words) {
    const Vec2 to = TakeTarget(words);
    hand.Move(to, words.AtEnd() ? 0 : words.TakeSeconds());
}

void Player::Release(Words&) { hand.Release(); }

void Player::PickFinger(Words& words) {
    const auto id = ParseInt(words.Take("a finger's number"));
    if (!id || *id < 0) throw Failure("fingers are numbered from 0");
    hand.PickFinger(*id);
}

void Player::Pinch(Words& words) { hand.Pinch(words.TakeNumber("a factor")); }

void Player::PressKey(Words& words) {
    static const std::map<std::string, Key> kKeys = {
        {"escape", Key::Escape},          {"enter", Key::Enter}, {"backspace", Key::Backspace}, {"space", Key::Space},
        {"scroll-lock", Key::ScrollLock},
    };
    const auto key = kKeys.find(words.Take("a key"));
    if (key == kKeys.end()) throw Failure("there is no such key");
    // A frame after each event, so that the game sees the key down in one frame and up in the
    // next.
    InputFeed::KeyDown(key->second);
    frames.Run();
    InputFeed::KeyUp(key->second);
    frames.Run();
}

void Player::TypeText(Words& words) {
    InputFeed::Text(words.TakeRest("a text"));
    frames.Run();
}

void Player::ScrollTo(Words& words) { hand.ScrollTo(RequireObject(words.Take("an object"))); }

void Player::Background(Words&) {
    // No finger stays down in the background, so a script has to press again after it returns.
    hand.ReleaseAll();
    frames.SetBackground(true);
}

void Player::Foreground(Words&) {
    frames.SetBackground(false);
    frames.Run();
}

// Relative to the folder of the script that includes it; for standard input that is the current
// folder. An absolute path is taken as it is.
void Player::Include(Words& words) { RunFile(positions.back().file.parent_path() / words.Take("a file")); }

void Player::GoTo(Words& words) {
    const std::string name = KnownScene(words.Take("a scene"));
    // The scene may be the one that is showing, so its name alone does not tell that the load is over.
    const int loadsBefore = Scenes::LoadCount();
    GoToScene(name);
    // Waits for the load only. The new scene may still be covered, for which a script can go on
    // with "until scene".
    frames.RunUntil([&] { return Scenes::LoadCount() != loadsBefore; }, [] { return "no scene has been loaded"; });
}

void Player::Expect(Words& words) {
    // Looks once, at this moment, and runs no frames; "until" is the command that waits.
    const std::string mismatch = Expectation(words).Mismatch();
    if (!mismatch.empty()) throw Failure(mismatch);
}

void Player::ExpectNear(Words& words) {
    const Ref<Object> object = RequireObject(words.Take("an object"));
    const Vec2 wanted{words.TakeNumber("X"), words.TakeNumber("Y")};
    const float tolerance = words.AtEnd() ? kNear : words.TakeNumber("a distance");
    const Vec2 actual = object->Position().XY();
    // Written as a negation so that a distance of NaN fails as well.
    if (!(Distance(actual, wanted) <= tolerance)) throw Failure(Concat(object->Path(), " is at ", PointText(actual)));
}

void Player::ExpectClear(Words& words) {
    do {
        const std::string covered = CoveredAsShown(RequireObject(words.Take("an object")));
        if (!covered.empty()) throw Failure(covered);
    } while (!words.AtEnd());
}

void Player::Monkey(Words& words) {
    const int frameCount = Frames::In(words.TakeSeconds());
    Haunt haunt;
    if (words.TakeIf("in")) {
        haunt.place = words.Take("a scene or an object");
        if (words.TakeIf("via")) haunt.way = positions.back().file.parent_path() / words.Take("a file");
        // A scene can be asked for by its name, but an object is reached only by playing a file
        // that leads to it.
        if (haunt.way.empty() && !Scenes::Exists(haunt.place)) {
            throw Failure("the way back to an object must be given, as \"via FILE\"");
        }
    }
    // A doll may be mid-throw or out of sight for a moment; only what lasts a while counts as lost.
    for (int played = 0; played < frameCount;) {
        // Stays uncounted when the monkey was there already, or got there by itself while GoBack
        // waited.
        if (!IsIn(haunt) && GoBack(haunt)) ++haunt.entries;
        // A census taken before the monkey left says nothing of the dolls that it finds on its return.
        DollCensus census = CountDolls();
        int sinceCensus = 0;
        hand.Monkey(frameCount - played, [&] {
            ++played;
            if (++sinceCensus >= Frames::In(kSecondsBetweenCensuses)) {
                sinceCensus = 0;
                DollCensus now = CountDolls();
                const std::string lost = LostDolls(census, now);
                if (!lost.empty())
                    throw Failure(Concat(lost, ", ", played / Frames::In(1), " s into the monkey's play"));
                // Each census is compared with the one before it, so a doll that stands out of
                // reach must do so in two in a row to count as lost.
                census = std::move(now);
            }
            // Ends this round as soon as the monkey has left its haunt, and the loop then takes it
            // back. Without a place to stay in this is never so, and one round plays all the
            // frames.
            return !IsIn(haunt);
        });
    }
    if (!haunt.place.empty()) {
        // To the error stream, which keeps standard output for the reports in JSON.
        std::cerr << Concat("The monkey played ", frameCount / Frames::In(1), " s in ", haunt.place, ", taken there ",
                            haunt.entries, " times")
                  << std::endl;
    }
}

void Player::YardMonkey(Words& words) {
    const float seconds = words.TakeSeconds();
    if (!words.TakeIf("via")) throw Failure("expected \"via\" and the way from the title into the yard's editing");
    const std::filesystem::path way = positions.back().file.parent_path() / words.Take("a file");
    // Brings the game from any state to the start of the monkey's play: fingers up, back to the
    // title, then along the given file. The title has to be ready first, as the file's commands
    // begin from there.
    const auto restart = [&] {
        hand.ReleaseAll();
        GoToScene("main");
        frames.RunUntil([] { return IsSceneReady("main"); }, [] { return "the title has not loaded"; });
        RunFile(way);
    };
    // The namespace is needed because inside this class the plain name means the method.
    play::YardMonkey(frames, hand, seed, restart).Play(seconds);
}

bool Player::IsIn(const Haunt& haunt) {
    if (haunt.place.empty()) return true;
    // The name is taken as a scene's if there is such a scene, and otherwise as an object's, which
    // must be visible.
    return Scenes::Exists(haunt.place) ? IsSceneReady(haunt.place) : IsVisible(FindObject(haunt.place));
}

// Returns whether it had to take the monkey back.
bool Player::GoBack(const Haunt& haunt) {
    // Whatever the monkey set going, a door or a fade, ends first.
    frames.RunUntil([] { return IsSceneReady(Scenes::ActiveName()) && !Scenes::IsUnloading(); },
                    [] { return "the scene that the monkey went to has not loaded"; });
    // The load that was just waited for may itself have led to the haunt.
    if (IsIn(haunt)) return false;
    if (haunt.way.empty()) {
        GoToScene(haunt.place);
    } else {
        RunFile(haunt.way);
    }
    // Neither way ends at the goal for certain: asking for a scene returns before it is ready, and
    // a file may lead elsewhere.
    frames.RunUntil([&] { return IsIn(haunt); }, [&] { return "the way back has not led to " + haunt.place; });
    return true;
}

void Player::Shot(Words& words) { SaveShot(words.Take("a file")); }

void Player::PrintDump(Words& words) {
    DumpFilter filter;
    while (!words.AtEnd()) {
        if (words.TakeIf("depth")) {
            filter.depth = RoundToInt(words.TakeNumber("a depth"));
        } else if (words.TakeIf("with")) {
            filter.component = words.Take("a component");
            // Otherwise a misspelt name would look like a scene without such components.
            if (!TypeInfo::Named(filter.component)) throw Failure("there is no component " + filter.component);
        } else if (words.TakeIf("active")) {
            filter.activeOnly = true;
        } else if (filter.root) {
            // A second object is not taken, but left for RunLine to find among the words.
            break;
        } else {
            filter.root = RequireObject(words.Take("an object"));
        }
    }
    // The first Dump builds the report and the second turns it into text. endl flushes it, so that
    // a program reading through a pipe gets the answer before it sends the next command.
    std::cout << Dump(filter).Dump() << std::endl;
}

void Player::PrintCover(Words& words) {
    std::vector<Ref<Object>> objects;
    do {
        for (const Ref<Object>& each : Scenes::FindAllByName(words.Take("an object"))) {
            // Keeps an object that was named twice from being reported twice, and the rest in the
            // order in which they were asked for.
            if (std::ranges::find(objects, each) == objects.end()) objects.push_back(each);
        }
    } while (!words.AtEnd());
    std::cout << CoverReport(objects).Dump() << std::endl;
}

void Player::PrintStats(Words& words) {
    std::cout << MeasureFrames(frames, words.TakeSeconds()).ToJson().Dump() << std::endl;
}

}  // namespace roam::play
