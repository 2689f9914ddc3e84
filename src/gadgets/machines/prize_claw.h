#pragma once

#include <vector>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;
class Sprite;
class Template;

/// A claw machine that always wins: its animation picks a prize, shows it in the claw, and then drops a copy of that
/// prize's ball into the tray.
class Dollhouse_Clawmachine : public Component {
public:
    static void Describe(Type<Dollhouse_Clawmachine>& type);

    Ref<SpriteRenderer> targetObj;  ///< The prize in the claw.
    std::vector<Asset<Sprite>> targetSprites;
    std::vector<Asset<Template>> balls;  ///< One for each entry of `targetSprites`.
    Ref<Object> targetSpawn;             ///< Where a ball is made, and what holds it.

    /// Animation events, in this order.
    void PickRandomBall();
    void SpawnRandomBall();

    int Picked() const { return rnd; }

private:
    int rnd = 0;
};

}  // namespace roam
