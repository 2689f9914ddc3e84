/*
 * Drives a marker through its animator: showing it picks the sprite and sets the parameters,
 * hiding it clears the bool and turns the click collider off. The door, purchase and collider
 * methods reach beyond the marker, to whatever hotspots and colliders they find under its parent.
 */
#include "menus/indicator.h"

#include "avatar/popup_backdrop.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {

ROAM_COMPONENT(indicator);

void indicator::Describe(Type<indicator>& type) {
    type.Field("locationID", &indicator::locationID);
    type.Field("indicatorSprites", &indicator::indicatorSprites);
    type.Field("clickCollider", &indicator::clickCollider);
    type.Method("SetSprite", &indicator::SetSprite);
    type.Method("OpenDoor", &indicator::OpenDoor);
    type.Method("IndicatorAnimationFinished", &indicator::IndicatorAnimationFinished);
    type.Method("ToggleColliders", &indicator::ToggleColliders);
    type.Method("HideIndicator", &indicator::HideIndicator);
    type.Method("EnableClickCollider", &indicator::EnableClickCollider);
}

bool indicator::IsShown() const { return object->Find<Animator>()->GetBool("on"); }

void indicator::ShowIndicator(IndicatorType type) {
    // The enum's value is both the index of the sprite and the animator's "type": NEW is 2 in
    // both, so the order of the enum, the sprites and the animator must stay the same.
    SetSprite(static_cast<int>(type));
    object->Find<Animator>()->SetInt("type", static_cast<int>(type));
    object->Find<Animator>()->SetBool("on", true);
}

void indicator::HideIndicator() {
    object->Find<Animator>()->SetBool("on", false);
    // Goes off at once, and showing the marker does not bring it back; only EnableClickCollider
    // does.
    if (clickCollider) clickCollider->SetActive(false);
}

void indicator::EnableClickCollider() {
    if (clickCollider) clickCollider->SetActive(true);
}

void indicator::SetSprite(int index) {
    // An index without a sprite leaves the present one in place.
    if (!HasIndex(indicatorSprites, index)) return;
    object->FindInChildren<SpriteRenderer>(Inactive::Include)->SetSprite(indicatorSprites[index]);
}

void indicator::OpenDoor() {
    for (const auto& hotspot : object->Parent()->FindAllInChildren<ActionIcon>()) {
        if (!hotspot->spritesToSwap.empty()) hotspot->OnPress(object->Position(), false, false);
    }
    // Runs even when no hotspot had sprites to swap.
    LockControls(false);
}

void indicator::IndicatorAnimationFinished() {
    for (const auto& hotspot : object->Parent()->FindAllInChildren<ActionIcon>()) {
        // Cleared first, so that bought() already finds the hotspot no longer unlocking.
        hotspot->unlocking = false;
        hotspot->bought();
    }
}

void indicator::ToggleColliders() {
    for (const auto& collider : object->Parent()->FindAllInChildren<Collider>()) {
        // Each collider is inverted by itself, so a second call restores the state before the
        // first.
        collider->SetEnabled(!collider->IsEnabled());
    }
}

}  // namespace roam
