// Turns a character's look into the skins and colours of its two views.

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "core/catalogue/catalogue.h"
#include "core/scene_config.h"
#include "core/scene_state.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"

namespace roam {
namespace {

// A locked doll's renderer colour, half of full brightness at full opacity.
constexpr Color kLockedShade{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void CharacterRenderer::SetEmotion(int emotion) {
    // Rounds down to the open-eyed emotion of a pair, as each blinking one follows it: 5 becomes
    // 4. Closed eyes come from `bSleep` and `bBlink` instead.
    currentEmotion = emotion / 2 * 2;
    GenerateSkin();
}

void CharacterRenderer::GenerateSkin() {
    if (currentPart.empty()) return;
    // Draws into the shared matrix, so it must come before the selection below, which reads the
    // body and face from there.
    if (hasToGenerate) CustomizationMatrix::Instance()->GenerateRandom(isGirl);
    const bool eyesClosed = bSleep || bBlink;
    ShowsUsersLook() ? SelectUsersBodyAndFace(eyesClosed) : SelectDollFace(eyesClosed);
    if (hasToGenerate && SceneState::IsSinglePlay()) DrawRandomOutfit();

    for (const View view : kViews) {
        if (!SkeletonOf(view)) continue;
        // The slot tints go in as a callback because Dress resets the slot colours first, perhaps
        // only once the pages are loaded.
        Dress(view, false, true, [this, view] { SetSlotColors(view); });
        SetViewColor(view);
    }
    if (bAutoControlMeshRenderer) ShowView(ViewOfPose());
}

void CharacterRenderer::SelectDollFace(bool eyesClosed) { ChooseDollFace(currentDollID, currentEmotion, eyesClosed); }

void CharacterRenderer::DrawRandomOutfit() {
    shoesIndex = Random::Int(0, Count(inventoryShoes));
    CycleShoes(false);
    clothingIndex = Random::Int(0, Count(inventoryClothing));
    CycleClothing(false);
    hairIndex = Random::Int(0, Count(inventoryHair));
    CycleHair(false);
}

void CharacterRenderer::SetSlotColors(View view) {
    const auto tables = CustomizationMatrix::Instance();
    if (const std::optional<int> hair = HairColorIndex()) {
        // The third table is the highlight: the order is that of HairColors, which is main, back,
        // highlight.
        TintHair(view, {tables->GetHairColor(*hair), tables->GetHairColorB(*hair), tables->GetHairColorC(*hair)});
    }
    TintSkin(view, tables->GetSkinColor(skinColor));
}

// The first rule that fits wins, so a dye of 3 covers even another user's colour. A doll without a
// tier gives nothing, and its hair keeps the authored colours.
std::optional<int> CharacterRenderer::HairColorIndex() const {
    if (overrideHairColor != -1) return overrideHairColor;
    if (isOtherCharacter) return otherHairColor;
    if (!IsCatalogueDoll()) return CustomizationMatrix::kUsersColor;
    if (dollHairReplaced && !hairItemID.empty()) return CustomizationMatrix::HairColorIndexOf(hairItemID);
    const DollTierDescriptor* tier = LocalItemData::Instance()->GetDollTierDescriptor(currentDollID);
    return tier ? std::optional(tier->hairColor) : std::nullopt;
}

void CharacterRenderer::SetViewColor(View view) {
    const auto scene = SceneConfig::Instance();
    const bool lit = scene && !isUiRender;
    Color& color = RendererOf(view)->color;
    if (IsCatalogueDoll()) color = locked && !isNPC ? kLockedShade : lit ? scene->lerpCol : kWhite;

    if (!lit || !isSceneDoll) return;
    // Coming last, this replaces even the locked shade. A side view that is blinking, or whose
    // scene has no `useTinting`, keeps the colour it had.
    if (view == View::Front || (scene->useTinting && !bBlink)) color = scene->lerpCol;
}

}  // namespace roam
