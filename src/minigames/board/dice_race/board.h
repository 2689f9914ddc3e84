#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class ClickJumpChest;
class ClickJumpCoin;
class ClickJumpPawn;
class Sprite;
class SpriteRenderer;

/// One step of the dice race's board: a pawn's start, a step of the shared ring, or a step of a colour's goal lane.
class ClickJumpStep : public Component {
public:
    enum class color { BLUE, RED, GREEN, YELLOW, NORMAL };
    enum class type { START, GOAL, NORMAL };
    static constexpr int kCoinsPerChest = 9;

    static void Describe(Type<ClickJumpStep>& type);

    Ref<ClickJumpStep> nextStep;       ///< None at a lane's end. A start step's leads to its colour's entry.
    Ref<ClickJumpStep> nextColorStep;  ///< A branch into the lane of its colour.
    color stepColor = color::NORMAL;
    type stepType = type::NORMAL;

    Ref<ClickJumpPawn> currentPawn;
    Ref<ClickJumpChest> chest;
    bool normalChest = false;  ///< A five-coin chest, else one that releases coins.
    Ref<ClickJumpCoin> coin;
    bool spawnCoins = false;
    int coinsSpawned = 0;
    std::vector<int> coinTargets;  ///< Step numbers of the coins released so far.

    /// The step that a pawn of that colour goes to from here, or null at a lane's end.
    Ref<ClickJumpStep> NextFor(int pawnColor) const;
    bool IsFree() const { return !currentPawn && !chest && !coin; }
    /// Releases one coin of an opened coin chest.
    void SpawnCoins();

    void Update() override;
};

/// A pawn of the dice race. It checks itself after each roll and hops along the steps while it moves; its animator's
/// hop clips call Move and AnimCompleted, and its "knockout" clip calls ReturnHome.
class ClickJumpPawn : public Component {
public:
    enum class color { BLUE, RED, GREEN, YELLOW };

    static void Describe(Type<ClickJumpPawn>& type);

    color pawnColor = color::BLUE;
    int pawnType = 0;  ///< The character its owner plays.
    int pawnID = 0;    ///< Its start step's index in the controller's `startPositions`.
    Ref<ClickJumpStep> currentStep;
    Ref<ClickJumpStep> targetStep;
    Vec3 targetPos;
    int steps = 0;    ///< Hops left in this move.
    float speed = 6;  ///< World units a second.
    bool move = false;
    bool anim = false;
    bool moveCalled = false;
    bool onHead = false;
    bool active = false;  ///< It can move with this roll.
    bool stepChecked = false;
    bool knockOut = false;
    bool bEntersGoalArea = false;
    int stepSound = 0;  ///< Hops landed in this move.
    Ref<SpriteRenderer> chip;
    std::vector<Asset<Sprite>> pawnTypes;  ///< By colour.

    int Color() const { return static_cast<int>(pawnColor); }
    /// Works out whether it can hop `currentRoll` times, and whether it ends in its lane or on an opponent.
    bool CheckColorSteps(color _color);
    void Move() { move = true; }
    void AnimCompleted() { anim = false; }
    void ReturnHome();
    void SetColor();
    /// Places it on a step at once, as when it is made or sent home.
    void PlaceOn(Ref<ClickJumpStep> step);

    void Update() override;

private:
    Ref<Animator> Animation() const;
    void MeetChest();
    void MeetCoin();
    void CheckSelf();
    void Hop();
    void Land(bool last);
};

/// A chest on a ring step. Its "open" clip calls OpenChest and then Kill, and a pawn on its step waits till then.
class ClickJumpChest : public Component {
public:
    static void Describe(Type<ClickJumpChest>& type);

    bool opened = false;

    void Kill();
    void OpenChest(int _type);
};

/// A coin on a step. One released from a chest flies there in an arc; its "pickup" clip calls Kill.
class ClickJumpCoin : public Component {
public:
    static void Describe(Type<ClickJumpCoin>& type);

    Ref<ClickJumpStep> targetStep;
    Vec3 startPos;
    Ref<Object> sprite;  ///< What rises in the arc.
    float totalDistance = 0;
    float speed = 8;

    void Kill() { object->Destroy(); }

    /// Its maker sets `targetStep` before this.
    void Start() override;
    void Update() override;

private:
    static constexpr float kArc = 4;  ///< World units above the line at mid-flight.
};

/// A colour button that is greyed out while it is not available.
class ClickJumpColor : public Component {
public:
    static void Describe(Type<ClickJumpColor>& type);

    bool bAvailable = true;

    void Update() override;
};

}  // namespace roam
