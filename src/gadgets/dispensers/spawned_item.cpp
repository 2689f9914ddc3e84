/*
 * Makes the items that props hand out and tells when one has left its place. A prop keeps the
 * object it gets from `SpawnItem` and asks `MovedAway` about it in its own update.
 */
#include "gadgets/dispensers/spawned_item.h"

#include "items/depth_sorter.h"
#include "items/dispenser.h"
#include "items/item/dollhouse_item.h"
#include "items/item/item_types.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/log.h"
#include "platform/scene/template.h"

namespace roam {

Ref<Object> SpawnItem(const std::string& resourcePath, Vec3 position, float elevation, Ref<Object> parent) {
    const Asset<Template> source = Load<Template>(resourcePath);
    if (!source) {
        Log::Error("No template ", resourcePath, " to hand out");
        return nullptr;
    }
    const Ref<Object> made = Instantiate(source, {.parent = parent, .position = position});
    // Multiplies the copy's own scale, so a template that is not at scale 1 keeps its proportions.
    if (NetworkRoomManager::IsOutdoors()) made->SetLocalScale(made->LocalScale() * kTownScale);
    if (const Ref<UniqueID> id = made->Find<UniqueID>()) GiveSerialNumber(*id);
    // Sorters on children get the same height, so the item's parts stay together in depth.
    for (const Ref<depthsortobject>& sorter : made->FindAllInChildren<depthsortobject>()) sorter->elevation = elevation;
    if (const Ref<DollhouseItem> item = made->Find<DollhouseItem>())
        item->originalElevation = item->targetElevation = elevation;
    return made;
}

bool MovedAway(const Ref<Object>& spawned, Vec3 spawnPoint) { return !spawned || spawned->Position() != spawnPoint; }

}  // namespace roam
