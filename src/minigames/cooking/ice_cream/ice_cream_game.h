#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/math/color.h"
#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Button;
class IceCreamGame2;
class SoundSource;
class Sprite;

/// The ice-cream maker "ice_cream": a solo cooking toy with no score, in two stages. This is the first: two
/// ingredients and two eggs go into the blender, the eggs are cracked, a flavour is chosen and poured in, the blender
/// is stopped in the green, the mix is poured into the container, the container goes into the freezer and a cone is
/// chosen.
class IceCreamGame : public Singleton<IceCreamGame>, public Minigame {
public:
    static void Describe(Type<IceCreamGame>& type);

    enum class DonutPhase { MOVENEXT, DRAG, FALL, EGGCRACK, OPENFLAVORS, MIXING, FREEZER, CONESELECT, NEXT };

    static constexpr int kFlavorStep = 4;
    static constexpr int kBlenderStep = 5;
    static constexpr int kContainerStep = 6;
    static constexpr float kBand = 0.3f;  ///< The gauge's pointer stops in the green within this of its middle.

    void SeatsReady(MinigameStartPopup&) override {}

    void Wake() override;
    void Update() override;

    /// What the object in hand touched: the bowl of the blender, the container or the freezer, each in its own step.
    void Collide(const Ref<Object>& draggable, const Ref<Object>& other);
    /// A flavour button.
    void ClickItem(int itemIndex);
    void BlenderPour();
    void ContainerOrFreezerAudio();
    void PlaceContainerInFreezer();
    void IceCreamFreeze();

    Ref<Animator> blenderAnimator;
    std::vector<Ref<Object>> bowlSprites;
    std::vector<Ref<Object>> ingredients;
    Ref<Object> targetZone;
    Ref<Object> centerPos, nextPos, outPos;
    Ref<Object> sugarPos;
    Ref<Object> eggPos;
    Ref<Object> flavorObj;
    std::vector<Asset<Sprite>> flavorObjSprites, flavorSigns, flavorsInBlenderSprites;
    std::vector<Color> blenderTwistColors, twistShadowColors;
    std::vector<Ref<Button>> flavorButtons;
    Ref<Object> flavorInBlenderObj;
    std::vector<Ref<Object>> creamObjects, pourShadow;
    Ref<Object> greenBtn, redBtn;
    Ref<Object> shakePointer;
    Ref<Object> container;
    Ref<Object> blenderPos;
    Ref<Object> freezerObj;
    std::vector<Ref<Object>> cones;
    Asset<Sprite> selectedCone;
    Color selectedFlavor;
    Asset<Sprite> selectedflavorSign;
    std::vector<Ref<Object>> crumble;
    Ref<IceCreamGame2> nextGame;
    Ref<Object> draggedObject;
    Ref<Animator> flavorUI;
    Ref<Object> eggArrow;
    Vec3 originalPosition;
    DonutPhase currentPhase = DonutPhase::MOVENEXT;
    float phaseTimer = 0;
    int itemIndex = 0;
    int subIndex = 0;
    bool bAnimCompleted = false;
    bool bMixingReady = false;
    bool bfreezerReady = false;
    bool eggOneCracked = false;
    bool bConeSelect = false;
    Asset<Sprite> btnRedOn, btnRedOff;
    Ref<SoundSource> mixingLoop;
    bool clicked = false;
    bool bDone = false;
    bool bFailed = false;

private:
    DonutPhase MoveNext(float& t);
    DonutPhase Drag();
    DonutPhase Fall(float t);
    DonutPhase EggCrack(float t);
    DonutPhase OpenFlavors(float& t);
    DonutPhase Mixing(float& t);
    DonutPhase Freezer(float& t);
    DonutPhase ConeSelect();
    void Next(float t);
    void PressStop();
};

/// Whatever the ice-cream maker lets the child lift, in both stages. Its trigger tells the stage what it touches.
class IceCreamDraggable : public Component, public CollisionListener {
public:
    static void Describe(Type<IceCreamDraggable>& type);

    void Wake() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
    /// End events of the pour and of the first two cracks.
    void AnimCompleted();
    /// Events of the crack animations: the crack shows.
    void CrackEgg();

    float targetAngle = 0;
    std::vector<Asset<Sprite>> states;
    Ref<Object> linkedDraggable;
    bool isLinked = false;
    Vec3 startPos;
    int draggableIndex = 0;
    bool isGame2 = false;
    bool isScooper = false;
    bool isIns = false;
    std::vector<Asset<Sprite>> eggCracks;
    Ref<Object> crackedEgg;
    bool crack1 = false, crack2 = false, crack3 = false;
};

/// The cone menu: its opening ends by letting the cones be chosen.
class IceCreamConeSelector : public Component {
public:
    static void Describe(Type<IceCreamConeSelector>& type);
    void AnimCompleted();
};

/// A child in the ice-cream kitchen, who answers a tap.
class IceCreamKids : public Component {
public:
    static void Describe(Type<IceCreamKids>& type);
    void Update() override;
};

}  // namespace roam
