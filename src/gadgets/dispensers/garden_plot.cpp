/*
 * Passes the flower's watering on to the plot's animator each frame, while the plot's animation
 * calls back to grow a plant or take it away. Whether the spawn point is taken is held both in
 * `spawnOccupied` and in the animator's bool of that name, and the two are written together.
 */
#include "gadgets/dispensers/garden_plot.h"

#include "core/audio/audio_system.h"
#include "gadgets/dispensers/spawned_item.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(preschool_garden_watering);

void preschool_garden_watering::Describe(Type<preschool_garden_watering>& type) {
    type.Field("flower", &preschool_garden_watering::flower).Required();
    type.Field("plot", &preschool_garden_watering::plot).Required();
    type.Field("spawnPoint", &preschool_garden_watering::spawnPoint).Required();
    type.Field("spawnSound", &preschool_garden_watering::spawnSound);
    type.Field("itemList", &preschool_garden_watering::itemList).Required();
    type.Field("plant", &preschool_garden_watering::plant).InspectOnly();
    type.Field("spawnOccupied", &preschool_garden_watering::spawnOccupied).InspectOnly();
    type.Method("SpawnPlant", &preschool_garden_watering::SpawnPlant);
    type.Method("Destroy", &preschool_garden_watering::Destroy);
}

void preschool_garden_watering::Update() {
    plot->SetBool("watered", flower->GetBool("watering"));
    // A null plant counts as moved away, so a spawn that failed frees the spot here by itself.
    if (spawnOccupied && MovedAway(plant, spawnPoint->Position())) {
        spawnOccupied = false;
        plot->SetBool("spawnOccupied", false);
        plant = nullptr;
    }
}

void preschool_garden_watering::SpawnPlant(int i) {
    // The index comes from the animation, so it is checked against this plot's own list.
    if (i < 0 || i >= Count(itemList)) {
        Log::Error("The plot ", object->Path(), " has no plant ", i);
        return;
    }
    if (spawnSound) AudioSystem::PlayCustomSound(spawnSound, plot->object->Position());
    plant = SpawnItem(itemList[i], spawnPoint->Position(), HeightOf(*spawnPoint, *plot->object));
    if (plant) plant->SetAngle(0);
    // Set even when no plant was made; the next `Update` clears it again.
    spawnOccupied = true;
    plot->SetBool("spawnOccupied", true);
}

void preschool_garden_watering::Destroy() {
    if (plant) plant->Destroy();
}

}  // namespace roam
