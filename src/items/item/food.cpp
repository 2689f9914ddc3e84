/*
 * Cooks food, moves fluid between containers and takes food apart piece by piece. One number,
 * currentSprite, is both the picture and the level: 0 is full or whole, and LastFrame() is empty.
 * Each call to Cook adds one frame's time to cookTimer, and the consumable flag tells the raw
 * stage from the cooked one. For pouring, PourInto picks the target and tips the container, and
 * Refill on the target takes one step and has the pourer give one up through Pour.
 */
#include "avatar/player_character.h"
#include "items/fluid.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "platform/lists.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"

namespace roam {
namespace {

constexpr float kRawSteamRate = 150;  ///< Particles a second.
constexpr float kCookedSteamRate = 30;
constexpr Color kBurnt{0.35f, 0.35f, 0.35f, 1};
constexpr float kFirstDropSeconds = 0.5f;  ///< From tipping over until the cup begins to fill.
constexpr float kActivityPause = 60;

void SetSteamRate(const DollhouseItem& food, float rate) {
    const auto steam = food.currentCookEffect ? food.currentCookEffect->FindInChildren<ParticleEmitter>() : nullptr;
    if (steam) steam->rate = rate;
}

Ref<Object> StartEffect(const DollhouseItem& item, const Asset<Template>& effect) {
    return effect ? Instantiate(effect, {.parent = item.object, .position = item.object->Position()}) : nullptr;
}

void Stain(DollhouseItem& item, Color color) {
    item.specColor = color;
    if (const Ref<SpriteRenderer> renderer = item.object->Find<SpriteRenderer>()) renderer->color = color;
}

void ShowFrame(DollhouseItem& item, int frame) {
    item.currentSprite = frame;
    if (HasIndex(item.spriteAnim, frame)) item.Show(item.spriteAnim[frame]);
    if (item.BelongsToOtherPlayer()) item.SharedView()->Call(To::Others, "ConsumeDollhouseItem", frame);
}

void CookRaw(DollhouseItem& food) {
    if (food.cookTimer == 0 && !food.currentCookEffect) food.currentCookEffect = StartEffect(food, food.cookEffect);
    food.cookTimer += Time::Delta();
    SetSteamRate(food, kRawSteamRate);
    // cookTimer is not reset here, because overCookTime counts from the same start: with 5 and 12
    // seconds, food is ready just after 5 and burns at 12, seven seconds later.
    if (food.cookTimer <= food.cookTime) return;
    food.consumable = true;
    food.cannotReturn = true;
    ShowFrame(food, 0);
}

void Overcook(DollhouseItem& food) {
    food.cookTimer += Time::Delta();
    if (food.cookTimer < food.overCookTime) return SetSteamRate(food, kCookedSteamRate);
    // The reference is emptied in the same step, so no later SetSteamRate or PauseCook reaches a
    // destroyed effect.
    if (food.currentCookEffect) std::exchange(food.currentCookEffect, nullptr)->Destroy();
    food.consumable = false;
    food.currentSprite = 0;
    Stain(food, kBurnt);
    food.currentSmokeEffect = StartEffect(food, food.smokeEffect);
}

/// Gives the colour to what leaves the container: its stream, and whatever its spout fills.
void ColorOutflow(const DollhouseItem& container, Color color) {
    if (const auto spout = container.object->FindInChildren<dollhouseItemDetector>()) spout->refillColor = color;
    if (const auto stream = container.object->FindInChildren<ParticleEmitter>()) stream->colors = {color};
}

}  // namespace

void DollhouseItem::Cook() {
    isCooking = true;
    // Burnt food is no longer consumable and would otherwise start again in CookRaw. The timer,
    // which stays at or past overCookTime, is what stops it.
    if (cookTimer >= overCookTime || spriteAnim.empty()) return;
    consumable ? Overcook(*this) : CookRaw(*this);
}

// Leaves cookTimer and the effect in place, so the next Cook goes on from the same point and sets
// the steam rate again.
void DollhouseItem::PauseCook() {
    if (!currentCookEffect) return;
    isCooking = false;
    SetSteamRate(*this, 0);
}

bool DollhouseItem::IsEmpty() const {
    return consumable && (currentSprite == LastFrame() || (currentSprite == kUntouched && startEmpty));
}

bool DollhouseItem::IsFull() const {
    return consumable && (currentSprite == 0 || (currentSprite == kUntouched && !startEmpty));
}

bool DollhouseItem::CanPourInto(Ref<DollhouseItem> target) const {
    // An item without frames has no level to run out, so it pours into any target, even a full
    // one.
    return target && (spriteAnim.empty() || (!IsEmpty() && !target->IsFull()));
}

void DollhouseItem::PourInto(Ref<DollhouseItem> target) {
    pourIntoObject = CanPourInto(target) ? target : nullptr;
    const Ref<DollhouseFluid> fluid = object->FindInChildren<DollhouseFluid>();
    if (fluid && fluid->fluidColor != kWhite) ColorOutflow(*this, fluid->fluidColor);
    if (pourIntoObject) pourIntoObject->refillDelay = kFirstDropSeconds;
    targetAngle = pourIntoObject ? kPourAngle : angleDragged;
}

void DollhouseItem::Pour() {
    if (currentSprite < LastFrame()) ++currentSprite;
}

void DollhouseItem::Refill(Color color, float delay, Ref<DollhouseItem> pourer) {
    // RunTimers brings refillDelay down to exactly 0, so the delay sets the pace: one frame for
    // each delay.
    if (currentSprite == 0 || refillDelay != 0 || isBroken) return;
    currentSprite = std::max(currentSprite - 1, 0);
    refillDelay = delay;
    if (HasIndex(spriteAnim, currentSprite) && ShownSprite() != spriteAnim[currentSprite]) {
        floorSprite = draggedSprite = shelfSprite = spriteAnim[currentSprite];
        Show(floorSprite);
        if (color.a != 0) Stain(*this, color);
        consuming = false;
    }
    // The step gained here costs the pourer one: while this item goes from frame 3 to 2, the
    // pourer goes from 1 to 2.
    if (pourer) pourer->Pour();
    if (color == kWhite) return;
    if (const Ref<DollhouseFluid> fluid = object->FindInChildren<DollhouseFluid>()) fluid->fluidColor = color;
    ColorOutflow(*this, color);
}

void DollhouseItem::PickPiece() {
    if (currentSprite >= LastFrame()) return;
    CountActivity();
    ShowFrame(*this, currentSprite + 1);
    if (SharedView()) rpcDontGetTimer = kOwnChangeSeconds;
    // With LastFrame() at 3, the pick that goes from 2 to 3 breaks the item, and TidyUpWhenIdle
    // later brings it back. An item that starts empty stays unbroken, since Refill turns broken
    // ones away.
    if (currentSprite == LastFrame() && !startEmpty) isBroken = true;
}

void DollhouseItem::CountActivity() {
    if (activityTimer > 0) return;
    activityTimer = kActivityPause;
    if (const Ref<PlayerCharacter> player = PlayerCharacter::Local()) player->Activity(object->Position());
}

}  // namespace roam
