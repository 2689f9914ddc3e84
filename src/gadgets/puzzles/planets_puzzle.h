#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;
class Animator;
class Collider;

/// Eight planets switched on and off by their hotspots; while all eight are on, a secret compartment opens.
class planetsPuzzle : public Component {
public:
    static void Describe(Type<planetsPuzzle>& type);

    std::vector<Ref<ActionIcon>> planets;
    std::vector<Ref<Object>> glows;  ///< Shown while its planet is on.
    Ref<Collider> linkedCollider;    ///< The compartment's; on only while it is open.
    Ref<Animator> linkedAnimator;
    bool opened = false;

    /// The planets that are on, from the first up to the first one that is off.
    static int LitInARow(const std::vector<bool>& on);

    void OpenSecret();
    void Update() override;
};

}  // namespace roam
