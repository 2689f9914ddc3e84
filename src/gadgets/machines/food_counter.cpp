/*
 * Turns a tap on a button into one piece of food at the spawn point and refuses more until that
 * piece is gone or has moved. `Update` finds the tapped button and hands its index to `Press`,
 * which makes the food and marks the point occupied; later frames watch the food and free the
 * point again.
 */
#include "gadgets/machines/food_counter.h"

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/dispenser.h"
#include "items/item/item_state.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "player/touch_data.h"

namespace roam {

ROAM_COMPONENT(Dollhouse_Preschool_FoodMachine);

void Dollhouse_Preschool_FoodMachine::Describe(Type<Dollhouse_Preschool_FoodMachine>& type) {
    type.Field("foodButtons", &Dollhouse_Preschool_FoodMachine::foodButtons).Required();
    type.Field("itemList", &Dollhouse_Preschool_FoodMachine::itemList).Required();
    type.Field("spawnPoint", &Dollhouse_Preschool_FoodMachine::spawnPoint).Required();
    type.Field("spawnSound", &Dollhouse_Preschool_FoodMachine::spawnSound);
    type.Field("ovenSurface", &Dollhouse_Preschool_FoodMachine::ovenSurface);
    type.Property(
        "spawnOccupied", +[](Dollhouse_Preschool_FoodMachine& counter) { return counter.spawnOccupied; });
}

void Dollhouse_Preschool_FoodMachine::Update() {
    if (Input::PointerPressed() && !gin::IsPointerOverUI()) {
        for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
            for (int button = 0; button < Count(foodButtons); ++button) {
                if (hit->object == foodButtons[button]) Press(button);
            }
        }
    }
    // This runs after the taps are handled, so a tap in the very frame in which the food leaves is
    // still refused. Once `food` is forgotten, putting it back on the point does not block the
    // counter again.
    if (spawnOccupied && (!food || food->Position() != spawnPoint->Position())) {
        spawnOccupied = false;
        food = nullptr;
    }
}

void Dollhouse_Preschool_FoodMachine::Press(int index) {
    // A button without a template does nothing: with four buttons and three templates, index 3
    // stops here.
    if (spawnOccupied || !HasIndex(itemList, index)) return;
    if (ovenSurface && ovenSurface->occupiedBy) {
        item_state::Reset(*ovenSurface->occupiedBy);
        ovenSurface->occupiedBy = nullptr;
        ovenSurface->isOccupiedSitting = false;
    }
    if (spawnSound) AudioSystem::PlayCustomSound(spawnSound, object->Position());
    const Asset<Template> source = Load<Template>(itemList[index]);
    // A template that does not load leaves `spawnOccupied` false, so the next press is accepted,
    // though the oven has been emptied by then.
    if (!source) return;
    food = Instantiate(source, {.position = spawnPoint->Position(), .angle = 0});
    KeepMadeItem(*food);
    item_state::SetHomeHere(*food);
    spawnOccupied = true;
}

}  // namespace roam
