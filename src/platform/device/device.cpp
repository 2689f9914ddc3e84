#include "platform/device/device.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>

#include "platform/log.h"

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

void Device::OpenAddress(std::string_view address) {
    // Addresses can come from the server, and the desktop would open a local file or program just as readily.
    if (!address.starts_with("https://") && !address.starts_with("http://") && !address.starts_with("mailto:")) {
        Log::Warn("Not opening \"", address, "\": it is no web or mail address");
        return;
    }
    if (machine.real && SDL_OpenURL(std::string(address).c_str()) != 0) {
        Log::Warn("Could not open ", address, ": ", SDL_GetError());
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

void Device::Reset() { state = {}; }

}  // namespace roam
