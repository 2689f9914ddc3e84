/*
 * Works out how far the head, hat, hair and glasses bones must shift and scale to suit a figure's
 * size. OfDoll and OfAvatar each build a HeadFitting, and Apply adds it to the pose it finds, so a
 * second call on the same pose would add up.
 */
#include "avatar/head_fitting.h"

#include "avatar/skin_slots.h"
#include "platform/skeleton/skeleton.h"

namespace roam {

HeadFitting HeadFitting::OfDoll(float scaling) {
    constexpr float kTeen = DollScale(AgeGroup::Teen);
    const float shorter = kTeen - scaling;
    const float factor = kTeen / scaling;
    // At kTeen the factor is 1 and nothing changes. A larger factor is damped: 2 gives 2 * 0.9 +
    // 0.1 = 1.9.
    const float hairFactor = scaling >= kTeen ? factor * 0.95f + 0.05f : factor * 0.9f + 0.1f;
    return {.hat = {shorter, 0, factor},
            .hair = Bone{shorter * 0.7f, shorter * 0.07f, hairFactor},
            .glasses = Bone{(1 - scaling) * 0.25f, 0, factor}};
}

HeadFitting HeadFitting::OfAvatar(AgeGroup age, float characterScale, bool onDanceFloor) {
    const auto bone = [&](float up, float left, float scale) {
        return Bone{up - characterScale / 2, left, scale * characterScale};
    };
    if (age == AgeGroup::Teen) return {};
    if (age == AgeGroup::Kid) return {.hat = onDanceFloor ? bone(0.45f, 0, 2.35f) : bone(0.6f, 0, 1.4f)};
    if (onDanceFloor) {
        return {
            .hat = bone(-0.05f, 0, 0.84f), .hair = bone(0.12f, -0.05f, 0.84f), .glasses = bone(0.22f, -0.02f, 0.8f)};
    }
    return {.hat = bone(0.25f, 0, 0.5f), .hair = bone(0.35f, -0.05f, 0.5f), .glasses = bone(0.5f, 0, 0.5f)};
}

void HeadFitting::Apply(Skeleton& skeleton) const {
    // All four bones hang from the neck, with their x axes pointing up.
    const auto fit = [&](std::string_view slot, const std::optional<Bone>& how) {
        Skeleton::Bone* bone = skeleton.BoneOfSlot(slot);
        if (!bone) return;
        // Without a fitting of its own, a bone's position grows with the hat's scale: 10 at a
        // scale of 1.4 becomes 14. A given shift is turned by the bone's angle first.
        bone->position += how ? Vec2{how->up, how->left}.Rotated(bone->angle) : bone->position * (hat.scale - 1);
        bone->scale *= how ? how->scale : hat.scale;
    };
    fit(kHeadSlot, std::nullopt);
    fit(kHatSlot, hat);
    fit(kHairSlot, hair);
    fit(kGlassesSlot, glasses);
}

}  // namespace roam
