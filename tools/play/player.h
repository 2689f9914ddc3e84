#pragma once

#include <filesystem>
#include <istream>
#include <string>
#include <vector>

#include "frames.h"
#include "hand.h"

namespace roam::play {

class Words;

/// Carries out scripts; docs/playing.md lists the commands. A line that fails throws.
class Player {
public:
    Player(Engine& engine, bool realtime, uint64_t seed, bool uneven = false)
        : frames(engine, realtime, uneven ? std::optional(seed) : std::nullopt), hand(frames, seed), seed(seed) {}

    /// Loads the first scene and runs its first frame.
    void Begin(const std::string& scene);
    void RunFile(const std::filesystem::path& file);
    void RunStandardInput();

    Frames& GetFrames() { return frames; }

    /// "file:line: command" for the line that is running or has failed, and for each `include` that led to it.
    std::string Place() const;

private:
    struct Position {
        std::filesystem::path file;
        int line = 0;
        std::string text;
    };

    void RunLines(std::istream& lines, const std::filesystem::path& file);
    void RunLine(const std::string& line);

    void Wait(Words& words);
    void Reseed(Words& words);
    void Until(Words& words);
    /// What `until` waits for: a test, and what to say when it does not come true.
    std::pair<std::function<bool()>, std::function<std::string()>> TakeCondition(Words& words);
    void KeepTapping(Words& words);
    void Tap(Words& words);
    void Drag(Words& words);
    void Press(Words& words);
    void Move(Words& words);
    void Release(Words& words);
    void PickFinger(Words& words);
    void Pinch(Words& words);
    void PressKey(Words& words);
    void TypeText(Words& words);
    void ScrollTo(Words& words);
    void Background(Words& words);
    void Foreground(Words& words);
    void Include(Words& words);
    void GoTo(Words& words);
    void Expect(Words& words);
    void ExpectNear(Words& words);
    void ExpectClear(Words& words);
    /// Where a monkey is kept, and how it is brought back when it leaves. With no place, it goes where it likes.
    struct Haunt {
        std::string place;  ///< A scene or an object.
        std::filesystem::path way;
        int entries = 0;  ///< How often it was taken there, the first time too.
    };
    void Monkey(Words& words);
    /// `yard-monkey SECONDS via FILE`: FILE takes a game at its title into the yard's edit mode.
    void YardMonkey(Words& words);
    static bool IsIn(const Haunt& haunt);
    /// Waits for the scene that the monkey has opened, then takes the way back unless the game came back by itself.
    bool GoBack(const Haunt& haunt);
    void Shot(Words& words);
    void PrintDump(Words& words);
    void PrintCover(Words& words);
    void PrintStats(Words& words);

    Frames frames;
    Hand hand;
    uint64_t seed;                    ///< Of the monkeys' own draws.
    std::vector<Position> positions;  ///< Outermost first.
};

}  // namespace roam::play
