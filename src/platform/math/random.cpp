#include "platform/math/random.h"

#include <optional>
#include <random>

namespace roam {
namespace {

uint64_t gameSeed = 0;
uint32_t epoch = 0;
std::optional<RandomStream> gameStream;

// The draws of the main thread go to the part on whose behalf it runs.
thread_local const void* drawer = nullptr;
thread_local Random::Drawer::Find findStream = nullptr;

// A step of SplitMix64: each output is a strong mix of a counter, so streams with nearby seeds share nothing.
uint64_t Mix(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ULL;

// FNV-1a, which gives the same hash of a name on every machine.
uint64_t HashOf(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 0x100000001B3ULL;
    return hash;
}

RandomStream& Current() {
    if (findStream) return findStream(drawer);
    if (!gameStream) gameStream.emplace("game");
    return *gameStream;
}

}  // namespace

RandomStream::RandomStream(std::string_view name) : state(Mix(gameSeed + kGolden) ^ HashOf(name)) {}

uint64_t RandomStream::Next() { return Mix(state += kGolden); }

void Random::Seed(uint64_t seed) {
    gameSeed = seed;
    ++epoch;
    gameStream.reset();
}

uint64_t Random::GameSeed() { return gameSeed; }
uint32_t Random::Epoch() { return epoch; }

int Random::Int(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(Current().Next() % span));
}

float Random::Real(float min, float max) {
    constexpr uint64_t kSteps = (1 << 24) - 1;
    return min + (max - min) * (static_cast<float>(Current().Next() & kSteps) / kSteps);
}

Random::Drawer::Drawer(const void* part, Find find) : outerDrawer(drawer), outerFind(findStream) {
    drawer = part;
    findStream = find;
}

Random::Drawer::~Drawer() {
    drawer = outerDrawer;
    findStream = outerFind;
}

int Entropy::Int(int min, int max) {
    if (max <= min) return min;
    std::random_device source;
    return std::uniform_int_distribution<int>(min, max - 1)(source);
}

std::string Entropy::Hex(int bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    for (int i = 0; i < bytes; ++i) {
        const int value = byte(source);
        text += kDigits[value / 16];
        text += kDigits[value % 16];
    }
    return text;
}

}  // namespace roam
