#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/registered.h"
#include "platform/scene/ref.h"

namespace roam {

class ActionIcon;
class Component;
class Image;
class Object;
class RedDot;
class Slider;
struct ItemDescriptor;
enum class TutorialState;
enum class TreehouseTutorialState;

/// What the rest of the game reads of a scene's HUD and tells it: the kind of scene, the doll being dressed, the zoom,
/// the modes, and the parts that others reach for. The HUD (`main_ui`, app/hud.h) is one; a file that needs no more
/// of it includes this header only, so that a change to the HUD's handlers and parts does not rebuild it, and code
/// below the HUD's folder reaches it without depending on it.
/// `Current()` is the present scene's HUD: null where the scene has none, or once the one that registered is destroyed.
class HudState : public Registered<HudState> {
public:
    /// The bools of its animator.
    virtual void SetFlag(std::string_view name, bool value) = 0;
    virtual bool Flag(std::string_view name) const = 0;
    /// False when the game is offline, which the HUD's network popup then tells the player.
    virtual bool RequireConnection() = 0;
    /// False when it was not shown: there is no popup, or no guest to show it to.
    virtual bool ShowRegistrationPopup() = 0;
    /// These two do nothing unless that step is the current one.
    virtual void CompleteTutorialState(TutorialState state) = 0;
    virtual void CompleteTreehouseTutorialState(TreehouseTutorialState state) = 0;
    virtual void ShowWelcome() = 0;
    /// `index` is a kind of need, or -1 for that of the target doll.
    virtual void ShowNeedsPopup(int index) = 0;
    virtual void CloseRegistrationPopup() = 0;
    /// The wardrobe panel is open.
    virtual bool IsInventoryShown() const = 0;
    /// For a double tap on a doll.
    virtual void OpenWardrobeFor(Ref<Object> doll) = 0;
    /// To try on what was just won.
    virtual void OpenWardrobeOn(const std::vector<const ItemDescriptor*>& won) = 0;
    virtual void CloseWardrobe() = 0;
    /// The button that adds a doll is for the player's own dolls.
    virtual void SetDollButtonInMulti(bool isMine) = 0;
    /// Lets whatever the player holds fall to the ground.
    virtual void ForceItemDropToGround() = 0;
    /// Offers to unlock the building behind a locked door; false when the offer is open already.
    virtual bool ShowBuildingUnlock(Ref<ActionIcon> building) = 0;
    /// Build mode's: it ends, as its close button would, for what opens over the scene; and a tap on a decoration
    /// slot's marker opens the decoration picker on that slot.
    virtual void StopBuildMode() = 0;
    virtual void OpenDecorationSlot(Ref<RedDot> slot) = 0;
    /// What a door asks before it leaves the scene: whether to give up the town's mission, or to stop recording.
    virtual void AskToLeaveMission() = 0;
    virtual void AskToStopRecording() = 0;

    struct BoolStates {
        std::string key;
        bool value = false;
    };
    /// The entries of `popupStates`.
    static constexpr int kDailyGiftDone = 0;
    static constexpr int kNeedsIntroDone = 1;
    static constexpr int kRegistrationDone = 2;

    /// Camera sizes: outdoors the slider runs from the closest over the range.
    static constexpr float kClosestZoom = 6;
    static constexpr float kZoomRange = 18;
    static constexpr float kIndoorZoom = 7.65f;

    // The kind of scene
    bool isStartup = false;
    bool isDollHouse = false;
    bool isMyHouse = false;
    bool isMinigame = false;

    // What the rest of the game reads and writes
    Ref<Object> targetDoll;  ///< The doll that the wardrobe dresses.
    float zoomFactor = 8;    ///< The camera's size.
    bool bBuildMode = false;
    bool redDotClick = false;  ///< A decoration slot has taken this frame's tap.
    bool bMissionMode = false;
    bool bMissionResults = false;
    bool bMissionAvailable = false;
    bool isRecording = false;
    bool isLetterArriving = false;  ///< The mail's delivery runs, and the streets are closed meanwhile.
    bool isIntroPlaying = false;
    bool isTutorialVisible = false;
    float tutorialDelay = 0;  ///< Seconds to the next hint.
    bool newItemInInventory = false;
    bool newItemInBuildmode = false;
    bool newTownItemInBuild = false;
    std::string watchSource;  ///< Where the pending unlock was offered.
    std::string buildinID;    ///< What it unlocks: an item, a doll or a building's scene.
    /// How far the chain of popups at the start of a scene has come.
    std::array<BoolStates, 3> popupStates{{{"daily_gift"}, {"needs"}, {"registration"}}};

    // Its parts that others reach for
    Ref<Slider> zoomSlider;
    Ref<Object> addDollButton;
    Ref<Image> needsButton;
    Ref<Object> heartCounter;
    Ref<Object> coinCounter;
    Ref<Object> friendsPassBtn;
    Ref<Object> inventoryPlace;     ///< The parent of the wardrobe panel.
    Ref<Object> inventoryextPanel;  ///< The wardrobe panel, made after the scene has loaded.
    Ref<Object> storePanel;
    Ref<Object> popupWelcome;
    Ref<Object> popupWatch;
    Ref<Object> popupWatchHearts;
    Ref<Object> buildingUnlock;
    Ref<Object> needsPopup;
    Ref<Object> adLoadingScreen;
    Ref<Object> introObject;  ///< The town's intro, with the int "step_index" and the triggers "reset" and "step".

protected:
    ~HudState() = default;
};

// What a popup does to the HUD behind it; nothing in a scene without one.

/// The HUD animator's "hide".
void HideHud(bool hidden);
/// The HUD animator's "hide" and "reminder".
void HideHudAndReminder(bool hidden);

}  // namespace roam
