#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class dollhouseItemDetector;
class ParticleEmitter;
class SpriteRenderer;

/// The laboratory's boiler. While a flask stands on it, it pours the flask out a layer at a time and boils in the
/// colour of what it poured: its animator's bools "process_red" for the red liquid and "process_default" for any other.
class DollhouseApparatus : public Component, public SceneResetListener {
public:
    static void Describe(Type<DollhouseApparatus>& type);

    /// How far the boiling colour is lightened toward white.
    static constexpr float kLightening = 0.25f;
    /// The colour that boils with a clip of its own.
    static constexpr int kRedLiquid = 1;

    Ref<dollhouseItemDetector> detectorObject;
    Ref<ParticleEmitter> pSystem;  ///< The steam.
    Ref<SpriteRenderer> boilingObject;
    Ref<SpriteRenderer> glassBallObject;

    void ResetApparatus();
    void OnSceneReset() override { ResetApparatus(); }
    void Update() override;
};

}  // namespace roam
