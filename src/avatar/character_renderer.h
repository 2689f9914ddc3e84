#pragma once

#include "avatar/character_look.h"
#include "backend/worn_look.h"
#include "core/catalogue/records.h"

namespace roam {

class Animator;

/// A doll, or a preview of one: its look, its blinking and its poses.
/// Changes of the look show after `GenerateSkin`; the operations that call it themselves say "Rebuilds".
class CharacterRenderer : public CharacterLook, public WornLook {
public:
    CharacterRenderer() { dollHatReplaced = true; }
    static void Describe(Type<CharacterRenderer>& type);

    Ref<Object> baby;           ///< Shown in place of the front view by SetBaby. Optional.
    std::string currentDollID;  ///< kPlayerDollID is the user's own look.
    float scaling = 1;

    bool hasToGenerate = false;  ///< Every rebuild draws a random look,
    bool isGirl = false;         ///< of this gender.
    bool isBaby = false;
    bool isNPC = false;
    bool isOtherCharacter = false;  ///< It shows another user's look.
    bool isUiRender = false;        ///< A preview, which the scene does not tint.
    /// A doll of the scene, which a finger picks up: the scene tints it. Its item says so as it is built.
    bool isSceneDoll = false;
    bool inStore = false;
    bool locked = false;
    bool hidden = false;
    bool bInitialized = false;

    bool bSleep = false;
    bool bSit = false;
    bool bSitSide = false;
    bool isSpecialAnimPlayed = false;
    bool frontSpecialAnim = false;

    /// What the Cycle operations step through, and where they stand.
    ItemList inventoryHair;
    ItemList inventoryClothing;
    ItemList inventoryShoes;
    int hairIndex = 0;
    int clothingIndex = 0;
    int shoesIndex = 0;

    // The lists

    /// Builds them, once, as soon as the catalogue has items.
    void Initialize();
    void FillCharacterPartsList();
    void ImportInventory();

    // Reading the look

    /// Null when the wardrobe has no hair.
    const ItemDescriptor* GetHair() const;
    std::string GetHairItemID() const;
    bool IsKid() const { return AgeGroupOf(currentDollID) == AgeGroup::Kid; }
    bool IsTeen() const { return AgeGroupOf(currentDollID) == AgeGroup::Teen; }
    bool IsAdult() const { return AgeGroupOf(currentDollID) == AgeGroup::Adult; }

    // Changing the look

    /// Puts a skin on, in that part or in whichever lists it, and answers whether it is now worn. With `allowToggle`,
    /// one that is worn already comes off.
    bool SelectPart(std::string_view skinName, std::optional<CharacterPart> part = {}, bool allowToggle = false);
    /// Puts an item on, and gives the id of the one that came off, or "".
    std::string SelectItem(std::string_view itemID);
    /// Chooses a skin by its name. For `isOtherCharacter` (set it first), by the string that the other user saved.
    void SetCustomization(CharacterPart part, std::string_view item);
    void SetHair(std::string_view itemID);
    void SetClothing(std::string_view itemID);
    void SetShoes(std::string_view itemID);
    void CycleHair(bool back, bool noincrement = false);
    void CycleClothing(bool back, bool noincrement = false);
    void CycleShoes(bool back, bool noincrement = false);
    /// Becomes the user's saved look.
    void ResetToPlayer();
    /// Makes this the user's saved look.
    void SaveCharacter();
    /// These bracket a try-on.
    void SaveState();
    void RecallState();

    /// Dresses as that doll of the catalogue. Rebuilds.
    void SetDoll(std::string_view dollID);
    /// Takes another doll's look; unless `isMulti`, as a preview of it. Rebuilds.
    void CopyDoll(Ref<Object> copy, bool isMulti);
    /// Takes a look that another player sent, whatever nonsense it holds. Rebuilds.
    void SetMultiState(const std::vector<int>& part, std::string_view hairID, int hairColor, bool hairReplaced);
    /// Back to the doll's own clothes and hair. Rebuilds.
    void Reset();
    /// Rebuilds.
    void SetEmotion(int emotion);

    void GenerateSkin();
    void Refresh() { GenerateSkin(); }

    // Poses. A special animation blocks sitting and sleeping until it is stopped.

    void Sit(bool sit, bool side);
    /// With `bForced` the eyes close at once.
    void Sleep(bool sleep, bool bForced);
    /// While asleep, lies on its back along what it sleeps on, with its head to the side of `facing` (1 or -1).
    void LieDown(float facing);
    /// A `timeOut` of 0 seconds is none.
    void PlaySpecialAnim(std::string_view anim, bool bFront, bool bLoop, float timeOut = 0);
    void StopSpecialAnim();

    void SetScaling(float scale);
    void SetBaby(bool bBaby);
    void Hide(bool bHide) { hidden = bHide; }
    bool IsHidden() const { return hidden; }
    /// A preview's camera. Turning it on rebuilds.
    void TurnOn();
    void TurnOff();
    /// From now on each rebuild shows the view that the pose calls for, as it does for a doll.
    void SetAutoControlMeshRenderer() { bAutoControlMeshRenderer = true; }

    std::string WornDollID() const override { return currentDollID; }
    std::string WornPart(CharacterPart part) const override { return GetPart(part); }

    void Wake() override;
    void Start() override;
    void Update() override;

private:
    bool IsCatalogueDoll() const { return isDoll && currentDollID != kPlayerDollID; }
    bool ShowsUsersLook() const { return !IsCatalogueDoll() && !isOtherCharacter; }
    void NoteSelection(CharacterPart part, std::string_view skinName);
    void SelectFromWardrobe(const ItemList& list, int& position, std::string_view itemID);
    void CycleWardrobe(const ItemList& list, int& position, bool back, bool noincrement);
    void CyclePartList(CharacterPart part, bool back);

    void SelectDollFace(bool eyesClosed);
    void DrawRandomOutfit();
    void SetSlotColors(View view);
    std::optional<int> HairColorIndex() const;
    void SetViewColor(View view);

    View ViewOfPose() const;
    void ShowView(View view);
    void Rest(View view);
    void Play(View view, std::string_view animation, bool loop = false);
    void FollowSceneTint();
    void FollowPose();
    void InitializeWhenReady();
    void Blink();
    void MirrorBlink(Ref<Object> character);
    void UpdateCoords(View view);

    std::vector<int> savedPart;
    std::string savedHairItemID;
    int savedOverrideHairColor = 0;
    int otherHairColor = 0;  ///< Of `isOtherCharacter`.
    bool bAutoControlMeshRenderer = false;
    float eyeCloseTimer = 0;
    float specialAnimTimeOut = 0;
    Ref<Animator> animator;
};

}  // namespace roam
