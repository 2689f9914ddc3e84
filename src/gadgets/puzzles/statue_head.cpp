/*
 * Turns the state of other objects into animator bools. On each Update the statue gathers its
 * books' "click" bools into a list, has Opens compare it with the fixed pattern, and writes the
 * answer to "open", so the head follows the books both ways. The notebook does the same on the
 * fixed step from the surface it was placed on.
 */
#include "gadgets/puzzles/statue_head.h"

#include "items/item/item_state.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseStatueHead);
ROAM_COMPONENT(Dollhouse_notebook);

void DollhouseStatueHead::Describe(Type<DollhouseStatueHead>& type) {
    type.Field("bookObjects", &DollhouseStatueHead::bookObjects);
}

bool DollhouseStatueHead::Opens(const std::vector<bool>& pulled) {
    for (size_t i = 0; i < pulled.size(); ++i) {
        const bool shouldBePulled = i == 1 || i == 3 || i == 5;
        if (pulled[i] != shouldBePulled) return false;
    }
    return true;
}

void DollhouseStatueHead::Update() {
    std::vector<bool> pulled;
    // A null book counts as not pulled but still takes its slot, so later books keep their index.
    for (const Ref<Animator>& book : bookObjects) pulled.push_back(book && book->GetBool("click"));
    if (const Ref<Animator> head = object->Find<Animator>()) head->SetBool("open", Opens(pulled));
}

void Dollhouse_notebook::Describe(Type<Dollhouse_notebook>& type) {
    type.Field("placedSurface", &Dollhouse_notebook::placedSurface).InspectOnly();
}

void Dollhouse_notebook::FixedUpdate() {
    const Ref<Animator> animator = object->Find<Animator>();
    if (!item_state::IsItem(*object) || !animator) return;
    const Ref<DollhouseSurface> surface = item_state::PlacedOnSurface(*object);
    placedSurface = surface ? surface->object : nullptr;
    // On a surface of another type, "isTable" keeps its last value.
    if (!surface) {
        animator->SetBool("isTable", false);
    } else if (surface->surfaceType == SurfaceType::TABLE) {
        animator->SetBool("isTable", true);
    }
}

}  // namespace roam
