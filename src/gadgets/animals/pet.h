#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class DollhouseItem;
class Sound;

/// The idle life of a pet: it blinks, wags its tail indoors, falls asleep when left alone outdoors, and a hamster runs
/// in its wheel.
class DollhousePet : public Component {
public:
    static void Describe(Type<DollhousePet>& type);

    float blinkTimer = 0.1f;
    float tailTimer = 0.1f;
    float sleepTimer = 0;  ///< Seconds left alone outdoors.
    std::vector<Ref<Object>> attachPoints;
    Ref<Animator> animator;
    bool ishamster = false;
    std::vector<Ref<Object>> zArray;  ///< The sleep letters, which always face away from the pet.
    Asset<Sound> sleepSound;

    void Update() override;

private:
    void RunInWheel(const DollhouseItem& item);
    void WagAndBlink();
    void FallAsleep(const DollhouseItem& item);
    void TurnLetters();
};

}  // namespace roam
