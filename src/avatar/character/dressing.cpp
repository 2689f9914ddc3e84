// What a character wears: its lists, and every way of choosing from them.

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/saved_look.h"
#include "core/catalogue/catalogue.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"

namespace roam {
namespace {

using enum CharacterPart;

constexpr float kDeepestView = 500;

// Hair types are left out, so PartOfItem answers nothing for them and SelectPart searches all the
// lists.
constexpr std::pair<std::string_view, CharacterPart> kPartByItemType[] = {
    {"clothing", CLOTHING}, {"doll_clothing", CLOTHING}, {"hat", HAT},           {"doll_hat", HAT}, {"shoe", SHOE},
    {"doll_shoes", SHOE},   {"eyeglasses", ACCESSORY},   {"accessory", NECKLACE}};

std::optional<CharacterPart> PartOfItem(const ItemDescriptor& item) {
    for (const auto& [type, part] : kPartByItemType) {
        if (item.type == type) return part;
    }
    return std::nullopt;
}

int PositionOf(const ItemList& list, std::string_view itemID) {
    const auto found = std::ranges::find(list, itemID, &ItemDescriptor::itemID);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Steps with wrapping, and brings a position from outside the list back into it. With a count of
// 3, forward takes 2 to 0 and -1 to 0; back takes 0 to 2 and 7 to 2.
int Stepped(int position, int count, bool back) {
    if (back) return position > 0 && position <= count ? position - 1 : count - 1;
    return position + 1 < count ? position + 1 : 0;
}

bool IsHairColor(int index) { return HasIndex(CustomizationMatrix::Instance()->refHairColors_Common, index); }

}  // namespace

// Does its work once. Until the catalogue has items it changes nothing, so callers may repeat it,
// and bInitialized tells them whether it went through.
void CharacterRenderer::Initialize() {
    const auto catalogue = LocalItemData::Instance();
    if (bInitialized || !catalogue || catalogue->items.empty()) return;
    FillCharacterPartsList();
    ImportInventory();
    // A depth of its own settles which of two characters with one sorting order is in front.
    frontView->SetPosition(frontView->Position().WithZ(Random::Real(0, kDeepestView)));
    // A doll is built later by SetDoll, once it is known which doll it is.
    if (!isDoll) GenerateSkin();
    bInitialized = true;
}

// Both skeletons add to the same lists, and the side one may be missing. A catalogue doll skips
// the saved look, which belongs to the user.
void CharacterRenderer::FillCharacterPartsList() {
    BeginPartLists(View::Front);
    for (const View view : kViews) {
        if (!SkeletonOf(view)) continue;
        ListSkins(view, {"HAIR", "HAL"});
        BuildSlotTables(view);
    }
    if (!IsCatalogueDoll()) SelectSavedLook();
}

void CharacterRenderer::ImportInventory() {
    const ItemList offered = LocalItemData::Instance()->GetItems(0, 0, ItemDescriptor::Gender::BOTH);
    // Replaces the list and moves the position along with the chosen item: if that was at 4 and
    // now stands at 2, the position becomes 2. An item that is no longer offered leaves the number
    // unchanged, so readers of the position check it with HasIndex.
    const auto refill = [&](ItemList& list, int& position, std::string_view type, std::string_view dollType) {
        const std::string chosen = HasIndex(list, position) ? list[position]->itemID : "";
        list = offered;
        std::erase_if(list, [&](const ItemDescriptor* item) { return item->type != type && item->type != dollType; });
        if (const int found = PositionOf(list, chosen); found >= 0) position = found;
    };
    refill(inventoryClothing, clothingIndex, "clothing", "doll_clothing");
    refill(inventoryHair, hairIndex, "hair", "doll_hair");
    refill(inventoryShoes, shoesIndex, "shoe", "doll_shoes");
}

const ItemDescriptor* CharacterRenderer::GetHair() const {
    return HasIndex(inventoryHair, hairIndex) ? inventoryHair[hairIndex] : nullptr;
}

// A hair set by ID goes before the one at the wardrobe's position. Empty when there is neither.
std::string CharacterRenderer::GetHairItemID() const {
    return hairItemID.empty() && GetHair() ? GetHair()->itemID : hairItemID;
}

// Stops at the first part that lists the skin, going from the last part to the first. True means
// that the skin is worn afterwards, also when it already was; false means that it was toggled off
// or not found. Nothing is rebuilt here, so the caller follows with GenerateSkin.
bool CharacterRenderer::SelectPart(std::string_view skinName, std::optional<CharacterPart> part, bool allowToggle) {
    for (const CharacterPart candidate : kPartsLastToFirst) {
        if (currentPart.empty() || (part && candidate != *part)) continue;
        const int index = IndexOf(ListOf(candidate), skinName);
        if (index < 0) continue;
        if (index != IndexOfPart(candidate)) {
            NoteSelection(candidate, skinName);
            IndexOfPart(candidate) = index;
            return true;
        }
        if (allowToggle) Choose(candidate, kNothingWorn);
        return !allowToggle;
    }
    Log::Debug("Not found: ", skinName);
    return false;
}

// Records which parts differ from the doll's own, as CopyDoll carries hair and hat over by these
// flags. Hair counts as replaced when its item names no doll or when it has no item. The player's
// doll keeps no such record.
void CharacterRenderer::NoteSelection(CharacterPart part, std::string_view skinName) {
    if (currentDollID == kPlayerDollID) return;
    if (part == HAT) dollHatReplaced = true;
    if (part != HAIR) return;
    const ItemDescriptor* item = LocalItemData::Instance()->GetItemDescruptorByAnimSkin(skinName);
    dollHairReplaced = !item || item->dollID.empty();
}

// Returns the ID of the item that was worn in that part, which must be read before SelectPart
// replaces it. The answer is empty for an unknown item, for a type without a part such as hair,
// and when the worn skin has no item.
std::string CharacterRenderer::SelectItem(std::string_view itemID) {
    const auto catalogue = LocalItemData::Instance();
    const ItemDescriptor* item = catalogue->GetItemDescriptor(itemID);
    if (!item) return "";
    const std::optional<CharacterPart> part = PartOfItem(*item);
    const ItemDescriptor* worn = part ? catalogue->GetItemDescruptorByAnimSkin(GetPart(*part)) : nullptr;
    SelectPart(item->animationSkin, part);
    return worn ? worn->itemID : "";
}

// Another player's part arrives as text that may carry a colour with the skin. A missing colour
// counts as 0. One out of range becomes skin colour 0 or kNoHairColor, so the colour tables are
// not read past their ends.
void CharacterRenderer::SetCustomization(CharacterPart part, std::string_view item) {
    if (!isOtherCharacter) return Choose(part, item);
    const SavedPart saved = SavedPart::Parse(part, item);
    const int color = saved.color.value_or(0);
    if (part == BODY) skinColor = color >= 0 && color < CustomizationMatrix::kSkinColors ? color : 0;
    if (part == HAIR) otherHairColor = IsHairColor(color) ? color : CustomizationMatrix::kNoHairColor;
    Choose(part, saved.skin);
}

// With an unknown ID only hairItemID changes, and the hair on the head stays. The matrix holds the
// user's choice, so a catalogue doll's hair is not written to it.
void CharacterRenderer::SetHair(std::string_view itemID) {
    hairItemID = itemID;
    const ItemDescriptor* item = LocalItemData::Instance()->GetItemDescriptor(hairItemID);
    if (!item) return;
    if (const int position = IndexOf(inventoryHair, item); position >= 0) hairIndex = position;
    SelectPart(item->animationSkin);
    if (!IsCatalogueDoll()) CustomizationMatrix::Instance()->SetHair(hairItemID);
}

void CharacterRenderer::SetClothing(std::string_view itemID) {
    SelectFromWardrobe(inventoryClothing, clothingIndex, itemID);
}

void CharacterRenderer::SetShoes(std::string_view itemID) { SelectFromWardrobe(inventoryShoes, shoesIndex, itemID); }

// An ID that the wardrobe lacks leaves both the position and the worn skin as they were.
void CharacterRenderer::SelectFromWardrobe(const ItemList& list, int& position, std::string_view itemID) {
    const int found = PositionOf(list, itemID);
    if (found < 0) return;
    position = found;
    SelectPart(list[position]->animationSkin);
}

void CharacterRenderer::CycleHair(bool back, bool noincrement) {
    if (inventoryHair.empty()) return CyclePartList(HAIR, back);
    CycleWardrobe(inventoryHair, hairIndex, back, noincrement);
}

void CharacterRenderer::CycleClothing(bool back, bool noincrement) {
    if (inventoryClothing.empty()) return CyclePartList(CLOTHING, back);
    CycleWardrobe(inventoryClothing, clothingIndex, back, noincrement);
}

// Unlike hair and clothing there is no fallback to the part list: with an empty wardrobe nothing
// happens.
void CharacterRenderer::CycleShoes(bool back, bool noincrement) {
    CycleWardrobe(inventoryShoes, shoesIndex, back, noincrement);
}

void CharacterRenderer::CycleWardrobe(const ItemList& list, int& position, bool back, bool noincrement) {
    using Gender = ItemDescriptor::Gender;
    const Gender wearer = CustomizationMatrix::Instance()->IsGirl() ? Gender::GIRL : Gender::BOY;
    // Tries each entry at most once, so a wardrobe with nothing for this gender ends the loop
    // without a change.
    for (int step = 0; step < Count(list); ++step) {
        // With noincrement the first try is the current entry, which stays if it suits the wearer.
        // At position 1 of 3, an unsuitable entry leads on to 2 and then 0.
        if (step > 0 || !noincrement || !HasIndex(list, position)) position = Stepped(position, Count(list), back);
        if (!list[position]->Suits(wearer)) continue;
        SelectPart(list[position]->animationSkin);
        return;
    }
}

void CharacterRenderer::CyclePartList(CharacterPart part, bool back) {
    // Before the lists are built there is no position to step.
    if (!currentPart.empty()) IndexOfPart(part) = Stepped(IndexOfPart(part), Count(ListOf(part)), back);
}

void CharacterRenderer::ResetToPlayer() {
    isDoll = false;
    SelectSavedLook();
}

void CharacterRenderer::SaveCharacter() {
    WriteSavedLook();
    CustomizationMatrix::Instance()->IdentifyCharacterProperties();
}

// Kept in memory for RecallState. Skin colour and the replaced flags are not part of it.
void CharacterRenderer::SaveState() {
    savedPart = currentPart;
    savedHairItemID = hairItemID;
    savedOverrideHairColor = overrideHairColor;
}

void CharacterRenderer::RecallState() {
    // The lengths can differ when the state was saved before the lists were built. An empty
    // savedPart then changes no part, while the hair's ID and colour are still restored.
    std::copy_n(savedPart.begin(), std::min(savedPart.size(), currentPart.size()), currentPart.begin());
    hairItemID = savedHairItemID;
    overrideHairColor = savedOverrideHairColor;
}

void CharacterRenderer::SetDoll(std::string_view dollID) {
    SetBaby(false);
    currentDollID = std::string(dollID);
    const auto catalogue = LocalItemData::Instance();
    // The ID is already stored, so InitializeWhenReady can dress a doll that was named too early.
    if (!catalogue || currentPart.empty()) return;

    for (const ItemDescriptor* item : catalogue->items) {
        // Faces are left to SelectDollFace, which picks one; going through them here would put on
        // one after another.
        if (item->dollID.empty() || item->dollID != currentDollID || item->type == "doll_face") continue;
        SelectPart(item->animationSkin);
        // These follow SelectPart because NoteSelection may have set the flags during it. The
        // doll's own hat counts as replaced so that CopyDoll passes it on, while its own hair does
        // not, as SetDoll on the copy brings that anyway.
        if (item->type == "doll_hat") dollHatReplaced = true;
        if (item->type == "doll_hair") dollHairReplaced = false;
    }
    SelectDollFace(false);
    if (const DollTierDescriptor* tier = catalogue->GetDollTierDescriptor(currentDollID)) skinColor = tier->skin;
    // Comes after the doll's items, so that the saved look has the last word.
    if (currentDollID == kPlayerDollID) ResetToPlayer();
    GenerateSkin();
}

void CharacterRenderer::CopyDoll(Ref<Object> copy, bool isMulti) {
    const CharacterRenderer& source = *copy->Find<CharacterRenderer>();
    // Copying from itself would take off the very parts that are read further down.
    if (&source == this) return;
    Log::Debug("COPY ", source.currentDollID, source.dollHairReplaced ? " True" : " False");
    Initialize();
    // Set before SetDoll, which clears it again when the source is the player's doll.
    isDoll = true;
    SetDoll(source.currentDollID);

    // Clears what the doll's own outfit put on, so that only what the source wears now comes back.
    TakeOffOptionalParts();
    for (const CharacterPart part : {CLOTHING, SHOE, ACCESSORY, NECKLACE}) SelectPart(source.GetPart(part), part);
    if (source.dollHairReplaced) SelectPart(source.GetPart(HAIR), HAIR);
    if (source.dollHatReplaced) SelectPart(source.GetPart(HAT), HAT);
    hairItemID = source.GetHairItemID();
    overrideHairColor = source.overrideHairColor;
    currentEmotion = source.currentEmotion;

    SetScaling(DollScale(AgeGroupOf(source.currentDollID)));
    if (!isMulti) {
        // A single preview keeps `scaling` for the fitting of its head but stands at unit scale
        // itself. Being marked as UI, it is also left out of the scene's tint.
        object->SetLocalScale(kUnitScale);
        isUiRender = true;
    }
    GenerateSkin();
}

// Takes a look as list positions, which fit only if the sender's lists have the same order as the
// ones here. A position outside its list becomes 0: with 12 skins, 15 turns into 0. If fewer parts
// are given, the rest keep what they have after the clearing above the loop.
void CharacterRenderer::SetMultiState(const std::vector<int>& part, std::string_view hairID, int hairColor,
                                      bool hairReplaced) {
    Initialize();
    if (currentPart.empty()) return;
    TakeOffOptionalParts();
    IndexOfPart(CLOTHING) = 0;
    const int given = std::min(Count(part), kPartCount);
    for (int i = 0; i < given; ++i) currentPart[i] = HasIndex(characterPartList[i], part[i]) ? part[i] : 0;
    savedPart.assign(currentPart.begin(), currentPart.begin() + given);

    // An ID missing from the catalogue is dropped, and a hair colour outside the table becomes -1,
    // the value that Reset uses to lift the override.
    hairItemID = LocalItemData::Instance()->GetItemDescriptor(hairID) ? std::string(hairID) : "";
    overrideHairColor = IsHairColor(hairColor) ? hairColor : -1;
    dollHairReplaced = hairReplaced;
    dollHatReplaced = true;
    GenerateSkin();
}

void CharacterRenderer::Reset() {
    // Lifted first, because SetDoll ends in the rebuild that would still use it.
    overrideHairColor = -1;
    SetDoll(currentDollID);
}

}  // namespace roam
