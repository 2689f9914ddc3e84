#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class DollhouseItem;
class SpriteRenderer;

/// The liquid in a glass, jug or pot: a child of the container that rises with its fill and stays level.
class DollhouseFluid : public Component {
public:
    static void Describe(Type<DollhouseFluid>& type);

    float fill = 0;           ///< 0..1; its container keeps it up to date.
    float emptyPosition = 0;  ///< Its local y at either end.
    float fullPosition = 0;
    Color fluidColor;
    Color startFluidColor;  ///< Untinted.
    Ref<SpriteRenderer> body;
    Ref<SpriteRenderer> top;
    bool lightenTop = true;

    /// With all three, the animator's "detected" is held false while it is empty.
    bool fillable = false;
    Ref<DollhouseItem> host;
    Ref<Animator> linkedAnimator;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace roam
