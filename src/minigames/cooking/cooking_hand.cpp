/*
 * Gives the cooking minigames their shared touch handling: finding what lies under the pointer,
 * moving a held object with it, and eating a meal one bite at a time. The functions keep no state
 * of their own; EatFrame advances a count and a timer that the caller owns. A press goes from
 * UnderPointer through BiteSpotUnderPointer to Bite, which switches the spot's circle collider
 * off, and later searches read that switch to pass over eaten spots.
 */
#include "minigames/cooking/cooking_hand.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"
#include "sharedplay/net_system.h"

namespace roam::cooking {
namespace {

constexpr float kHalfTurn = 180;
constexpr float kTurn = 360;
constexpr float kTiltRate = 2;  ///< Share of the remaining tilt made up in a second.

}  // namespace

bool Paused() {
    const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance();
    return popup && popup->IsOpen();
}

std::vector<Ref<Collider>> UnderPointer() { return Physics::AtPoint(PointerWorldPoint()); }

bool Hits(const std::vector<Ref<Collider>>& hits, const Ref<Object>& object) {
    return object && std::ranges::any_of(hits, [&](const Ref<Collider>& hit) { return hit && hit->object == object; });
}

void Carry(Object& held, float lift, float targetAngle) {
    const Vec2 finger = PointerWorldPoint();
    held.SetPosition({finger.x, finger.y + lift, 0});
    float angle = held.LocalAngle();
    // An angle of 350 becomes -10 here, so easing toward 0 turns the object by 10 degrees and not
    // back through 350.
    if (angle > kHalfTurn) angle -= kTurn;
    held.SetLocalAngle(angle + (targetAngle - angle) * Time::Delta() * kTiltRate);
}

Ref<SpriteRenderer> Look(const Ref<Object>& object) {
    return object ? object->FindInChildren<SpriteRenderer>(Inactive::Include) : nullptr;
}

void Show(const Ref<Object>& object, const Asset<Sprite>& sprite) {
    if (const Ref<SpriteRenderer> look = Look(object)) look->SetSprite(sprite);
}

void SetAlpha(const Ref<Object>& object, float alpha) {
    if (const Ref<SpriteRenderer> look = Look(object)) look->color.a = alpha;
}

// Reads as 0, fully transparent, where there is no object or no sprite to ask.
float Alpha(const Ref<Object>& object) {
    const Ref<SpriteRenderer> look = Look(object);
    return look ? look->color.a : 0;
}

Ref<Object> Bite(const Ref<Object>& spot, const Asset<Template>& bite, const Ref<Object>& holder) {
    if (!spot) return nullptr;
    if (const Ref<CircleCollider> mouth = spot->Find<CircleCollider>()) mouth->SetEnabled(false);
    return Instantiate(bite, {.parent = holder, .position = spot->Position()});
}

Ref<Object> BiteSpotUnderPointer(const std::vector<Ref<Object>>& spots) {
    for (const Ref<Collider>& hit : UnderPointer()) {
        const Ref<CircleCollider> circle = hit ? hit->object->Find<CircleCollider>() : nullptr;
        // A spot already bitten has its circle disabled, so the search goes on to the next
        // collider.
        if (!circle || !circle->IsEnabled()) continue;
        // Only the first circle under the finger takes the bite, and only if it is one of this meal's.
        return std::ranges::find(spots, hit->object) != spots.end() ? hit->object : nullptr;
    }
    return nullptr;
}

bool EatFrame(const Meal& meal, int& biteCount, float& wait) {
    // Checked before any input, so the countdown starts in the frame after the last bite; a meal
    // with no spots goes straight to it.
    if (biteCount >= static_cast<int>(meal.spots.size())) {
        if (meal.prompt) meal.prompt->SetText("");
        if (meal.eaten) meal.eaten->SetActive(false);
        if (wait > 0) wait -= Time::Delta();
        return wait <= 0;
    }
    if (!Input::PointerPressed()) return false;
    const Ref<Object> spot = BiteSpotUnderPointer(meal.spots);
    if (!spot) return false;
    const Ref<Object> bite = Bite(spot, meal.bite, meal.bites);
    if (const Ref<ParticleEmitter> crumbs = bite ? bite->FindInChildren<ParticleEmitter>() : nullptr) {
        crumbs->colors = {meal.crumbs};
        crumbs->Play();
    }
    // The upper bound is exclusive, hence the + 1: sounds 23 to 25 are drawn with Int(23, 26).
    AudioSystem::PlayMinigameSound(Random::Int(meal.firstSound, meal.lastSound + 1));
    // Counted even if no bite object was made: the spot is already closed, and the meal could not
    // end otherwise.
    ++biteCount;
    return false;
}

}  // namespace roam::cooking
