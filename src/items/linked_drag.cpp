#include "items/linked_drag.h"

#include "items/item/dollhouse_item.h"
#include "platform/physics/collider.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(LinkedDrag);

void LinkedDrag::Describe(Type<LinkedDrag>& type) {
    type.Field("linkedDragItem", &LinkedDrag::linkedDragItem);
    type.Field("curtainDrag", &LinkedDrag::curtainDrag);
    type.Field("leftdirection", &LinkedDrag::leftdirection);
    type.Field("dragFactor", &LinkedDrag::dragFactor);
    type.Field("sizeY", &LinkedDrag::sizeY);
}

void LinkedDrag::Update() {
    if (!linkedDragItem || !curtainDrag) return;
    const float x = curtainDrag->targetPosition.x;
    if (x > curtainDrag->maxDragPosX) return;
    const float along = InverseLerp(curtainDrag->minDragPosX, curtainDrag->maxDragPosX, x);
    const float width = (leftdirection ? 1 - along : along) * dragFactor;
    linkedDragItem->SetSize({width, sizeY});
    linkedDragItem->SetOffset({(leftdirection ? -width : width) / 2, 0});
}

}  // namespace roam
