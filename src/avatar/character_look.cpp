/*
 * Sorts the skins of several skeleton files into one list per part, remembers a position in each
 * list, and composes the chosen skins into a single skin for the front or side skeleton.
 * BeginPartLists has to run before ListSkins, and Choose does nothing until the lists exist.
 * Choosing only moves positions; the look changes when Dress finds the skins by name and copies
 * their attachments. Dress relies on slot tables shared by all characters, which BuildSlotTables
 * must have filled for that view, or the attachments are left out.
 */
#include "avatar/character_look.h"

#include <unordered_set>

#include "avatar/customization_matrix.h"
#include "avatar/saved_look.h"
#include "avatar/skin_slots.h"
#include "avatar/tex_load_client.h"
#include "avatar/tex_load_manager.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"

namespace roam {
namespace {

using enum CharacterPart;

constexpr float kBlinkSeconds = 0.15f;
// Marks a slot name that a further file has and the main skeleton lacks.
constexpr int kNoSlot = -1;
constexpr float kShortestStare = 1.5f;
constexpr float kLongestStare = 7.5f;
/// A robe that reaches the floor.
constexpr std::string_view kCostumeOverShoes = "BLUE WIZARD";

/// The first word that a file's name holds decides.
constexpr std::pair<std::string_view, CharacterPart> kPartByFileWord[] = {
    {"Clothes", CLOTHING}, {"Costumes", CLOTHING},    {"Hats", HAT},          {"Hair", HAIR}, {"Faces", FACE},
    {"Shoes", SHOE},       {"Eyeglasses", ACCESSORY}, {"Necklaces", NECKLACE}};

// The table's order matters: a file name with both "Hats" and "Hair" gives HAT. The marks count
// only for a "Dolls" file that holds none of the table's words. Any other file gives nothing, and
// ListSkins leaves its skins out.
std::optional<CharacterPart> PartOfSkin(std::string_view file, std::string_view skin,
                                        std::initializer_list<std::string_view> hairMarks) {
    for (const auto& [word, part] : kPartByFileWord) {
        if (Contains(file, word)) return part;
    }
    if (!Contains(file, "Dolls")) return std::nullopt;
    return std::ranges::any_of(hairMarks, [&](std::string_view mark) { return Contains(skin, mark); }) ? HAIR : FACE;
}

/// What the id of a doll's face item holds.
std::string_view FaceWord(int emotion) {
    using enum CustomizationMatrix::Emotion;
    // Expects an open-eyed emotion. A blinking one such as SMILE_BLINK has no case and would give
    // "Normal", which is why CharacterRenderer::SetEmotion rounds first.
    switch (static_cast<CustomizationMatrix::Emotion>(emotion)) {
        case SMILE: return "Smile";
        case LAUGH: return "Laugh";
        case CRY: return "Sad";
        case SURPRISE: return "Surprise";
        case ANGRY: return "Angry";
        default: return "Normal";
    }
}

}  // namespace

void CharacterLook::Describe(Type<CharacterLook>& type) {
    type.Field("frontView", &CharacterLook::frontView).Required();
    type.Field("sideView", &CharacterLook::sideView);
    type.Field("additionalFrontData", &CharacterLook::additionalFrontData);
    type.Field("additionalSideData", &CharacterLook::additionalSideData);
    type.Field("isDoll", &CharacterLook::isDoll);
    type.Field("skinColor", &CharacterLook::skinColor).InspectOnly();
    type.Field("hairItemID", &CharacterLook::hairItemID).InspectOnly();
    type.Field("overrideHairColor", &CharacterLook::overrideHairColor).InspectOnly();
    type.Field("currentEmotion", &CharacterLook::currentEmotion).InspectOnly();
    type.Field("bBlink", &CharacterLook::bBlink).InspectOnly();
    // This and the properties below are worked out from the chosen positions at each read, so they
    // store nothing and read "" until the lists are built.
    type.Property(
        "hair", +[](CharacterLook& look) { return look.GetPart(HAIR); });
    type.Property(
        "clothing", +[](CharacterLook& look) { return look.GetPart(CLOTHING); });
    type.Property(
        "shoes", +[](CharacterLook& look) { return look.GetPart(SHOE); });
    type.Property(
        "hat", +[](CharacterLook& look) { return look.GetPart(HAT); });
    type.Property(
        "glasses", +[](CharacterLook& look) { return look.GetPart(ACCESSORY); });
    type.Property(
        "necklace", +[](CharacterLook& look) { return look.GetPart(NECKLACE); });
}

std::string CharacterLook::GetPart(CharacterPart part) const {
    const int number = PartNumber(part);
    // The first test also keeps ListOf from throwing while the lists are unbuilt. The second
    // covers positions that came from elsewhere, such as another player's look, and lie past the
    // end of the list.
    if (!HasIndex(currentPart, number) || !HasIndex(ListOf(part), currentPart[number])) return "";
    return ListOf(part)[currentPart[number]];
}

bool CharacterLook::IsEquipped(std::string_view skinName) const {
    // GetPart gives "" for a part without a choice, so an empty name would otherwise count as
    // worn.
    return !skinName.empty() &&
           std::ranges::any_of(kPartsLastToFirst, [&](CharacterPart part) { return GetPart(part) == skinName; });
}

Ref<Skeleton> CharacterLook::SkeletonOf(View view) const {
    const Ref<Object> holder = view == View::Front ? frontView : sideView;
    return holder ? holder->Find<Skeleton>() : nullptr;
}

Ref<Renderer> CharacterLook::RendererOf(View view) const {
    const Ref<Object> holder = view == View::Front ? frontView : sideView;
    return holder ? holder->Find<Renderer>() : nullptr;
}

Ref<TexLoadClient> CharacterLook::ManagedClientOf(View view) const {
    const Ref<Object> holder = view == View::Front ? frontView : sideView;
    return holder && TexLoadManager::Instance() ? holder->Find<TexLoadClient>() : nullptr;
}

const std::vector<Asset<SkeletonData>>& CharacterLook::FilesOf(View view) const {
    return view == View::Front ? additionalFrontData : additionalSideData;
}

// Sets every position back to 0, so choices have to be made afterwards. In an optional part's
// list, entry 0 is `kNothingWorn`; in the others it is the first skin listed. The view must have a
// skeleton, which is not checked here.
void CharacterLook::BeginPartLists(View bodies) {
    characterPartList.assign(kPartCount, {});
    currentPart.assign(kPartCount, 0);
    for (const CharacterPart part : kOptionalParts) characterPartList[PartNumber(part)].emplace_back(kNothingWorn);
    for (const Skin& skin : SkeletonOf(bodies)->Data()->skins) {
        if (Contains(skin.Name(), "BODY")) characterPartList[PartNumber(BODY)].push_back(skin.Name());
    }
}

void CharacterLook::ListSkins(View view, std::initializer_list<std::string_view> hairMarks) {
    // The two views name their skins alike, and a second entry would keep a worn skin from being found as worn.
    std::unordered_set<std::string> listed{"default"};
    // Seeding the set with what is already listed lets this run for one view after the other
    // without doubling names.
    for (const auto& list : characterPartList) listed.insert(list.begin(), list.end());

    for (const Asset<SkeletonData>& file : FilesOf(view)) {
        if (!file) continue;
        const std::string fileName = file.Name();
        for (const Skin& skin : file->skins) {
            // A name seen before is skipped, so the first file that holds a skin decides its part.
            if (!listed.insert(skin.Name()).second) continue;
            const std::optional<CharacterPart> part = PartOfSkin(fileName, skin.Name(), hairMarks);
            if (part) characterPartList[PartNumber(*part)].push_back(skin.Name());
        }
    }
}

void CharacterLook::BuildSlotTables(View view) const {
    bool& built = view == View::Front ? gin::isCharacterFrontCreated : gin::isCharacterSideCreated;
    // The flags and tables are global, one set for each view. The first character with a skeleton
    // fills them and later ones reuse its slot numbers, so their main skeletons must number the
    // slots alike. Without a skeleton the flag stays unset, and the next character can still fill
    // them.
    if (built || !SkeletonOf(view)) return;
    auto& table = view == View::Front ? gin::frontTable : gin::sideTable;
    auto& slotTable = view == View::Front ? gin::frontSlotTable : gin::sideSlotTable;
    const Rig& main = *SkeletonOf(view)->Data()->rig;
    // A slot's name is also that of its setup attachment.
    for (int i = 0; i < Count(main.slots); ++i) table[main.slots[i].name] = slotTable[main.slots[i].name] = i;
    for (const Asset<SkeletonData>& file : FilesOf(view)) {
        if (!file) continue;
        for (const Rig::Slot& slot : file->rig->slots) {
            const auto mainSlot = slotTable.find(slot.name);
            // An entry that exists already is kept, so the main skeleton's numbers win. With main
            // slots "head" 0 and "hair" 1, a further file's "hair" stays 1 and its "hat" becomes
            // -1.
            table.try_emplace(slot.name, mainSlot != slotTable.end() ? mainSlot->second : kNoSlot);
        }
    }
    built = true;
}

void CharacterLook::AddSkinEntries(const Skin& source, Skin& destination, bool bSideView) {
    const auto& table = bSideView ? gin::sideTable : gin::frontTable;
    for (const Skin::Entry& entry : source.Entries()) {
        // Finds the slot by the attachment's name, because a further file numbers its slots in its
        // own order. Only a miss in the side view is logged.
        const auto slot = table.find(entry.name);
        if (slot == table.end() || slot->second == kNoSlot) {
            if (bSideView) Log::Warn(entry.name, " not found in SideTable.");
            continue;
        }
        destination.Set({slot->second, entry.name, entry.attachment});
    }
}

void CharacterLook::Choose(CharacterPart part, std::string_view skinName) {
    if (currentPart.empty()) return;
    // An unknown name leaves the earlier choice in place. Callers count on this: a saved or
    // catalogue skin that is not listed changes nothing.
    if (const int index = IndexOf(ListOf(part), skinName); index >= 0) IndexOfPart(part) = index;
}

void CharacterLook::TakeOffOptionalParts() {
    // This works because BeginPartLists puts `kNothingWorn` into each optional part's list.
    for (const CharacterPart part : kOptionalParts) Choose(part, kNothingWorn);
}

void CharacterLook::SelectSavedLook() {
    for (const CharacterPart part : kPartsLastToFirst) Choose(part, SavedPart::Read(part).skin);
}

void CharacterLook::WriteSavedLook() const {
    const auto user = CustomizationMatrix::Instance();
    for (const CharacterPart part : kPartsLastToFirst) {
        // Only the skins come from this look; the body's and hair's colours are the shared
        // matrix's, which IdentifyCharacterProperties reads back. A part without a chosen skin is
        // not written, so its earlier saved value stays.
        SavedPart saved{GetPart(part), std::nullopt};
        if (part == BODY) saved.color = static_cast<int>(user->currentSkinColor);
        if (part == HAIR) saved.color = user->hairColor;
        if (!saved.skin.empty()) saved.Write(part);
    }
}

void CharacterLook::SelectUsersBodyAndFace(bool eyesClosed) {
    const auto user = CustomizationMatrix::Instance();
    // This number holds both body and tint. TintSkin's caller can pass it on whole, since
    // GetSkinColor takes the tint out of it.
    skinColor = static_cast<int>(user->currentSkinColor);
    Choose(BODY, user->GetBody());
    Choose(FACE, user->GetFace(eyesClosed));
}

const Skin* CharacterLook::FindSkin(View view, std::string_view name) const {
    // The skeleton's own data comes before the further files, so it wins when both have the name.
    // The result points into the asset's data and is not the caller's to free.
    if (const Skin* skin = SkeletonOf(view)->Data()->FindSkin(name)) return skin;
    for (const Asset<SkeletonData>& file : FilesOf(view)) {
        if (const Skin* skin = file ? file->FindSkin(name) : nullptr) return skin;
    }
    return nullptr;
}

// The view must have a skeleton, and `colour` must hold a function, as it is called without a
// test. Put tints into `colour`: any set before the skin is shown are lost when the slot colours
// are reset.
void CharacterLook::Dress(View view, bool closeEyes, bool loadMaterials, std::function<void()> colour) {
    const bool shoesHidden = Contains(GetPart(CLOTHING), kCostumeOverShoes);
    Skin composed(view == View::Front ? "My Generated Skin" : "My Generated Skin Side");
    for (const CharacterPart part : kPartsLastToFirst) {
        const std::string name = GetPart(part);
        if (name.empty() || name == kNothingWorn || (part == SHOE && shoesHidden)) continue;
        // With closed eyes a face "A" is first looked for as "A BLINK". If there is no such skin,
        // the open-eyed face is used, so the head is never left without one for want of a twin.
        const Skin* skin = part == FACE && closeEyes ? FindSkin(view, Concat(name, kBlinkSuffix)) : nullptr;
        if (!skin) skin = FindSkin(view, name);
        if (skin) {
            AddSkinEntries(*skin, composed, view == View::Side);
        } else {
            Log::Warn("not found: ", name);
        }
    }
    const Ref<Skeleton> skeleton = SkeletonOf(view);
    // Without a manager there is nothing to wait for, and a doll that never showed its skin would be lost.
    const Ref<TexLoadClient> client = ManagedClientOf(view);
    if (!client) {
        skeleton->SetSkin(std::move(composed));
        skeleton->ResetSlotColors();
        return colour();
    }
    client->SetSkin(std::move(composed), WhileAlive([skeleton, colour] {
                        // The callback may run after the view is gone, hence the test. Resetting
                        // must come before `colour`, or it would wipe the new tints.
                        if (skeleton) skeleton->ResetSlotColors();
                        colour();
                    }));
    if (loadMaterials) client->LoadMaterials();
}

void CharacterLook::TintHair(View view, const HairColors& colors) {
    const Ref<Skeleton> skeleton = SkeletonOf(view);
    skeleton->SetSlotColor(kHairSlot, colors.main);
    skeleton->SetSlotColor(kBackHairSlot, colors.back);
    skeleton->SetSlotColor(kHairShineSlot, colors.highlight);
    skeleton->SetSlotColor(kBackHairShineSlot, colors.highlight);
}

void CharacterLook::TintSkin(View view, Color color) {
    const Ref<Skeleton> skeleton = SkeletonOf(view);
    for (const std::string_view slot : kSkinSlots) skeleton->SetSlotColor(slot, color);
}

bool CharacterLook::AdvanceBlink() {
    // Zero means that a new period has to be drawn: 0.15 seconds with closed eyes, 1.5 to 7.5 with
    // open ones. That frame does not count down. With frames of 0.1 seconds a blink then goes
    // 0.15, 0.05, 0, and at 0 the eyes open. The exact comparison holds because MoveTowards stops
    // at its target.
    if (blinkTimer == 0) {
        blinkTimer = bBlink ? kBlinkSeconds : Random::Real(kShortestStare, kLongestStare);
        return false;
    }
    blinkTimer = MoveTowards(blinkTimer, 0, Time::Delta());
    if (blinkTimer > 0) return false;
    bBlink = !bBlink;
    // The caller still has to rebuild the look, as only the flag has changed here.
    return true;
}

void CharacterLook::ChooseDollFace(std::string_view dollID, int emotion, bool eyesClosed) {
    const auto catalogue = LocalItemData::Instance();
    // An empty id would otherwise match items that belong to no doll.
    if (!catalogue || dollID.empty()) return;
    const std::string_view word = FaceWord(emotion);
    for (const ItemDescriptor* item : catalogue->items) {
        if (item->dollID != dollID || item->type != "doll_face" || !Contains(item->itemID, word)) continue;
        // The loop goes on after a match, so of several fitting items the last one whose skin is
        // listed wins. If the " BLINK" skin is not listed, the face chosen before stays.
        Choose(CharacterPart::FACE, Concat(item->animationSkin, eyesClosed ? kBlinkSuffix : ""));
    }
}

}  // namespace roam
