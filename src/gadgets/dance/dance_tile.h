#pragma once

#include "items/hooks.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

/// A floor light that, while it is switched on, changes to a colour of the dance floor's palette every second. It is
/// lit from within, so its room does not darken it.
class DancingTileExt : public Component, public LitFromWithin {
public:
    static void Describe(Type<DancingTileExt>& type);

    Color defaultColor;
    Color targetColor;
    bool turnedOn = false;

    void Wake() override;
    void Update() override;
};

/// A tile of the dance floor, which glides to its `targetColor`.
class DancingTile : public Component {
public:
    static void Describe(Type<DancingTile>& type);

    Ref<Object> glow;
    Ref<Object> edge;
    Color targetColor;
};

/// Whether the game clock passed a whole second in this frame.
bool SecondTicked();
/// Equal as the engine compares colours: their four channels lie closer than 1e-5.
bool SameColor(Color a, Color b);
/// `current` moved toward `target` over a frame, alpha kept.
Color GlideTo(Color current, Color target, float rate);

}  // namespace roam
