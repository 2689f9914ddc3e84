#pragma once

#include <cstdint>
#include <span>

#include "items/pressable.h"
#include "items/save_record.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Collider;
class ParticleEmitter;
class SpriteRenderer;
class depthsortobject;
struct TouchData;
enum class SoundEffect;

class ActionIcon;

/// How a machine answers a tap on a hotspot without the hotspot knowing it, as `ItemListener` lets it answer a drop. A
/// component takes part by deriving from this besides Component: it hears of every press of a hotspot on its own
/// object or on an object below it, the other player's presses too, and `&hotspot` tells which hotspot it was.
class HotspotListener {
public:
    /// Comes after the hotspot has played its sound and switched what it switches. True when the press was the
    /// machine's alone, so that the hotspot goes nowhere, opens nothing and swaps no picture.
    virtual bool OnHotspotPressed(ActionIcon& hotspot) = 0;

protected:
    ~HotspotListener() = default;
};

/// Something in the scene that can be pressed: a door, a seat, a lamp, a switch. Which of these it is follows from the
/// fields that content sets (docs/content/hotspots.md). Its bodies are in player/hotspot/.
class ActionIcon : public Pressable {
public:
    enum class SceneType { UNKNOWN, ZONE, MINIGAME_SINGLEONLY, MINIGAME, DOLLHOUSE, DOLLHOUSE_SUB, STORE };

    static void Describe(Type<ActionIcon>& type);

    // Where a press leads. Only the first that is set counts; `linkedPlace` comes after `uiToShow`.
    bool isVending = false;
    Ref<Object> teleportToRoomPosition;  ///< In another room of this scene.
    Ref<Object> uiToShow;
    std::string sceneToLoad;
    int useStartPos = 0;
    SceneType sceneType = SceneType::UNKNOWN;

    // What a press switches, besides `isActive`
    Ref<Animator> linkedAnimator;
    std::string animatorParameter = "click";
    Ref<ActionIcon> linkedActionIcon;  ///< A tap presses that one first.
    bool bAudioSource = false;         ///< Its own sound source plays while it is active.
    std::vector<Color> colorsToSwap;
    std::vector<Asset<Sprite>> spritesToSwap;
    int swapIndex = 0;
    bool multiSpriteSwitch = false;  ///< `isActive` flips although there are sprites to swap.
    bool autoSwap = false;
    float autoSwapTime = 1;
    /// n: the sprites pause on every nth. 0: a press runs through them once. -1: they run while it is active.
    int autoSwapStopAtEvery = 0;
    Ref<Object> lastStateIcon;  ///< Shown with the last sprite.
    Ref<depthsortobject> linkedDepthsort;
    bool DoNotSave = false;

    // Being near, and being touched
    bool doesNotRequireTrigger = false;
    bool doNotHide = false;
    bool spriteChangeMode = false;  ///< It shows `spriteStates` instead of pulsing.
    bool isPopup = false;
    std::vector<Asset<Sprite>> spriteStates;  ///< Idle, near and pressed.
    Ref<SpriteRenderer> depthReference;       ///< Its order stands for the hotspot among the things under a finger.
    bool isEntered = false;
    bool bClick = false;  ///< A finger went down on it, at `tapStartPos`, and has not lifted.
    bool bTap = false;    ///< The same for one frame.
    Vec2 tapStartPos;

    // The door of a building that is for sale
    Ref<Object> lockObject;
    Ref<Object> arrowObject;
    Ref<Object> priceTag;  ///< Over its building; the tag registers itself.
    bool bLocked = false;
    bool unlocking = false;

    void OnPress(Vec3 point, bool isMulti, bool isRPC) override;
    /// On its own sound source.
    void PlaySound(SoundEffect effect);
    // For animation events.
    void OnPressAnim();
    /// A puff of its particles and leaves; an event that wants a sound with it calls the sound's own method too.
    void EmitParticle();

