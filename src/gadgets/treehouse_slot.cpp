/*
 * Keeps at most one decoration, made from the template that `slotResource` names. `Start` makes
 * the first; a press in the top strip puts a drawn variant into `slotResource` and makes it anew.
 */
#include "gadgets/treehouse_slot.h"

#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TreehouseSlot);

void TreehouseSlot::Describe(Type<TreehouseSlot>& type) {
    type.Field("slotResource", &TreehouseSlot::slotResource);
    type.Field("slotVariants", &TreehouseSlot::slotVariants);
    type.Field("slotInstance", &TreehouseSlot::slotInstance).InspectOnly();
}

void TreehouseSlot::Start() { Refresh(); }

void TreehouseSlot::Update() {
    if (!Input::PointerPressed() || slotVariants.size() < 2) return;
    // Heights count from the bottom: on a screen 1000 high, a press at 950 re-rolls and one at 850
    // does not.
    if (Input::PointerPosition().y <= kTopShare * static_cast<float>(Screen::Height())) return;
    slotResource = Random::Pick(slotVariants);
    Refresh();
}

void TreehouseSlot::Refresh() {
    if (slotInstance) slotInstance->Destroy();
    // Cleared before the early returns, so a failed load leaves no reference to the destroyed
    // piece.
    slotInstance = nullptr;
    if (slotResource.empty()) return;
    const Asset<Template> piece = Load<Template>(slotResource);
    if (!piece) {
        Log::Error("The treehouse has no decoration ", slotResource);
        return;
    }
    slotInstance = Instantiate(piece, {.parent = object});
}

}  // namespace roam
