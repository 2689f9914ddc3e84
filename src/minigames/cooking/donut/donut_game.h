#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class DonutGame2;
class Image;
class SoundSource;
class Sprite;

/// The donut maker "donut": a solo cooking toy with no score, in four stages shown one after the other. This is the
/// first: a flavour is chosen, six ingredients are dragged into the bowl in turn and the dough is whisked. Each stage
/// switches the next one on, hands it the flavour and switches itself off.
class DonutGame : public Singleton<DonutGame>, public Minigame {
public:
    static void Describe(Type<DonutGame>& type);

    enum class DonutPhase { POPUP, MOVENEXT, DRAG, FALL, MIXINGSTART, MIXING, NEXT };

    /// The recipe's steps, in the order of `ingredients`.
    static constexpr int kSteps = 6;
    static constexpr int kFlavorStep = 4;

    void SeatsReady(MinigameStartPopup&) override {}

    void Wake() override;
    void Update() override;

    /// A draggable's trigger first touched another collider: the object in hand is taken when it meets the bowl.
    void Collide(const Ref<Object>& draggable, const Ref<Object>& other);
    /// Applies flavour 0 or 1 to the sprites of the stage; the flavour popup calls it.
    void ApplyFlavor(int chosen);
    /// The recipe starts with its first slide.
    void BeginRecipe();

    Ref<Object> bowl;
    Ref<Object> bowlNext;
    std::vector<Asset<Sprite>> bowlSprites;
    std::vector<Ref<Object>> ingredients;
    Ref<Object> targetZone;
    Ref<Object> centerPos, nextPos, outPos;
    Ref<Object> sugarPos;
    Ref<Object> bowlCenterPos;
    Ref<Object> whisker;
    Ref<Object> mix;
    Ref<Image> progressBack;
    Ref<Image> progressBar;
    Ref<DonutGame2> nextGame;

    Ref<Object> draggedObject;
    Vec3 originalPosition;
    DonutPhase currentPhase = DonutPhase::POPUP;
    float phaseTimer = 0;
    int itemIndex = 0;
    int bowlIndex = 0;
    int subIndex = 0;
    int flavor = 0;
    bool mixed = false;
    bool bAnimCompleted = false;
    float mixAngle = 0;
    float lastMixRotation = 0;
    bool bWhiskerPicked = false;

private:
    DonutPhase MoveNext(float& t);
    DonutPhase Drag();
    DonutPhase Fall(float t);
    DonutPhase MixingStart(float& t);
    DonutPhase Mixing();
    DonutPhase Next(float t);

    /// Whatever is in hand goes back to where it was lifted, and a tool's pick is undone.
    void PutBack();
    /// The whisk follows the finger inside the bowl's ellipse; returns where it is put.
    Vec3 WhiskPoint() const;
    void TurnSwirl();
    Ref<SoundSource> WhiskSound() const;
    const std::vector<Asset<Sprite>>& StatesOf(int step) const;
    void ShowBowl();
};

/// Every ingredient source and every tool lifted instead of one. Its trigger tells the donut maker what it touches.
class DonutDraggable : public Component, public CollisionListener {
public:
    static void Describe(Type<DonutDraggable>& type);

    void OnTriggerEnter(Ref<Collider> other) override;
    /// The end event of a pour animation.
    void AnimCompleted();

    int draggableIndex = 0;
    Ref<Object> linkedDraggable;
    bool isLinked = false;
    std::vector<Asset<Sprite>> states;
    float targetAngle = 0;
};

/// The flavour popup over the first stage: a card for each flavour.
class DonutFlavorSelect : public Component {
public:
    static void Describe(Type<DonutFlavorSelect>& type);

    /// A card's button: flavour 0 or 1; any other value leaves the popup open.
    void FlavorSelect(int chosen);
    void TurnOff();

    std::vector<Ref<Animator>> flavors;
    std::vector<Asset<Sprite>> flavorSprites;
    std::vector<Ref<Object>> flavorObjects;
    std::vector<Asset<Sprite>> bowlMix;
    std::vector<Asset<Sprite>> bowlFinished;
};

/// The donut maker's pause button.
class DonutMain : public Component {
public:
    static void Describe(Type<DonutMain>& type);

    void InGameExitPopup();
};

}  // namespace roam
