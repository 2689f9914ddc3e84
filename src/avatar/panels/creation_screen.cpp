/*
 * Runs the avatar screen as a small state machine whose phase is mirrored to the animator. A
 * picked character becomes the source of the two large pictures and sets the gender in the shared
 * tables; cycling then changes either the tables or that character, followed by a redraw and new
 * icons. Update fades the backdrop, flickers the lights and keeps the characters from drawing new
 * looks. Confirming saves the result and sets off the animator's closing state.
 */
#include "avatar/panels/creation_screen.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/panels/dressing_room.h"
#include "core/audio/audio_system.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"

namespace roam {

namespace {

enum Phase { kChoosing, kHead, kOutfit };
// Face and shoes share slot 1, so a slot has a meaning only together with the phase.
enum Slot { kSkinSlot, kFaceSlot, kHairSlot, kShoeSlot = 1 };

// characterRenderers must hold at least this many, as Update reaches them through at().
constexpr int kAlwaysShown = 2;  ///< So many characters are kept active while the screen is.
constexpr float kIconScale = 1.5f;
constexpr Vec2 kHairIconOffset{-2, 12};
constexpr float kFlickerRate = 4;
constexpr float kFlickerReached = 0.1f;
constexpr float kBackdropRate = 2;

void ShowEnlarged(Image& icon, const Asset<Sprite>& sprite) {
    icon.sprite = sprite;
    Widget::Of(icon.object)->SetSize(icon.NaturalSize(0) * kIconScale);
}

}  // namespace

ROAM_COMPONENT(character_ui);

void character_ui::Describe(Type<character_ui>& type) {
    type.Field("characterRenderers", &character_ui::characterRenderers);
    type.Field("characterPictures", &character_ui::characterPictures);
    type.Field("currentCharacterObject", &character_ui::currentCharacterObject).Required();
    type.Field("currentCharacterPhase2", &character_ui::currentCharacterPhase2).Required();
    type.Field("boyBackdropObject", &character_ui::boyBackdropObject).Required();
    type.Field("headIcons", &character_ui::headIcons);
    type.Field("faceIcon", &character_ui::faceIcon).Required();
    type.Field("hairIcon", &character_ui::hairIcon).Required();
    type.Field("headSprites", &character_ui::headSprites);
    type.Field("faceSprites", &character_ui::faceSprites);
    type.Field("lights", &character_ui::lights);
    type.Field("phase", &character_ui::phase).InspectOnly();
    type.Method("onSelect", &character_ui::onSelect);
    type.Method("onSwitch", &character_ui::onSwitch);
    type.Method("onRight", &character_ui::onRight);
    type.Method("onLeft", &character_ui::onLeft);
    type.Method("onConfirm", &character_ui::onConfirm);
    type.Method("onNewPanel", &character_ui::onNewPanel);
    type.Method("onNotification", &character_ui::onNotification);
}

// Gives each light a current and a target alpha, which FlickerLights indexes without a check, and
// links each picture to the renderer at the same index.
void character_ui::Start() {
    for (int i = 0; i < Count(lights); ++i) {
        currentAlpha.push_back(Random::Real(0.3f, 1));
        targetAlpha.push_back(Random::Real(0.3f, 1));
    }
    for (int i = 0; i < Count(characterPictures); ++i) ShowPreviewIn(characterPictures[i], characterRenderers.at(i));
}

void character_ui::Update() {
    FlickerLights();
    for (const auto& character : characterRenderers) {
        if (character->bInitialized) character->hasToGenerate = false;  // Or every blink would draw a new look.
    }
    // At a rate of 2 the full fade takes half a second. Index 0 hides the boys' backdrop and any
    // other index shows it.
    boyBackdropState = MoveTowards(boyBackdropState, selectedCharacter != 0 ? 1 : 0, kBackdropRate * Time::Delta());
    boyBackdropObject->color = kWhite.WithAlpha(boyBackdropState);
    if (!object->Find<Animator>()->GetBool("active")) return;
    for (int i = 0; i < kAlwaysShown; ++i) characterRenderers.at(i)->object->SetActive(true);
}

// Each light closes a share of the gap to its target: a gap of 0.8 at 0.025 s a frame shrinks by
// 0.8 * 0.025 * 4 = 0.08. Within 0.1 it draws a new target, since the steps shrink and would
// hardly arrive. Targets reach 1.2, so the clamp holds a light at full for a while.
void character_ui::FlickerLights() {
    for (int i = 0; i < Count(lights); ++i) {
        currentAlpha[i] += (targetAlpha[i] - currentAlpha[i]) * Time::Delta() * kFlickerRate;
        if (std::abs(currentAlpha[i] - targetAlpha[i]) < kFlickerReached) targetAlpha[i] = Random::Real(0.2f, 1.2f);
        lights[i]->color = kWhite.WithAlpha(Clamp01(currentAlpha[i]));
    }
}

CharacterRenderer& character_ui::Chosen() const { return *characterRenderers.at(selectedCharacter); }

// Makes the selected character the one being edited. The tables' gender is matched to it before
// the redraw, and the look is saved after it.
void character_ui::TakeChosen() {
    ShowPreviewIn(currentCharacterObject, &Chosen());
    ShowPreviewIn(currentCharacterPhase2, &Chosen());
    currentCharacterObject->color = kWhite;
    const auto tables = CustomizationMatrix::Instance();
    if (tables->IsGirl() != Chosen().isGirl) tables->SwitchGender();
    RedrawAsChosen(Chosen());
    Chosen().SaveCharacter();
}

void character_ui::EnterPhase(int next) {
    phase = next;
    object->Find<Animator>()->SetInt("phase", phase);
    RefreshIcons();
}

// The index counts in the first phase alone; later the call just moves on to the next phase.
void character_ui::onSelect(int index) {
    if (phase == kChoosing) {
        selectedCharacter = index;
        TakeChosen();
    }
    onNewPanel();
    EnterPhase(phase + 1);
}

// Jumping away from the first phase takes the selected character along, as onSelect would. The
// sound is left out when the phase stays the same.
void character_ui::onSwitch(int index) {
    if (index != phase) onNewPanel();
    if (phase == kChoosing) TakeChosen();
    EnterPhase(index);
}

void character_ui::Cycle(int slot, bool back) {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    // The phase is tested before the slot, or slot 1 would change the face while the outfit is
    // being edited.
    if (phase == kOutfit) {
        slot == kShoeSlot ? Chosen().CycleShoes(back) : Chosen().CycleClothing(back);
    } else if (slot == kHairSlot) {
        Chosen().CycleHair(back);
    } else if (slot == kFaceSlot) {
        CustomizationMatrix::Instance()->CycleFace(back);
    } else if (slot == kSkinSlot) {
        CustomizationMatrix::Instance()->CycleBody(back);
    }
    // Face and body are cycled in the shared tables, not on the character, so it has to be redrawn
    // to show them.
    RedrawAsChosen(Chosen());
    RefreshIcons();
}

void character_ui::onConfirm() {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    AdoptCreatedCharacter(Chosen());
    object->Find<Animator>()->SetBool("confirm", true);
}

void character_ui::onNewPanel() { AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN); }

void character_ui::onNotification() { AudioSystem::PlaySound(SoundEffect::UI_NOTIFICATION); }

void character_ui::RefreshIcons() {
    const CustomizationMatrix& tables = *CustomizationMatrix::Instance();
    for (const auto& head : headIcons) head->sprite = headSprites.at(static_cast<int>(tables.currentSkinColor));
    // The girls' faces come first in the list, so a boy's face type 2 is found at kFaceTypes + 2.
    const int firstFace = tables.IsGirl() ? 0 : CustomizationMatrix::kFaceTypes;
    ShowEnlarged(*faceIcon, faceSprites.at(firstFace + static_cast<int>(tables.currentFaceType)));

    const ItemDescriptor* hair = Chosen().GetHair();
    // Without hair the icon keeps its last picture and colour.
    if (!hair) return;
    Log::Debug(hair->PicturePath());
    ShowEnlarged(*hairIcon, Load<Sprite>(hair->PicturePath()));
    hairIcon->color = tables.GetHairColor(hair->itemID);
    // Hair pictures have their pivot at the foot, so that centring one lays it over the head.
    Widget::Of(hairIcon->object)->SetAnchoredPosition(kHairIconOffset);
}

}  // namespace roam
