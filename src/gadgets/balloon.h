#pragma once

#include "items/hooks.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace roam {

class TubeSystem;

/// Where the tied balloons of one `type` float while their strings lie at home.
class Balloon_pos : public Component {
public:
    static void Describe(Type<Balloon_pos>& type);

    int type = 0;
};

/// A balloon tied to the item that it is on, the end of a string that a doll can hold. The balloon is made at the
/// first frame, rises, and pulls on the string drawn by `tubeSystem`; let go outdoors, the string floats away with it
/// until both are lost in the sky.
class Dollhouse_balloon : public Component, public ItemListener {
public:
    static constexpr float kLostHeight = 50;  ///< World y above which a balloon that floats away is gone.
    static constexpr float kFloatSpeed = 2;   ///< Units a second that a string let go rises.
    static constexpr float kAboveHand = 1;    ///< Where a balloon made in a doll's hand starts, above its string.

    static void Describe(Type<Dollhouse_balloon>& type);

    int type = 0;
    float velocityY = 0;
    Asset<Template> refBalloon;
    Ref<Object> balloon;
    Ref<TubeSystem> tubeSystem;
    float balloonForceUp = 5;    ///< Lift, in units a second.
    float balloonForceRope = 5;  ///< Pull of the string.
    float maxDistance = 2;       ///< Beyond this length the pull grows with the cube of the stretch.
    Ref<Object> balloonDefaultPos;
    Vec3 balloonDefaultTransform;
    bool bBalloonSpawned = false;

    /// How far the string pulls the balloon toward its end in one second, at that distance between them.
    static float Pull(float distance, float maxDistance, float forceRope);
    void PutBack();

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void End() override;
    void OnItemReturned(DollhouseItem& item) override;

private:
    void MakeBalloon(DollhouseItem& item);
    void Float(DollhouseItem& item);
    void Order(DollhouseItem& item);
};

/// A balloon filled at a helium tank, whose clip calls StartBlow and EndBlow; full, it floats `dist` above its holder,
/// the object that this is on, lagging a second behind it.
class DollhouseBalloon : public Component {
public:
    static void Describe(Type<DollhouseBalloon>& type);

    Ref<Object> balloonObject;
    Ref<Object> heliumTankPoint;  ///< The nozzle, where the balloon fills.
    Ref<Object> ropeObject;       ///< Shown once the balloon is full.
    bool blow = false;
    bool complete = false;
    float dist = 7;
    Vec3 balloonPos;

    void StartBlow() { blow = true; }
    void EndBlow();

    void Start() override;
    void Update() override;
};

}  // namespace roam
