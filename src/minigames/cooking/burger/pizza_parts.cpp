/*
 * The moving and touching pieces of the burger game, which keep little state of their own and work
 * through the PizzaGame instance. Burgers and belt halves both advance by its conveyorSpeed; a
 * held ingredient that touches the current burger raises itemAbovePizza, and the game does the
 * stacking. The markers show one goal each and hold the type that the game compares with what was
 * placed.
 */
#include "minigames/cooking/burger/pizza_parts.h"

#include "core/audio/audio_system.h"
#include "minigames/cooking/burger/pizza_game.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr int kWinSound = 0;
constexpr int kLoseSound = 1;
constexpr float kReactionAbove = 1.5f;
constexpr float kSauceScale = 3.2f;
constexpr float kItemScale = 1.5f;
constexpr float kBeltEnd = 35;
constexpr float kBeltLength = 34.24f;
constexpr float kBeltY = -4.8f;

}  // namespace

ROAM_COMPONENT(PizzaScript);
ROAM_COMPONENT(PizzaItem);
ROAM_COMPONENT(PizzaGoal);
ROAM_COMPONENT(PizzaConveyor);

void PizzaScript::Describe(Type<PizzaScript>& type) {
    type.Field("display", &PizzaScript::display);
    type.Field("itemsOnPizza", &PizzaScript::itemsOnPizza).InspectOnly();
    type.Field("itemHeight", &PizzaScript::itemHeight).InspectOnly();
    type.Field("bunBottom", &PizzaScript::bunBottom).InspectOnly();
    type.Field("bunTop", &PizzaScript::bunTop).InspectOnly();
}

void PizzaScript::Update() {
    const Ref<PizzaGame> game = PizzaGame::Instance();
    if (!game) return;
    const Vec3 at = object->Position();
    // Takes the same speed and frame time as PizzaConveyor, so that the burger stands still on the
    // belt under it.
    object->SetPosition({at.x + game->conveyorSpeed * Time::Delta(), at.y, at.z});
}

void PizzaScript::End() {
    const Ref<PizzaGame> game = PizzaGame::Instance();
    // Only the current burger may clear the game's contact and pour; the end of an older one must
    // not disturb its successor.
    if (game && game->currentPizza.Get() == this) game->BurgerRemoved();
}

void PizzaScript::React(const char* trigger, int sound) {
    AudioSystem::PlayMinigameSound(sound);
    if (!display) return;
    // Placed from the present stack height, so the reaction floats 1.5 above the top however tall
    // the burger is.
    display->SetLocalPosition({0, itemHeight + kReactionAbove, 0});
    if (const Ref<Animator> animator = display->Find<Animator>()) animator->SetTrigger(trigger);
}

void PizzaScript::Win() { React("win", kWinSound); }
void PizzaScript::Lose() { React("lose", kLoseSound); }
void PizzaScript::Kill() { object->Destroy(); }

void PizzaItem::Describe(Type<PizzaItem>& type) {
    type.Field("itemType", &PizzaItem::itemType);
    type.Field("placed", &PizzaItem::placed).InspectOnly();
}

// Runs on entering and on staying in contact, so an item held over the burger is accepted as soon
// as the conditions come true. It only ever raises the flag; PizzaGame lowers it when the item is
// placed or dropped or the burger goes.
void PizzaItem::Touch(const Ref<Collider>& other) {
    const Ref<PizzaGame> game = PizzaGame::Instance();
    if (placed || !game || !game->currentPizza || game->objectInHand != object) return;
    const Ref<PizzaItem> below = other->object->FindInParents<PizzaItem>();
    const bool onBurger = other->object->FindInParents<PizzaScript>() == game->currentPizza;
    // A touched item counts only once it has been placed; contact with a part of the burger that
    // belongs to no item counts as well.
    if (!onBurger || (below && !below->placed)) return;
    // Only the bottom bun goes on an empty burger.
    if (itemType == 0 || game->currentPizza->bunBottom) game->itemAbovePizza = true;
}

void PizzaItem::SetLAyerOrder(int layer) {
    for (const Ref<SpriteRenderer>& sprite : object->FindAllInChildren<SpriteRenderer>()) {
        sprite->sortingLayer = SortingLayer::Default;
        sprite->order = layer;
    }
}

void PizzaGoal::Describe(Type<PizzaGoal>& type) {
    type.Field("sprites", &PizzaGoal::sprites);
    type.Field("item", &PizzaGoal::item).Required();
    type.Field("checkmark", &PizzaGoal::checkmark);
    type.Field("crossmark", &PizzaGoal::crossmark);
    type.Field("goalType", &PizzaGoal::goalType).InspectOnly();
    type.Field("goalCompleted", &PizzaGoal::goalCompleted).InspectOnly();
}

void PizzaGoal::SetGoal(int g) {
    goalType = g;
    if (!item) return;
    // Goals count from 1 and sprites from 0, so goal 1 shows sprite 0. Goal 0 or one past the list
    // shows no picture, though goalType keeps the number.
    if (g <= 0 || !HasIndex(sprites, g - 1)) {
        item->SetSprite({});
        return;
    }
    item->SetSprite(sprites[g - 1]);
    const bool sauce = g >= burger::kFirstSauce && g < burger::kFirstFilling;
    const float scale = sauce ? kSauceScale : kItemScale;
    item->object->SetLocalScale({scale, scale, 1});
}

void PizzaGoal::Reset() {
    goalCompleted = false;
    // CheckGoals compares this with the item type + 1, so 0 matches no ingredient from type 0 up.
    goalType = 0;
    if (checkmark) checkmark->SetActive(false);
    if (crossmark) crossmark->SetActive(false);
    if (item) item->SetSprite({});
}

void PizzaConveyor::Describe(Type<PizzaConveyor>& type) {
    type.Field("belt_01", &PizzaConveyor::belt_01).Required();
    type.Field("belt_02", &PizzaConveyor::belt_02).Required();
}

void PizzaConveyor::Wake() { targetPos = {kBeltEnd, kBeltY, 0}; }

void PizzaConveyor::Update() {
    const Ref<PizzaGame> game = PizzaGame::Instance();
    if (!game || !belt_01 || !belt_02) return;
    Object& one = *belt_01->object;
    Object& two = *belt_02->object;
    // The half that has run off the end goes on behind the other.
    if (one.LocalPosition().x == kBeltEnd) {
        // Placed from the other half and not from a fixed start, so the seam stays closed even
        // when the last step was cut short at the end. With the other at 0.76, this one goes to
        // -33.48.
        one.SetLocalPosition({two.LocalPosition().x - kBeltLength, kBeltY, 0});
        // The half that has just moved is drawn over the other where they meet.
        belt_01->order = 1;
        belt_02->order = 0;
    } else if (two.LocalPosition().x == kBeltEnd) {
        two.SetLocalPosition({one.LocalPosition().x - kBeltLength, kBeltY, 0});
        belt_02->order = 1;
        belt_01->order = 0;
    }
    const float step = game->conveyorSpeed * Time::Delta();
    for (Object* half : {&one, &two}) {
        const Vec3 at = half->LocalPosition();
        half->SetLocalPosition({std::min(kBeltEnd, at.x + step), kBeltY, 0});
    }
}

}  // namespace roam
