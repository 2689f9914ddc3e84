#pragma once

#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;
class dollhouseItemDetector;

/// A grill whose coals glow while something lies on it.
class grill_anim : public Component {
public:
    /// The pace of the glow: it rises for 1.25 s and falls as long.
    static constexpr float kGlowRate = 0.8f;

    static void Describe(Type<grill_anim>& type);

    Ref<dollhouseItemDetector> detector;
    Ref<SpriteRenderer> coal_1;
    Ref<SpriteRenderer> coal_2;
    float timer = 0;

    /// The glowing coals' alpha that many seconds after they lit.
    static float Glow(float seconds);

    void Update() override;
};

}  // namespace roam
