#include "platform/device/device.h"

#include <SDL.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr int kLowestQuality = 2;
/// One for the game thread, and one that the rest share: they allocate little but the pictures they paint.
constexpr int kHeaps = 2;
/// A block this large or larger is mapped on its own. The C library's default, held: left to itself, the library
/// raises it to the largest block freed so far (a file of several megabytes read at the start), and every picture
/// painted after that leaves its freed pixels in the heap.
constexpr int kOwnMappingBytes = 128 * 1024;
/// Holding the first also holds the heap's trim at 128 KB, so that the heap would hand back its top, and ask for it
/// again, several times in every frame. The moment between two scenes hands back all that is free in any case.
constexpr int kKeptTopBytes = 512 * 1024;
/// OpenGL ES does not tell its memory. Phones and most laptops lend it about this share of the system's.
constexpr int kSystemPerGraphicsMemory = 4;

struct Machine {
    bool real = false;
    bool wallClock = false;
    int memoryMb = 4096;
    std::string region = "US";
};
Machine machine;

struct State {
    int qualityLevel = 0;
    int targetFrameRate = 60;
    bool quitting = false;
    bool textInput = false;
};
State state;

/// What came of an address that the game asked to open.
struct Answer {
    std::function<void(bool)> to;
    std::string address;
    bool opened = false;
    std::string why;  ///< When it was not.
};
std::mutex answersLock;
std::vector<Answer> answers;  ///< Filled by the opener's watcher threads too.

void Tell(Answer&& answer) {
    std::scoped_lock hold(answersLock);
    answers.push_back(std::move(answer));
}

/// The desktop's own opener, which hands the address to the browser or mail program that the user chose. Its exit
/// says whether there was one; it is watched on a thread of its own, for it may wait until that program closes.
void OpenOnDesktop(const std::string& address, std::function<void(bool)> answer) {
    static constexpr char kOpener[] = "xdg-open";
    std::string opener = kOpener;
    std::string shown = address;
    char* const arguments[] = {opener.data(), shown.data(), nullptr};
    pid_t child = 0;
    if (const int failed = posix_spawnp(&child, kOpener, nullptr, nullptr, arguments, environ); failed != 0) {
        return Tell({std::move(answer), address, false, Concat("this machine has no ", kOpener)});
    }
    std::thread([child, address, answer = std::move(answer)]() mutable {
        int status = 0;
        const bool ended = waitpid(child, &status, 0) == child;
        const bool opened = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        Tell({std::move(answer), address, opened, "no program here opens it"});
    }).detach();
}

}  // namespace

int Device::SystemMemoryMb() { return machine.memoryMb; }
int Device::GraphicsMemoryMb() { return machine.memoryMb / kSystemPerGraphicsMemory; }
void Device::ReturnFreedMemory() { malloc_trim(0); }
void Device::ShareHeaps() {
    mallopt(M_ARENA_MAX, kHeaps);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}
std::string Device::AppVersion() { return ROAM_VERSION; }
std::string Device::Region() { return machine.region; }

int Device::QualityLevel() { return state.qualityLevel; }
void Device::SetQualityLevel(int level) { state.qualityLevel = std::clamp(level, 0, kLowestQuality); }
int Device::TargetFrameRate() { return state.targetFrameRate; }
void Device::SetTargetFrameRate(int framesPerSecond) { state.targetFrameRate = std::max(framesPerSecond, 1); }

void Device::Quit() { state.quitting = true; }
bool Device::IsQuitting() { return state.quitting; }

bool Device::IsOpenableAddress(std::string_view address) {
    // Addresses can come from the server, and the desktop would open a local file or program just as readily.
    return address.starts_with("https://") || address.starts_with("http://") || address.starts_with("mailto:");
}

void Device::OpenAddress(std::string_view address, std::function<void(bool opened)> answer) {
    if (!IsOpenableAddress(address)) {
        return Tell({std::move(answer), std::string(address), false, "it is no web or mail address"});
    }
    if (!machine.real)
        return Tell({std::move(answer), std::string(address), false, "a game without a window has none"});
    OpenOnDesktop(std::string(address), std::move(answer));
}

void Device::ServeAnswers() {
    std::vector<Answer> due;
    {
        std::scoped_lock hold(answersLock);
        due.swap(answers);
    }
    for (Answer& each : due) {
        if (!each.opened) Log::Warn("Could not open \"", each.address, "\": ", each.why);
        if (each.to) each.to(each.opened);
    }
}

void Device::SetTextInput(bool on) { state.textInput = on; }
bool Device::IsTextInputOn() { return state.textInput; }

bool Device::IsRealMachine() { return machine.real; }

bool Device::KeepsWallClock() { return machine.wallClock; }

void Device::KeepWallClock() { machine.wallClock = true; }

void Device::UseRealMachine() {
    machine.real = true;
    machine.wallClock = true;
    machine.memoryMb = SDL_GetSystemRAM();
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales && locales->country && SDL_strlen(locales->country) == 2) machine.region = locales->country;
    SDL_free(locales);
}

void Device::Reset() {
    state = {};
    std::scoped_lock hold(answersLock);
    answers.clear();
}

}  // namespace roam
