/*
 * Keeps the look of an avatar as positions in part lists plus a few colours, and turns them into
 * skins on the side and front skeletons. The ways of changing a look write to that state and end
 * in GenerateSkin, at once or through bChange at the next UpdateLook. GenerateSkin first settles
 * whose look applies: a doll keeps what SetDoll chose, the user's avatar takes the shared
 * CustomizationMatrix and saves it, and a walker may draw at random. FillCharacterPartsList has to
 * come first, since nothing is built while currentPart is empty.
 */
#include "avatar/avatar_look.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/head_fitting.h"
#include "core/catalogue/catalogue.h"
#include "core/scene_state.h"
#include "core/scene_traits.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"

namespace roam {
namespace {

using enum CharacterPart;
using Matrix = CustomizationMatrix;

constexpr int kWalkerHairColors = 4;
constexpr int kWalkerExtraPercent = 25;
constexpr Matrix::Emotion kWalkerEmotions[] = {Matrix::Emotion::NORMAL, Matrix::Emotion::SMILE};
constexpr std::string_view kNotForWalkers[] = {"DOLL", "ADULT", "HAIR:", "SKT:"};
// Bounds the search in a list that may hold nothing suitable.
constexpr int kMostWalkerDraws = 200;

bool IsOnDanceFloor() { return SceneTraits::Of(Scenes::ActiveName()).isDanceFloor; }

/// The stage leaves more room on a screen of middling width.
float DanceFloorScale() {
    // Without a main camera the aspect is 0, which falls outside the range and gives 0.6. A 3:2
    // screen (1.5) gets 0.7, a 16:9 screen (1.78) gets 0.6.
    const float aspect = Camera::Main() ? Camera::Main()->Aspect() : 0;
    return aspect > 1.4f && aspect <= 1.7f ? 0.7f : 0.6f;
}

// The marks rule a skin out even when there is no catalogue. Faces, and the parts from HAT onwards
// in the enum, skip the gender and rarity test, and so does a skin that the catalogue has no item
// for.
bool SuitsWalker(CharacterPart part, const std::string& skin, bool girl) {
    if (std::ranges::any_of(kNotForWalkers, [&](std::string_view mark) { return Contains(skin, mark); })) return false;
    const auto catalogue = LocalItemData::Instance();
    if (!catalogue || part == FACE || part >= HAT) return true;
    const ItemDescriptor* item = catalogue->GetItemDescruptorByAnimSkin(skin, true);
    using Gender = ItemDescriptor::Gender;
    return !item || (item->Suits(girl ? Gender::GIRL : Gender::BOY) && item->rarity < kRarityVIP);
}

// Faces lie in runs of kEmotions, one run for each type. A girl's draw of type 1 with SMILE
// therefore gives (1 + kFaceTypes) * kEmotions + SMILE. The upper bound of Random::Int is
// exclusive.
int DrawPosition(CharacterPart part, int count, bool girl) {
    if (part == FACE) {  // The list begins with the boys' faces, then the girls'.
        const int type = Random::Int(0, Matrix::kFaceTypes) + (girl ? Matrix::kFaceTypes : 0);
        return type * Matrix::kEmotions + static_cast<int>(kWalkerEmotions[Random::Int(0, Count(kWalkerEmotions))]);
    }
    // Draws of 25 to 99 end here, so about three walkers in four take position 0 for such a part.
    if (part >= HAT && Random::Int(0, 100) >= kWalkerExtraPercent) return 0;
    return Random::Int(0, count);
}

}  // namespace

void AvatarLook::Describe(Type<AvatarLook>& type) {
    type.Extends<CharacterLook>();
    type.Field("bAI", &AvatarLook::bAI);
    type.Field("isForProfileImage", &AvatarLook::isForProfileImage);
    type.Field("characterScale", &AvatarLook::characterScale);
}

// The lists are filled from the side skeleton alone, and the front view only gets its slot tables.
// The saved look is selected after the listing because it is kept as positions in these lists.
void AvatarLook::FillCharacterPartsList() {
    BeginPartLists(View::Side);
    ListSkins(View::Side, {"HAIR"});
    BuildSlotTables(View::Side);
    SelectSavedLook();
    BuildSlotTables(View::Front);
}

void AvatarLook::FitToAge() {
    for (const View view : kViews) {
        // The handler reads age and characterScale when it runs, so a later SetDoll takes effect
        // without subscribing again. Both skeletons must exist by now.
        SkeletonOf(view)->localPoseReady.Subscribe(this, [this, view] {
            if (isDoll) HeadFitting::OfAvatar(age, characterScale, IsOnDanceFloor()).Apply(*SkeletonOf(view));
        });
    }
}

void AvatarLook::UpdateLook() {
    // A blink passes true, so that a walker keeps its look. A change passes false and lets it draw
    // a new one.
    if (AdvanceBlink()) GenerateSkin(true);
    if (!bChange) return;
    GenerateSkin(false);
    bChange = false;
}

void AvatarLook::IndicateChange(bool bInstantly) {
    bChange = true;
    // The flag stays set, so the next UpdateLook builds once more.
    if (bInstantly) GenerateSkin(false);
}

// An object without a network view counts as owned here, and in single play so does any other.
bool AvatarLook::IsOwnedHere() const {
    const auto view = object->Find<NetworkView>();
    return !view || view->IsMine() || SceneState::IsSinglePlay();
}

// Another player's avatar matches neither condition below and keeps the positions it was given.
void AvatarLook::GenerateSkin(bool dontRandomize) {
    if (currentPart.empty()) return;
    if (!isDoll && !bAI && IsOwnedHere()) TakeUsersLook();
    if (!isDoll && bAI && !dontRandomize && !lookGiven) DrawWalkerLook();
    for (const View view : kViews) {
        // The player controller asks for the pages of the view that it is about to show.
        Dress(view, bBlink, false, [this, view] { SetSlotColors(view); });
    }
}

void AvatarLook::TakeUsersLook() {
    hairColor = Matrix::Instance()->hairColor;
    SelectUsersBodyAndFace(bBlink);
    WriteSavedLook();
}

// Gender is drawn once for all parts, so that face and clothes agree. The tints are drawn by the
// owner alone; elsewhere they keep their values.
void AvatarLook::DrawWalkerLook() {
    if (IsOwnedHere()) {
        skinColor = Random::Int(0, Matrix::kTints);
        hairColor = Random::Int(0, kWalkerHairColors);
    }
    const bool girl = Random::Int(0, 2) == 0;
    for (const CharacterPart part : kPartsLastToFirst) IndexOfPart(part) = DrawWalkerPart(part, girl);
}

// Draws until a skin suits. After 200 misses, or with an empty list, the answer is position 0,
// which is not tested.
int AvatarLook::DrawWalkerPart(CharacterPart part, bool girl) const {
    const std::vector<std::string>& list = ListOf(part);
    for (int draw = 0; draw < kMostWalkerDraws; ++draw) {
        const int position = DrawPosition(part, Count(list), girl);
        if (HasIndex(list, position) && SuitsWalker(part, list[position], girl)) return position;
    }
    return 0;
}

void AvatarLook::SetSlotColors(View view) {
    const auto tables = Matrix::Instance();
    // Replaced hair brings the colour of its own item, while other hair uses the colour of the
    // look.
    const int hair = dollHairReplaced ? Matrix::HairColorIndexOf(hairItemID) : hairColor;
    const Color main = tables->GetHairColor(hair);
    TintHair(view, {.main = main, .back = main, .highlight = tables->GetHairColorB(hair)});
    TintSkin(view, tables->GetSkinColor(skinColor));
}

// Goes through all the parts, so without a given part a skin listed under two of them changes
// both. A worn skin comes off only when no part was named: with HAT named, choosing the worn hat
// again leaves it on and answers false.
bool AvatarLook::Select(std::string_view skinName, std::optional<CharacterPart> part) {
    if (part == HAT) dollHatReplaced = true;
    bool putOn = false;
    for (const CharacterPart candidate : kPartsLastToFirst) {
        if (currentPart.empty() || (part && candidate != *part) || !Includes(ListOf(candidate), skinName)) continue;
        if (GetPart(candidate) != skinName) {
            Choose(candidate, skinName);
            putOn = true;
        } else if (!part) {
            Choose(candidate, kNothingWorn);
        }
    }
    return putOn;
}

bool AvatarLook::SelectPart(std::string_view skinName, std::optional<CharacterPart> part) {
    const bool putOn = Select(skinName, part);
    // Rebuilds even when the answer is false, since the skin may have come off.
    IndicateChange(true);
    return putOn;
}

void AvatarLook::SetDoll(std::string_view dollID) {
    isDoll = true;
    this->dollID = dollID;
    age = AgeGroupOf(dollID);
    characterScale = AvatarScale(age) * (!isForProfileImage && IsOnDanceFloor() ? DanceFloorScale() : 1);
    // The sign keeps a mirrored avatar facing the same way: with x at -0.8 and a new scale of 0.5
    // the result is (-0.5, 0.5, 0.5).
    object->SetLocalScale(Vec3{Sign(object->LocalScale().x), 1, 1} * characterScale);

    if (const auto catalogue = LocalItemData::Instance()) {
        for (const ItemDescriptor* item : catalogue->items) {
            // What is already worn has to be skipped, because Select without a part would take it
            // off.
            if (item->dollID.empty() || item->dollID != dollID || IsEquipped(item->animationSkin)) continue;
            // Of the doll's faces only one whose ID contains "Normal" is put on; otherwise the
            // last face in the catalogue would win.
            if (item->type != "doll_face" || Contains(item->itemID, "Normal")) Select(item->animationSkin, {});
        }
        if (const DollTierDescriptor* tier = catalogue->GetDollTierDescriptor(dollID)) {
            skinColor = tier->skin;
            hairColor = tier->hairColor;
        }
    }
    GenerateSkin(false);
}

void AvatarLook::CopyDoll(Ref<Object> copy) {
    const CharacterRenderer& source = *copy->Find<CharacterRenderer>();
    Log::Debug("COPY ", source.currentDollID, source.dollHairReplaced ? " True" : " False");
    SetDoll(source.currentDollID);

    // SetDoll has just put on the doll's own outfit. The optional parts come off so that something
    // the source has since removed does not stay on.
    TakeOffOptionalParts();
    for (const CharacterPart part : {CLOTHING, SHOE, ACCESSORY, NECKLACE}) Select(source.GetPart(part), part);
    if (source.dollHairReplaced) Select(source.GetPart(HAIR), HAIR);
    if (source.dollHatReplaced) Select(source.GetPart(HAT), HAT);
    dollHairReplaced = source.dollHairReplaced;
    hairItemID = source.GetHairItemID();
    overrideHairColor = source.overrideHairColor;
    currentEmotion = source.currentEmotion;
    GenerateSkin(false);
}

// Face and body of the user's look live in the matrix, and TakeUsersLook selects them from there
// at each rebuild, so a step made in currentPart would be lost. Other parts wrap here: in a list
// of 5, position 4 goes to 0.
void AvatarLook::CyclePart(CharacterPart part) {
    if (part == FACE) {
        Matrix::Instance()->CycleFace(false);
    } else if (part == BODY) {
        Matrix::Instance()->CycleBody(false);
    } else if (++IndexOfPart(part) >= Count(ListOf(part))) {
        IndexOfPart(part) = 0;
    }
    GenerateSkin(false);
}

void AvatarLook::CycleEmotion() {
    Matrix::Instance()->CycleEmotion();
    GenerateSkin(false);
}

void AvatarLook::SwitchGender() {
    Matrix::Instance()->SwitchGender();
    GenerateSkin(false);
}

void AvatarLook::SetCharacterByDescriptor(const CharacterDescriptor& descriptor) {
    skinColor = descriptor.skinColor;
    hairColor = descriptor.hairColor;
    // Positions only make sense for the same set of parts, so a list of another length is ignored
    // while the colours still apply.
    if (descriptor.currentParts.size() == currentPart.size()) currentPart = descriptor.currentParts;
    // Keeps later rebuilds from drawing a random look over this one.
    lookGiven = true;
    GenerateSkin(true);
}

void AvatarLook::ShowEmotion(int emotion) {
    // Rounds down to an even number: 4 and 5 both give 4.
    currentEmotion = emotion / 2 * 2;
    if (isDoll) ChooseDollFace(dollID, currentEmotion, false);
    IndicateChange(false);
}

}  // namespace roam
