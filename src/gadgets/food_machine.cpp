/*
 * Runs a machine that puts a chosen or random food at one of its spawn points, with lights,
 * buttons and doors that follow. `Update` steps through idle, starting, done and refused: `Idle`
 * reads the buttons, `StartStep` accepts or refuses, `MakeFood` fills a slot and `FollowSlots`
 * frees it once the food is taken. In a shared room each device runs these states for itself, with
 * presses sent between them, but the master alone makes the food and tells the others which object
 * fills which slot.
 */
#include "gadgets/food_machine.h"

#include <cmath>

#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/depth_sorter.h"
#include "items/dispenser.h"
#include "items/item/dollhouse_item.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr Color kDim{0.5f, 0.5f, 0.5f, 1};
constexpr float kMaking = 0.5f;   // Seconds from start to food.
constexpr float kShowing = 0.5f;  // Seconds that the lights flash after.
// Seconds that a refusal blinks before the machine is idle again.
constexpr float kRefusing = 0.95f;

bool IsShared() { return !SceneState::IsSinglePlay(); }

/// Whether the whole part of the seconds at that rate is odd.
bool IsOdd(float seconds, float rate) { return static_cast<int>(std::floor(seconds * rate)) % 2 == 1; }

// Uses the press up: the flag is cleared here, so one press acts once.
bool Pressed(const Ref<ActionIcon>& button) {
    if (!button || !button->isPressed) return false;
    button->isPressed = false;
    return true;
}

// The index must not be negative; one beyond the list leaves the picture as it is.
void Show(const Ref<ActionIcon>& button, const std::vector<Asset<Sprite>>& sprites, int index) {
    if (!button || index >= Count(sprites)) return;
    if (const Ref<SpriteRenderer> picture = button->object->Find<SpriteRenderer>()) picture->SetSprite(sprites[index]);
}

}  // namespace

ROAM_COMPONENT(DollhouseFoodMachine);

void DollhouseFoodMachine::Describe(Type<DollhouseFoodMachine>& type) {
    type.Field("foods", &DollhouseFoodMachine::foods);
    type.Field("doors", &DollhouseFoodMachine::doors);
    type.Field("spawnPoints", &DollhouseFoodMachine::spawnPoints).Required();
    type.Field("foodButtons", &DollhouseFoodMachine::foodButtons);
    type.Field("startButton", &DollhouseFoodMachine::startButton).Required();
    type.Field("greenLight", &DollhouseFoodMachine::greenLight).Required();
    type.Field("redLight", &DollhouseFoodMachine::redLight);
    type.Field("blinkingLight", &DollhouseFoodMachine::blinkingLight);
    type.Field("offsets", &DollhouseFoodMachine::offsets);
    type.Field("buttonStates", &DollhouseFoodMachine::buttonStates);
    type.Field("foodButtonStates", &DollhouseFoodMachine::foodButtonStates);
    type.Field("instantSpawn", &DollhouseFoodMachine::instantSpawn);
    type.Field("machineSound", &DollhouseFoodMachine::machineSound);
    type.Field("isCoffeeMachine", &DollhouseFoodMachine::isCoffeeMachine);
    type.Field("selectedFood", &DollhouseFoodMachine::selectedFood).InspectOnly();
    type.Field("machineState", &DollhouseFoodMachine::machineState).InspectOnly();
    // Here -1 means the start button, and 0 or more the button of that food.
    type.RemoteCall("FoodMachineButton", &DollhouseFoodMachine::FoodMachineButton).ByAnyone().Int(-1, kMostFoods - 1);
    type.RemoteCall("SyncFoodMachine", &DollhouseFoodMachine::SyncFoodMachine).ByMaster().Int(0, kMostFoods - 1).View();
}

// Bounds foods and slots alike, so one index fits both lists: five foods with three spawn points
// leave at most three of each in use.
int DollhouseFoodMachine::SlotCount() const { return std::min({Count(foods), Count(spawnPoints), kMostFoods}); }

void DollhouseFoodMachine::Start() {
    greenLight->color = kDim;
    if (redLight) redLight->color = kDim;
    spawnedFood = {};
    // Nothing is chosen; 0 would be the first food.
    selectedFood = -1;
}

