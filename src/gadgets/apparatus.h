#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;

/// The laboratory's boiler.
class DollhouseApparatus : public Component, public SceneResetListener {
public:
    static void Describe(Type<DollhouseApparatus>& type);

    Ref<SpriteRenderer> boilingObject;
    Ref<SpriteRenderer> glassBallObject;

    void ResetApparatus();
    void OnSceneReset() override { ResetApparatus(); }
};

}  // namespace roam
