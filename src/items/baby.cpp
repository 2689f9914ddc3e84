/*
 * Keeps a baby's sprites in step with a few indices and with the scene's light. Wake records the
 * colours of the child renderers before any tint, Refresh looks up colours and sprites in the
 * customization tables, and ApplyTint lays the scene's colour over the recorded ones. That record
 * is what Paint and ApplyTint share, so a new base colour has to go through Paint to last. Update
 * then handles the hair bow, the blinking, the pose for the surface below and, while the scene is
 * tinting, the tint.
 */
#include "items/baby.h"

#include "avatar/customization_matrix.h"
#include "core/catalogue/records.h"
#include "core/scene_config.h"
#include "items/item/item_state.h"
#include "items/item/scene_rules.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr int kFaceVariants = 3;
constexpr int kHairWithBow = 4;
constexpr float kShortestBlinkGap = 1.5f;
constexpr float kLongestBlinkGap = 7;

void ShowEntry(Ref<SpriteRenderer> part, const std::vector<Asset<Sprite>>& table, long long index) {
    if (HasIndex(table, index)) part->SetSprite(table[index]);
}

}  // namespace

ROAM_COMPONENT(Dollhouse_baby);

void Dollhouse_baby::Describe(Type<Dollhouse_baby>& type) {
    type.Field("attachPoints", &Dollhouse_baby::attachPoints);
    type.Field("clothingAttach", &Dollhouse_baby::clothingAttach).Required();
    type.Field("head", &Dollhouse_baby::head).Required();
    type.Field("body", &Dollhouse_baby::body).Required();
    type.Field("face", &Dollhouse_baby::face).Required();
    type.Field("blinkface", &Dollhouse_baby::blinkface).Required();
    type.Field("hair", &Dollhouse_baby::hair).Required();
    type.Field("hairBow", &Dollhouse_baby::hairBow);
    type.Field("isUiRender", &Dollhouse_baby::isUiRender);
    type.Field("currentClothing", &Dollhouse_baby::currentClothing);
    type.Field("skinColorIndex", &Dollhouse_baby::skinColorIndex);
    type.Field("hairColorIndex", &Dollhouse_baby::hairColorIndex);
    type.Field("hairSpriteIndex", &Dollhouse_baby::hairSpriteIndex);
    type.Field("faceSpriteIndex", &Dollhouse_baby::faceSpriteIndex);
    type.Field("currentEmotion", &Dollhouse_baby::currentEmotion);
    type.Field("bSleep", &Dollhouse_baby::bSleep).InspectOnly();
}

// Has to run before the first tint, because the colours read here count as untinted from then on.
// A renderer that is added to the baby later is not in the list and gets no tint.
void Dollhouse_baby::Wake() {
    for (const Ref<SpriteRenderer>& part : object->FindAllInChildren<SpriteRenderer>()) {
        childCols.push_back({part, part->color});
    }
}

void Dollhouse_baby::Start() { Refresh(); }

void Dollhouse_baby::Refresh() {
    const Ref<CustomizationMatrix> tables = CustomizationMatrix::Instance();
    if (!tables) return;
    // An index outside its table leaves the old colour, and the other parts are still brought up
    // to date.
    if (HasIndex(tables->refSkinColors, skinColorIndex)) {
        Paint(head, tables->refSkinColors[skinColorIndex]);
        Paint(body, tables->refSkinColors[skinColorIndex]);
    }
    if (HasIndex(tables->refHairColors_Common, hairColorIndex))
        Paint(hair, tables->refHairColors_Common[hairColorIndex]);
    ApplyTint();

    // The face tables hold three variants for one emotion after another: variant 1 of emotion 2 is
    // at 1 + 2 * 3 = 7. The sum is made in long long, so that a huge index fails the range check
    // instead of overflowing first.
    const long long faceIndex = faceSpriteIndex + static_cast<long long>(currentEmotion) * kFaceVariants;
    ShowEntry(hair, tables->babyHairs, hairSpriteIndex);
    ShowEntry(face, tables->babyFaces, faceIndex);
    ShowEntry(blinkface, tables->babyFacesBlink, faceIndex);
}

// Sets the renderer as well as the record, since ApplyTint does nothing for a preview or without a
// scene config, and the plain colour must show then.
void Dollhouse_baby::Paint(Ref<SpriteRenderer> part, Color color) {
    part->color = color;
    for (UntintedColor& entry : childCols) {
        if (entry.renderer == part) entry.color = color;
    }
}

void Dollhouse_baby::ApplyTint() const {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (!config || isUiRender) return;
    for (const UntintedColor& entry : childCols) entry.Apply(config->lerpCol);
}

// One number of the tier picks both the hair and the face. The indices are set before Refresh,
// which reads them.
void Dollhouse_baby::TakeLook(const DollTierDescriptor& tier) {
    faceSpriteIndex = hairSpriteIndex = tier.faceIndex;
    hairColorIndex = tier.hairColor;
    skinColorIndex = tier.skin;
    SetClothing(tier.defaultClothing);
    Refresh();
}

void Dollhouse_baby::SetClothing(const std::string& clothingID) {
    currentClothing = clothingID;
    clothingAttach->SetSprite(Load<Sprite>(kUnfoldedGarments + clothingID));
}

void Dollhouse_baby::SetEmotion(int emotion) {
    if (emotion < 0 || emotion >= CustomizationMatrix::kEmotions) return;
    currentEmotion = emotion;
    Refresh();
}

void Dollhouse_baby::Update() {
    if (hairBow) hairBow->SetActive(hairSpriteIndex == kHairWithBow);
    Blink();
    FollowSurface();
    if (SceneConfig::Instance() && SceneConfig::Instance()->bTinting) ApplyTint();
}

// The first blink comes after the ten seconds that the timer starts with, later ones after a
// random 1.5 to 7.
void Dollhouse_baby::Blink() {
    blinkTimer -= Time::Delta();
    if (blinkTimer > 0) return;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger("blink");
    blinkTimer = Random::Real(kShortestBlinkGap, kLongestBlinkGap);
}

void Dollhouse_baby::FollowSurface() {
    const Ref<Animator> animator = object->Find<Animator>();
    if (!item_state::IsItem(*object) || !animator) return;
    const Ref<DollhouseSurface> surface = item_state::PlacedOnSurface(*object);
    if (!surface) {
        // Off any surface, poses that are set elsewhere, such as dancing, are ended here too, in
        // every frame.
        for (const char* pose : {"sleep", "dance", "jumping", "sitting"}) animator->SetBool(pose, false);
        bSleep = false;
    } else if (surface->surfaceType == SurfaceType::SLEEPING) {
        animator->SetBool("sleep", true);
        bSleep = true;
    } else if (surface->surfaceType == SurfaceType::SITTING) {
        animator->SetBool("sitting", true);
    }
}

}  // namespace roam