// A press made on another device. A food's index only changes the choice, while -1 starts the
// machine here too.
void DollhouseFoodMachine::FoodMachineButton(int buttonIndex) {
    // The remote call admits indices up to `kMostFoods` - 1, but this machine may have fewer
    // slots.
    if (buttonIndex >= SlotCount()) return;
    if (buttonIndex >= 0) {
        selectedFood = buttonIndex;
        return;
    }
    const int next = StartStep(true);
    if (next < 0) return;
    machineState = next;
    stateTimer = 0;
}

// Records the master's food in the same slot here, so that this device's door and free slots agree
// with it. If the object is not found, the slot stays as it was.
void DollhouseFoodMachine::SyncFoodMachine(int slotIndex, int viewID) {
    if (slotIndex >= SlotCount()) return;
    if (const Ref<DollhouseItem> food = Rooms::Find<DollhouseItem>(viewID)) spawnedFood[slotIndex] = food;
}

// Decides what a press of start leads to and returns the next state, or -1 for a peer's press that
// is to be ignored.
int DollhouseFoodMachine::StartStep(bool fromPeer) {
    // Without food buttons there is nothing to choose with, so each start draws a food.
    if (foodButtons.empty() && SlotCount() > 0) selectedFood = Random::Int(0, SlotCount() - 1);
    if (fromPeer && machineState != IDLE) return -1;
    std::vector<int> free;
    for (int slot = 0; slot < SlotCount(); ++slot) {
        if (!spawnedFood[slot]) free.push_back(slot);
    }
    // The button looks pressed even when the machine then refuses.
    ShowStartButton(1);
    if (free.empty() || selectedFood < 0 || selectedFood >= SlotCount()) return REFUSED;
    // Each device draws for itself, so the slots may differ; in a shared room the master's counts,
    // and `SyncFoodMachine` passes it on.
    selectedSlot = Random::Pick(free);
    return STARTING;
}

void DollhouseFoodMachine::Update() {
    for (int food = 0; food < std::min(Count(foodButtons), SlotCount()); ++food) {
        // The list holds the plain pictures first and the chosen ones `kMostFoods` further on:
        // food 2 shows picture 2, or 2 + `kMostFoods` while it is chosen.
        Show(foodButtons[food], foodButtonStates, food == selectedFood ? food + kMostFoods : food);
    }
    stateTimer += Time::Delta();
    // The states write to `next`, so that a change is stored in one place below, together with the
    // timer's return to zero.
    int next = machineState;
    switch (machineState) {
        case IDLE: Idle(next); break;
        case STARTING:
            // With a red light the green one flashes while the food is made; without, it shines
            // steadily.
            ShowLights(!redLight, 5);
            if (stateTimer > kMaking) {
                // If every device made the food, a shared room would get several. The others still
                // go on to DONE, which keeps their lights in step.
                if (!IsShared() || Rooms::IsMaster()) MakeFood();
                next = DONE;
            }
            break;
        case DONE:
            ShowLights(false, 5);
            if (stateTimer > kShowing) {
                selectedFood = -1;
                ShowStartButton(0);
                next = IDLE;
            }
            break;
        case REFUSED:
            // A red light blinks, bright first, while the green one stays dim. Without one the
            // green light refuses by blinking at 10, twice the rate it has when food is served.
            if (redLight) {
                redLight->color = IsOdd(stateTimer, 6) ? kDim : kWhite;
                greenLight->color = kDim;
            } else {
                greenLight->color = IsOdd(stateTimer, 10) ? kWhite : kDim;
            }
            if (stateTimer > kRefusing) {
                // Otherwise the choice is kept, so start can be pressed again once a slot is free.
                if (instantSpawn) selectedFood = -1;
                ShowStartButton(0);
                next = IDLE;
            }
            break;
        default: next = IDLE;
    }
    // Runs in every state, so a door follows its food even while the machine is busy.
    FollowSlots();
    if (next != machineState) {
        machineState = next;
        stateTimer = 0;
    }
}

