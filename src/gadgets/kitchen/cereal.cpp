/*
 * Fills a bowl that stands under the dispenser. Each frame Update takes the detector's current
 * object as the bowl, passes its presence to the animator and looks for a surface among the bowl's
 * children. If nothing occupies that surface, CerealMake copies the cereal into the bowl. Only the
 * occupied surface stops a second copy, so the new item has to claim it at once.
 */
#include "gadgets/kitchen/cereal.h"

#include "items/dispenser.h"
#include "items/item/dollhouse_item.h"
#include "items/item_detector.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(dollhouse_cereal);

namespace {

Ref<DollhouseSurface> InsideOf(const Ref<Object>& bowl) { return bowl->FindInChildren<DollhouseSurface>(); }

}  // namespace

void dollhouse_cereal::Describe(Type<dollhouse_cereal>& type) {
    type.Field("cerealToSpawn", &dollhouse_cereal::cerealToSpawn).Required();
    type.Field("cerealDetector", &dollhouse_cereal::cerealDetector).Required();
    type.Field("detectedBowl", &dollhouse_cereal::detectedBowl).InspectOnly();
    type.Field("cerealInBowl", &dollhouse_cereal::cerealInBowl).InspectOnly();
    type.Field("spawnedCereal", &dollhouse_cereal::spawnedCereal).InspectOnly();
}

void dollhouse_cereal::Update() {
    detectedBowl = cerealDetector->detectedObject;
    if (const Ref<Animator> animator = object->Find<Animator>())
        animator->SetBool("detected", static_cast<bool>(detectedBowl));
    if (!detectedBowl) return;
    const Ref<DollhouseSurface> inside = InsideOf(detectedBowl);
    if (!inside) return;
    // Not reached without a bowl and its surface, so the flag then keeps the value of the last
    // bowl seen.
    cerealInBowl = static_cast<bool>(inside->occupiedBy);
    if (!cerealInBowl) CerealMake();
}

void dollhouse_cereal::CerealMake() {
    if (!detectedBowl) return;
    const Ref<DollhouseSurface> inside = InsideOf(detectedBowl);
    if (!inside) return;
    spawnedCereal = Instantiate(cerealToSpawn, {.parent = detectedBowl});
    // The source item waits out of play, so its copy is switched on here.
    spawnedCereal->SetActive(true);
    if (const Ref<UniqueID> id = spawnedCereal->Find<UniqueID>()) GiveSerialNumber(*id);
    // The bowl is taken in this very frame, so that the next one does not fill it again.
    if (const Ref<DollhouseItem> cereal = spawnedCereal->Find<DollhouseItem>()) cereal->SetMoveSurface(inside);
}

}  // namespace roam
