#pragma once

#include <vector>

#include "items/hooks.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace roam {

class Animator;
class DollhouseSurface;
class bakeTin;
class dollhouseItemDetector;

/// A bowl that batter is mixed in. Each ingredient that its detector lists lights a flag of its animator; once that
/// animator has mixed them ("mix_ready"), the tin held to the bowl gets batter. It pours once, and is armed again by
/// something in its detector that is no item, such as its whisk.
class mixerBowl : public Component, public SceneResetListener {
public:
    static constexpr int kIngredients = 5;
    /// Entries below this of the detector's list are eggs, which stay in the bowl.
    static constexpr int kEggEntries = 3;
    static constexpr float kEggScale = 0.8f;
    static constexpr int kBatterOrderOffset = 54;

    static void Describe(Type<mixerBowl>& type);

    Asset<Template> preMuffinToSpawn;
    Ref<bakeTin> BakeTin;
    Ref<Animator> linkedAnimator;  ///< Bools "inplace" and "object0".."object4", trigger "pour", state "mix_ready".
    Ref<dollhouseItemDetector> linkedDetector;
    Vec3 place;  ///< Its own local position at home.
    std::vector<bool> detection = std::vector<bool>(kIngredients, false);
    bool triggerNeed = true;  ///< It may pour.
    bool bakeTinFull = false;
    Ref<Object> spawnedPreMuffin;
    Ref<Object> egg;

    void pourMuffin();
    void clearMixerBowl();

    void Start() override;
    void Update() override;
    void OnSceneReset() override { clearMixerBowl(); }

private:
    /// The tin, or its twin in a shared room.
    Ref<bakeTin> Tin() const;
    void ShowOnAnimator();
    void TakeDetected(const Ref<Object>& detected);
    void KeepEgg();
    /// The surface inside the bowl.
    Ref<DollhouseSurface> Inside() const;
};

}  // namespace roam
