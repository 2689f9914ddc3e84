#pragma once

#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class BallScript;
class PlayerControlMain;

/// One hoop: a ball counts when it lies in this object's sensor and in that of its child `Trigger2D` in the same frame.
/// From level 9 of solo play hoops are scored in pairs, from level 15 all three together.
class ScoreDetector : public Component, public CollisionListener {
public:
    static void Describe(Type<ScoreDetector>& type);

    std::vector<Ref<Object>> ball1;  ///< Balls in the own zone.
    std::vector<Ref<Object>> ball2;  ///< Balls in the child's zone.
    std::vector<Ref<Object>> scoredBalls;
    Ref<Object> check;
    Ref<Animator> hoop;  ///< Trigger "score".
    bool isCenter = false;
    bool twoBoards = false;
    bool threeBoards = false;
    bool hoopScored = false;
    float chatTimer = 6;
    Ref<PlayerControlMain> playerControl;

    void Update() override;
    void OnTriggerEnter(Ref<Collider> other) override { Enter(ball1, other); }
    void OnTriggerExit(Ref<Collider> other) override { Leave(ball1, other); }

    /// A ball that may be caught by this hoop joins that list.
    void Enter(std::vector<Ref<Object>>& list, Ref<Collider> other) const;
    static void Leave(std::vector<Ref<Object>>& list, Ref<Collider> other);
    /// One point to the ball's row in a round of two balls. The side that runs the physics counts its baskets so; the
    /// room's guest counts those that the stream reports, so that both screens show the same score.
    static void AddPoint(const BallScript& ball);

private:
    void CountBaskets();
    void CompletePairedBasket(int points);
    void ChatAfterComputerBasket();
};

/// The lower sensor of a hoop.
class Trigger2D : public Component, public CollisionListener {
public:
    static void Describe(Type<Trigger2D>& type);
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
};

/// Clanks when a ball hits it.
class HoopRim : public Component, public CollisionListener {
public:
    static void Describe(Type<HoopRim>& type);
    void OnContact(Ref<Collider> other) override;
};

}  // namespace roam