void DollhouseFoodMachine::Idle(int& next) {
    const bool chosen = selectedFood >= 0;
    greenLight->color = chosen ? kWhite : kDim;
    if (blinkingLight) blinkingLight->SetBool("blink", chosen);
    if (redLight) redLight->color = kDim;

    const Ref<NetworkView> view = object->Find<NetworkView>();
    bool foodPressed = false;
    // Goes through all the buttons even after a hit, which uses up each press; of several in one
    // frame the last is chosen.
    for (int food = 0; food < std::min(Count(foodButtons), SlotCount()); ++food) {
        if (!Pressed(foodButtons[food])) continue;
        if (IsShared() && view) view->Call(To::Others, "FoodMachineButton", food);
        selectedFood = food;
        foodPressed = true;
    }
    // Start is read first, so its press is used up even when a food button would set off an
    // instant machine anyway.
    if (!Pressed(startButton) && !(foodPressed && instantSpawn)) return;
    // This reaches the calling device as well, whose state may then have left IDLE; passing false
    // spares the next step that test.
    if (IsShared() && view) view->Call(To::All, "FoodMachineButton", -1);
    next = StartStep(false);
}

// At rate 5 a flashing light changes every 0.2 seconds: dim until 0.2, bright until 0.4, then dim
// again.
void DollhouseFoodMachine::ShowLights(bool steady, float rate) {
    greenLight->color = steady || IsOdd(stateTimer, rate) ? kWhite : kDim;
}

void DollhouseFoodMachine::MakeFood() {
    // A coffee machine has a spawn point for each food, so its slot need not be the one that
    // `StartStep` found free. That is why the slot is tested again below, and nothing is made if
    // it is full.
    const int slot = isCoffeeMachine ? selectedFood : selectedSlot;
    if (slot < 0 || slot >= SlotCount() || selectedFood < 0 || selectedFood >= SlotCount() || spawnedFood[slot]) return;
    const Asset<Template> source = Load<Template>(foods[selectedFood]);
    // The item is used without a check further down, so a template that lacks one is turned away
    // before anything is made.
    if (!source || !source->Has("DollhouseItem")) return;
    // The list of offsets may be shorter than that of foods; the rest are not lifted.
    const float lift = selectedFood < Count(offsets) ? offsets[selectedFood] : 0;
    const Ref<Object> made = Instantiate(source, {.position = spawnPoints[slot]->Position() + Vec3{0, lift, 0}});
    if (const Ref<UniqueID> id = made->Find<UniqueID>()) GiveSerialNumber(*id);
    Ref<DollhouseItem> food = made->Find<DollhouseItem>();
    // It stands where the machine stands: on the floor, or on the counter that holds a coffee machine.
    const Ref<depthsortobject> base = object->Find<depthsortobject>();
    const float elevation = base ? base->elevation : 0;
    for (const Ref<depthsortobject>& sorter : made->FindAllInChildren<depthsortobject>()) sorter->elevation = elevation;
    food->targetElevation = food->originalElevation = elevation;
    // Where it was made is where it rests, on both devices: its twin starts from these.
    food->originalPosition = food->targetPosition = food->prevTargetPosition = food->prevPosition = made->Position();
    if (machineSound) AudioSystem::PlayCustomSound(machineSound, made->Position());
    if (IsShared() && source->Has("NetworkView")) {
        // Its twin stands in for it on both devices.
        SharedRoom::Current()->localDhItems.push_back(made);
        made->SetActive(false);
        const Ref<Object> twin = food->CreateNetDollhouseItem();
        // From here on the slot follows the twin, not the hidden original. Without a twin the slot
        // stays empty.
        food = twin ? twin->Find<DollhouseItem>() : nullptr;
        if (!food) return;
        if (const Ref<NetworkView> view = object->Find<NetworkView>()) {
            view->Call(To::Others, "SyncFoodMachine", slot, twin->Find<NetworkView>()->Id());
        }
    }
    spawnedFood[slot] = food;
}

void DollhouseFoodMachine::FollowSlots() {
    for (int slot = 0; slot < SlotCount(); ++slot) {
        // Food moved from its original place no longer fills the slot, which can then be drawn
        // again.
        if (spawnedFood[slot] && !spawnedFood[slot]->isAtOriginalPlace) spawnedFood[slot] = nullptr;
        if (slot < Count(doors) && doors[slot]) doors[slot]->SetBool("click", static_cast<bool>(spawnedFood[slot]));
    }
}

// State 0 is the button at rest and 1 the button pressed; a missing picture changes nothing.
void DollhouseFoodMachine::ShowStartButton(int state) {
    if (!startButton || state >= Count(buttonStates)) return;
    if (const Ref<SpriteRenderer> picture = startButton->object->Find<SpriteRenderer>()) {
        picture->SetSprite(buttonStates[state]);
    }
}

}  // namespace roam
