/*
 * Hands out each slot's item once, one at a time. `OnClick` draws a slot from `itemsLeft`, lays
 * its item at the spawn point and starts the wait; `Update` counts that down and opens the door.
 * `currentObject` then holds the machine's touch area off until the item has been carried away,
 * which shuts the door and readies the machine for the next press.
 */
#include "gadgets/snack_machine.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "items/item/dollhouse_item.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kTakenBeyond = 1;  // World units from the spawn point.
constexpr int kFallingOrder = 7;
constexpr float kLyingDown = 90;

}  // namespace

ROAM_COMPONENT(DollhouseVending);

void DollhouseVending::Describe(Type<DollhouseVending>& type) {
    type.Field("items", &DollhouseVending::items);
    type.Field("door", &DollhouseVending::door);
    type.Field("dragItems", &DollhouseVending::dragItems).Required();
    type.Field("spawnPoint", &DollhouseVending::spawnPoint).Required();
    type.Field("vendingMachine", &DollhouseVending::vendingMachine).Required();
    type.Field("spawnSodaSound", &DollhouseVending::spawnSodaSound);
    type.Field("spawnChipsSound", &DollhouseVending::spawnChipsSound);
    type.Field("itemsLeft", &DollhouseVending::itemsLeft).InspectOnly();
    type.Field("isOpened", &DollhouseVending::isOpened).InspectOnly();
    type.Method("OnClick", &DollhouseVending::OnClick);
    type.Method("OpenDoor", &DollhouseVending::OpenDoor);
    type.Method("CloseDoor", &DollhouseVending::CloseDoor);
}

Ref<Animator> DollhouseVending::Machine() const { return object->Find<Animator>(); }

void DollhouseVending::Start() {
    itemsLeft.clear();
    // The list holds slot numbers, not items, so a number still fits `items`, `dragItems` and the
    // animator's names after others have been removed.
    for (int slot = 0; slot < Count(dragItems); ++slot) itemsLeft.push_back(slot);
}

void DollhouseVending::OnClick() {
    // Sold out, or the door still stands open from the last drop.
    if (itemsLeft.empty() || isOpened) return;
    randomItem = Random::Pick(itemsLeft);
    // `items` may be shorter than `dragItems` or have gaps; such a slot drops without a picture
    // inside the machine.
    if (randomItem < Count(items) && items[randomItem]) items[randomItem]->order = kFallingOrder;
    // The animator has a trigger for each slot by number, such as "drop_3" for slot 3.
    if (const Ref<Animator> machine = Machine()) machine->SetTrigger(Concat("drop_", randomItem));
    std::erase(itemsLeft, randomItem);
    waitTime = kDoorWait;

    DollhouseItem& item = *dragItems[randomItem];
    item.object->SetActive(true);
    item.object->SetParent(object);
    item.JumpTo(spawnPoint->Position());
    item.targetPosition = spawnPoint->Position();
    item.object->SetAngle(kLyingDown);
    // Both angles lie flat while the item waits; `startingAngle` goes back to 0 once it is taken.
    item.startingAngle = item.targetAngle = kLyingDown;
    if (const Ref<SpriteRenderer> picture = item.object->Find<SpriteRenderer>()) picture->SetEnabled(true);
    currentObject = dragItems[randomItem];
    open = true;
}

void DollhouseVending::Update() {
    // The machine's own touch area is its button, which nothing else presses.
    if (const Ref<ActionIcon> button = vendingMachine->object->Find<ActionIcon>(); button && button->isPressed) {
        // Used up here, so that one press drops one item.
        button->isPressed = false;
        OnClick();
    }
    if (const Ref<Animator> machine = Machine()) {
        // A slot whose "drop_" bool is set in the animator counts as empty, even if `OnClick` did
        // not draw it.
        std::erase_if(itemsLeft, [&](int slot) { return machine->GetBool(Concat("drop_", slot)); });
    }
    if (open) {
        waitTime -= Time::Delta();
        if (waitTime <= 0) {
            // Cleared first, so the door opens once for each drop. Without a door `isOpened` stays
            // false.
            open = false;
            if (door) OpenDoor();
        }
    }
    if (!currentObject) return;
    // Repeated in each frame while an item waits, so the touch area stays off until the item is
    // gone.
    vendingMachine->SetEnabled(false);
    const Vec3 away = currentObject->object->Position() - spawnPoint->Position();
    // Compares squares, which saves a root, and leaves depth out. An item 1 unit to the side still
    // counts as waiting; one moved by (1, 1) has 2 > 1 and is taken.
    if (away.XY().SquaredLength() <= kTakenBeyond * kTakenBeyond) return;
    currentObject->startingAngle = 0;
    // Forgotten at once, so the steps of taking run a single time for each item.
    currentObject = nullptr;
    vendingMachine->SetEnabled(true);
    CloseDoor();
}

void DollhouseVending::OpenDoor() {
    door->SetBool("open", true);
    // `randomItem` still names the last drop: slots 0 to 2 sound like soda, 3 and up like chips.
    const Asset<Sound>& sound = randomItem > kLastSodaSlot ? spawnChipsSound : spawnSodaSound;
    if (sound) AudioSystem::PlayCustomSound(sound, object->Position());
    isOpened = true;
}

void DollhouseVending::CloseDoor() {
    if (door) door->SetBool("open", false);
    isOpened = false;
}

}  // namespace roam
