#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace roam {

class Button;
class IceeMainCup;
class Sprite;

namespace icee {
/// The shelf's ten places, one cup or lid each.
constexpr int kShelfPlaces = 10;
/// The shelf's place after a swipe: to the right it shows the one before, to the left the one after, never past an end.
int ShelfAfterSwipe(int place, bool toTheRight);
}  // namespace icee

/// The drink maker "icee_maker", one step after another: a cup and a lid from the shelf, a decal, a straw and a topper,
/// then at the machine the lid swiped open, a flavour, a scoop of ice, the lid swiped shut, the mixer, the pour, and at
/// last the drink, sipped while a finger holds the cup. No score and no way to fail; alone only.
class IceeGame : public Singleton<IceeGame>, public Minigame {
public:
    static void Describe(Type<IceeGame>& type);

    enum class gameState {
        START,
        CUP_SELECT,
        LID_SELECT,
        ITEMS,
        MACHINE_START,
        SELECT_FLAVOR,
        ICE,
        CLOSE_LID,
        MIXING,
        POUR,
        MACHINE_EXIT,
        DRINK,
        END_POPUP
    };

    void SeatsReady(MinigameStartPopup& lobby) override;

    void Wake() override;
    void Start() override;
    void Update() override;

    // Buttons.
    void ToggleMainPopup(int index);
    void ClickItem(int itemIndex);
    void Accept();
    void Reset();
    void InGameExitPopup();

    /// The cup on its holder.
    Ref<IceeMainCup> MainCup() const;

    gameState currentState = gameState::START;
    bool bNextState = false;
    float timer = 0;
    Ref<Object> cups;
    Ref<Object> lids;
    Ref<Object> mainCupHolder;
    Ref<Object> mainLidHolder;
    Ref<Object> mainDecal;
    Ref<Object> mainStraw;
    Ref<Object> mainTopper;
    std::vector<Asset<Sprite>> decals;
    std::vector<Asset<Sprite>> straws;
    std::vector<Asset<Sprite>> toppers;
    Ref<Object> machine;
    Ref<Object> mixer;
    std::vector<Asset<Sprite>> mixerSprites;
    Ref<Object> flavorBag;
    Ref<Object> machineDisplay;
    std::vector<Asset<Sprite>> flavorDisplay;
    Ref<Object> iceSpoon;
    Ref<Object> uiItems;
    Ref<Object> uiAccept;
    Ref<Object> uiFlavor;
    std::vector<Ref<Object>> itemPopups;
    std::vector<Ref<Object>> itemButtons;
    std::vector<Ref<Button>> decalButtons;
    std::vector<Ref<Button>> strawButtons;
    std::vector<Ref<Button>> topperButtons;
    std::vector<Ref<Button>> flavorButtons;
    int type = 0;
    int unlockedDecals = 0;
    int unlockedStraws = 0;
    int unlockedToppers = 0;
    int unlockedFlavors = 0;
    bool bItemsEntered = false;
    bool bScroll = false;
    bool bSlowScroll = false;
    Ref<Object> itemSelected;
    Vec3 scrollPoint;
    int cupInCenter = 0;
    Vec2 tapPos;
    float scrollSpeed = 6;
    bool onLid = false;
    bool bIce = false;
    bool bCupToPour = false;
    Ref<Object> fader;
    int selectedFlavor = 0;
    int selectedStraw = -1;  ///< None chosen yet.

private:
    void RunStep(float delta);
    void ScrollSelect(const Ref<Object>& shelf, const Ref<Object>& target, float delta);
    void ShelfInput(const Ref<Object>& shelf);
    void Lid();
    void Ice();
    void ChooseFlavor(int index);
    void UnlockChoices(const std::vector<Ref<Button>>& buttons, int unlocked);

    bool pressed = false;  ///< A press began in this step, so its release counts.
    bool displayShown = false;
};

}  // namespace roam
