#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace roam {

/// The machine the game runs on, and the game as one of its apps.
class Device {
public:
    static int SystemMemoryMb();
    static int GraphicsMemoryMb();
    /// Hands the memory that has been freed back to the system. Freed memory is otherwise kept for later allocations,
    /// scattered over the threads' heaps, so that the game would grow with each scene it has visited. It takes a
    /// millisecond or two: for the moment between two scenes.
    static void ReturnFreedMemory();
    /// Has the threads share a few heaps. By default each thread that allocates gets a heap of its own and keeps what
    /// it freed there, megabytes each for the painters, the parser and the renderer's threads. Large blocks, such as a
    /// painted tile or a file read whole, are also kept out of the heaps, so that they go back to the system as they
    /// are freed and leave no gaps there. Call it before the threads start; more than once is harmless.
    static void ShareHeaps();
    /// The API level of the mobile system that the game runs on; 0 on a desktop.
    static int PlatformLevel() { return 0; }
    /// The game's version, such as "1.0.0".
    static std::string AppVersion();
    /// The country of the player's locale as a two-letter code; "US" when unknown.
    static std::string Region();

    /// 0 is full, 1 low and 2 very low.
    static int QualityLevel();
    static void SetQualityLevel(int level);
    /// Frames a second that the window aims for.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// Ends the game after this frame.
    static void Quit();
    static bool IsQuitting();

    /// Whether `OpenAddress` takes it: an http, https or mailto address.
    static bool IsOpenableAddress(std::string_view address);
    /// Shows an address in the player's browser or mail program. `answer` hears in a later frame whether that worked;
    /// no when the address is of another kind, when the machine has no program that opens it, or when that program
    /// failed, each of which is also logged. A game without a window has no browser: it opens nothing, and answers no.
    static void OpenAddress(std::string_view address, std::function<void(bool opened)> answer = {});
    /// Gives the answers that have come to their askers. Called by the engine, between frames.
    static void ServeAnswers();

    /// While on, typed text reaches `Input` and a touch screen shows its keyboard.
    static void SetTextInput(bool on);
    static bool IsTextInputOn();

    /// Whether the game runs on the machine's own clock and hardware, as in a window, rather than on a nominal device.
    static bool IsRealMachine();
    /// Without this the game runs on a nominal device, the same everywhere, and opens no browser. Called by the window.
    static void UseRealMachine();
    /// Whether a frame comes when the wall clock says, as in a window, so that nothing may hold it up; otherwise the
    /// game runs as fast as it can, and what has to wait for a frame may.
    static bool KeepsWallClock();
    /// For a game without a window that still keeps to the wall clock.
    static void KeepWallClock();
    /// Back to the state of a fresh start. Called by the engine.
    static void Reset();
};

}  // namespace roam
