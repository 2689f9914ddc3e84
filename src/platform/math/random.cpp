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

}  // namespace roam
