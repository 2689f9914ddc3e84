/*
 * Turns a moment into a value along keyed curves. Curve::At finds the two keys around the moment,
 * and Eased bends the share of time passed between them into the share of the way covered, by the
 * easing of the key ahead. Eased pins both ends to 0 and 1, so the shapes matter only in between.
 */
#include "platform/animation/curve.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace roam {
namespace {

constexpr std::pair<std::string_view, Ease> kEaseNames[] = {
    {"linear", Ease::Linear}, {"smooth", Ease::Smooth},   {"in", Ease::In},
    {"out", Ease::Out},       {"back", Ease::Back},       {"windup", Ease::Windup},
    {"bounce", Ease::Bounce}, {"elastic", Ease::Elastic}, {"step", Ease::Step},
};

float Windup(float t) {
    constexpr float kPull = 1.7f;  // Draws back by a tenth of the way.
    return t * t * ((kPull + 1) * t - kPull);
}

/// A fall and three hops, each half as long as the one before, under the same gravity.
float Bounce(float t) {
    // One for the fall, then 1, 0.5 and 0.25 for the hops. For t = 0.5, time is 1.375, which is
    // 0.375 into the first hop: 1 - 0.375 * 0.625, about 0.77.
    constexpr float kFallsInAll = 2.75f;
    float time = t * kFallsInAll;
    if (time < 1) return time * time;
    time -= 1;
    float hop = 1;
    while (time > hop && hop > 0.25f) {
        time -= hop;
        hop /= 2;
    }
    return 1 - time * (hop - time);
}

float Elastic(float t) {
    constexpr float kSwings = 2.5f;
    const float left = 1 - t;
    return 1 - left * left * left * std::cos(t * kSwings * 2 * std::numbers::pi_v<float>);
}

}  // namespace

std::optional<Ease> EaseNamed(std::string_view name) {
    for (const auto& [known, ease] : kEaseNames) {
        if (known == name) return ease;
    }
    return std::nullopt;
}

float Eased(Ease ease, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return progress;
        case Ease::Smooth: return progress * progress * (3 - 2 * progress);
        case Ease::In: return progress * progress;
        case Ease::Out: return progress * (2 - progress);
        // Windup run backwards from the far end, so its dip below 0 becomes a rise to about 1.1.
        case Ease::Back: return 1 - Windup(1 - progress);
        case Ease::Windup: return Windup(progress);
        case Ease::Bounce: return Bounce(progress);
        case Ease::Elastic: return Elastic(progress);
        case Ease::Step: return 0;
    }
    return progress;
}

float Curve::At(float time) const {
    if (time >= keys.back().time) return keys.back().value;
    if (time <= keys.front().time) return keys.front().value;
    // The returns above leave a time before the last key, so the scan ends in range and the
    // divisor below is positive.
    const Key* to = keys.data() + 1;
    while (to->time <= time) ++to;
    const Key& from = to[-1];
    return from.value + (to->value - from.value) * Eased(to->ease, (time - from.time) / (to->time - from.time));
}

}  // namespace roam
