#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Label;

/// Tags a collider of a layout: the goal area, a post, an obstacle or a team-mate who passes the ball on.
class SoccerCollider : public Component {
public:
    static void Describe(Type<SoccerCollider>& type);

    enum class SoccerColliderType { GOAL, GOALPOST, BLOCKER, TEAMMATE };
    /// What the ball sounds like when it ends on the obstacle.
    enum class SoccerColliderSoundType {
        PERSON,
        GOALKEEPER,
        CAMERAMAN,
        BAND,
        MASCOT,
        BASKETBALL,
        WALL,
        TEAMMATE,
        POMPOM,
        SHEET
    };

    SoccerColliderType type = SoccerColliderType::BLOCKER;
    SoccerColliderSoundType soundType = SoccerColliderSoundType::PERSON;
};

/// The kicker figure: its kick clip calls `CallShoot` as the foot meets the ball.
class SoccerKicker : public Component {
public:
    static void Describe(Type<SoccerKicker>& type);
    void CallShoot();
};

/// One layout of obstacles round the goal, with its own animations.
class SoccerLevelControl : public Component {
public:
    static void Describe(Type<SoccerLevelControl>& type);

    bool bGoodToShoot = false;
    bool bRandomCrouch = false;
    std::vector<Ref<Animator>> blockers;  ///< Those that crouch in turn, at random.
    float floatTimer = 0;

    void Update() override;
    void GoodToShootSwitch();
    void DropBall();
    void PlaySound(int index);

private:
    Ref<Animator> FirstAnimator() const;
};

/// An obstacle that moves: back to its place after a shot, along its beat while the player aims, and toward the shot
/// while the ball flies.
class SoccerBlockerAi : public Component {
public:
    static void Describe(Type<SoccerBlockerAi>& type);

    Vec3 rightPos, leftPos, startPos, shootPos;  ///< Local to the obstacle's parent.
    float startSpeed = 2, patrolSpeed = 1.5f, jumpSpeed = 4;
    Ref<Object> blocker;  ///< What moves; the object itself when none is given.
    bool leftDir = false, patrol = false, followShot = false, randomStart = false;

    void Start() override;
    void Update() override;
    void SetPos();

private:
    Ref<Object> Moved() const { return blocker ? blocker : object; }
    bool MoveToward(Vec3 target, float speed);
};

/// A layout's clock: two digits of seconds.
class SoccerTimeBoard : public Component {
public:
    static void Describe(Type<SoccerTimeBoard>& type);

    Ref<Label> digit10;
    Ref<Label> digit1;

    void SetTimeDisplay(int time);
};

/// Holds the game's object for the scene's controls; no behaviour of its own.
class SoccerPopup : public Component {
public:
    static void Describe(Type<SoccerPopup>& type);
    Ref<Object> game;
};

}  // namespace roam
