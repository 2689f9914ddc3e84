#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Sprite;
class SpriteRenderer;

/// One chip of connect four. It waits on the scooter until delivered, follows the finger while held and lights the
/// column under it, flies into the column it is given, takes the lowest free cell of the board and falls there with a
/// bounce. The falling is worked out here, not by the physics, so that both devices of a room stack alike.
class Chip : public Component {
public:
    static void Describe(Type<Chip>& type);

    void Wake() override;
    void Update() override;

    /// Shows the sprite of `type`.
    void SetColor();
    /// Finds and lights the free column under the held chip.
    void RayColumn();
    /// The end of the "kill" animation.
    void Kill();

    int type = 0;
    bool inMatch = false;
    std::vector<Asset<Sprite>> colors;
    Ref<Object> chipHolder;
    Ref<Object> column;  ///< The column it is over or bound for.
    bool drag = false;   ///< The scooter has delivered it: it may be taken.
    bool drop = false;
    bool pickedUp = false;
    float dragSpeed = 10;
    bool isAi = false;
    bool landed = false;
    float cellSize = 1.25f;   ///< Height of a board row.
    float bottomRow = -8.1f;  ///< Height of row 0 below its column's origin.

private:
    void Drop();
    void Fall(float delta);
    void MoveToward(Vec3 target, float delta);

    Ref<SpriteRenderer> sprite;
    Ref<Animator> animator;
    int row = -1;
    float fallSpeed = 0;
    int bounces = 0;
};

}  // namespace roam
