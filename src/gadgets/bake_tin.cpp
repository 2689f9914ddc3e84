/*
 * Empties the tin and sets its baking time to zero whenever its own item is reset.
 */
#include "gadgets/bake_tin.h"

#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(bakeTin);

void bakeTin::ResetBakeTin() {
    muffin = nullptr;
    timer = 0;
}

void bakeTin::OnItemReset(DollhouseItem& item) {
    if (item.object == object) ResetBakeTin();
}

}  // namespace roam
