#include "platform/math/random.h"

#include <random>

namespace roam {
namespace {

// The standard fixes this engine's output but not that of its distributions, so ranges are mapped here.
std::mt19937_64 generator;

}  // namespace

void Random::Seed(uint64_t seed) { generator.seed(seed); }

int Random::Int(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint64_t>(int64_t{max} - min);
    return static_cast<int>(min + static_cast<int64_t>(generator() % span));
}

float Random::Real(float min, float max) {
    constexpr uint64_t kSteps = (1 << 24) - 1;
    return min + (max - min) * (static_cast<float>(generator() & kSteps) / kSteps);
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