    bool LeadsToMinigame() const;
    /// Whether it shows only while the avatar is near.
    bool IsHideable() const { return !spriteChangeMode && !doNotHide; }
    /// Whether its presses are mirrored in a shared room: it has a unique name, is no door, walks nobody to a place
    /// and is no part of a doll.
    bool IsShareable() const;
    /// Whether its state is kept equal in a shared room by its unique name: it is no door and no part of an item, whose
    /// hotspots go with the item's twin.
    bool IsMirrored() const;
    void SetLocationIcon();
    /// Unlocks the building that it belongs to.
    void bought();
    /// Whether the inbox holds a parcel from the post office.
    static bool IsParcelWaiting();

    std::optional<objectData> GetSaveData(int variant) override;
    void SetSaveData(const objectData& data, int variant, bool fromLimbo) override;
    void Reset() override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void End() override;
    void Validate(ContentReport& report) override;

private:
    // state.cpp
    void ReceivePostOfficeBox();
    void Show(const Asset<Sprite>& sprite);
    void SetActiveState(bool active);
    bool IsAtStop() const { return swapIndex % autoSwapStopAtEvery == autoSwapStopAtEvery - 1; }
    void StepSprite();
    void ShowLastState();
    bool IsDoor() const { return teleportToRoomPosition || !sceneToLoad.empty(); }
    bool IsBuildingDoor() const { return sceneType == SceneType::DOLLHOUSE || sceneType == SceneType::STORE; }

    // frame.cpp
    void UpdateInPlay(const std::vector<TouchData>& touches);
    void JumpCamera();
    void GrowWithZoom();
    void FollowAdTimer();
    void FollowHold(const TouchData& touch);
    void CarryThrough(const TouchData& touch);
    void AutoSwap();
    void ShowThreeStates(const std::vector<TouchData>& touches);
    void Pulse();
    void FollowTap(const TouchData& touch);
    void GlowAtNight();
    void ReshapeCollider();
    bool HasMarks() const { return arrowObject || lockObject || priceTag; }
    /// Hides the arrow, the padlock or the price tag above each door while any of it lies under a button of the
    /// interface, which would take the tap that it invites.
    static void KeepMarksClearOfButtons(std::span<const Ref<ActionIcon>> doors);

    // press.cpp
    /// These two answer whether a scene change was asked for.
    bool Act(Vec3 point);
    bool GoToDestination();
    /// Tells the machines that hear this hotspot, and answers whether one took the press for itself alone.
    bool TellListeners();
    void Toggle();
    void EnterRoom();
    void AskForScene();
    void SwapLooks();
    void Mirror();
    void Play(const Asset<Sound>& sound) const;

    Asset<Sound> clickSound;
    Asset<Sound> actionSound;  ///< Back to idle.
    Asset<Sound> nearbySound;
    Asset<Sound> openSound;
    Asset<Sound> closeSound;
    std::vector<Asset<Sound>> playRandom;

    Ref<Collider> linkedCollider;  ///< Off while `ColliderSwitch` is set.
    bool ColliderSwitch = false;
    bool scaleCollider = false;  ///< The polygon's first two corners are the min ones while active, else the max ones.
    Vec2 minEndpointA_xy, minEndpointB_xy, maxEndpointA_xy, maxEndpointB_xy;

    Ref<Object> postBox;
    Ref<SpriteRenderer> displayObject;
    std::vector<Asset<Sprite>> displayObjectSprites;  ///< Without and with a parcel.

    std::vector<Ref<ParticleEmitter>> particleEmitters;
    std::vector<Ref<ParticleEmitter>> leafEmitters;

    Ref<SpriteRenderer> picture;
    Vec3 locScale;
    Color savedColor;
    bool bJumpToTarget = false;
    bool adShown = false;
    int64_t marksJudgedIn = -1;  ///< The frame.

    // Seconds
    float autoSwapCurrentTime = 0;
    float holdTimer = 0;
    float activityTimer = 0;
    float showAdTimer = 0;
    float particleDelay = 0;
    float particleEmitRate = 0;
    float multiOnPressDelay = 0.5f;
    float multiOnPressDelayTimer = 0;
};

}  // namespace roam
