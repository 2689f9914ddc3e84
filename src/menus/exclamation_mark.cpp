/*
 * Shrinks and grows two optional objects in step while a flag is set, and hides them at full size
 * while it is not.
 */
#include "menus/exclamation_mark.h"

#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr float kMarkDepth = 0.4f;
constexpr float kIndicatorDepth = 0.2f;
constexpr double kSwingsPerSecond = 3;

void Pulse(Ref<Object> part, bool shown, float depth) {
    if (!part) return;
    // A triangle wave from 0 to 1 and back: at 1/3 s it is 1, which scales the mark to 0.6, and at
    // 2/3 s it is 0 again.
    const auto swing = static_cast<float>(1 - std::abs(std::fmod(Time::Now() * kSwingsPerSecond, 2) - 1));
    const float size = shown ? 1 - depth * swing : 1;
    part->SetLocalScale({size, size, 1});
    part->SetActive(shown);
}

}  // namespace

ROAM_COMPONENT(ExclamationMark);

void ExclamationMark::Describe(Type<ExclamationMark>& type) {
    type.Field("Mark", &ExclamationMark::Mark);
    type.Field("Indicator", &ExclamationMark::Indicator);
    type.Field("set", &ExclamationMark::set);
}

void ExclamationMark::Update() {
    Pulse(Mark, set, kMarkDepth);
    Pulse(Indicator, set, kIndicatorDepth);
}

}  // namespace roam
