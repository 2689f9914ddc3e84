#pragma once

#include "platform/scene/component.h"

namespace roam {

class BoxCollider;
class DollhouseItem;

/// Keeps a curtain's collider as wide as its handle has drawn it.
class LinkedDrag : public Component {
public:
    static void Describe(Type<LinkedDrag>& type);

    Ref<BoxCollider> linkedDragItem;
    Ref<DollhouseItem> curtainDrag;  ///< The handle.
    bool leftdirection = false;
    float dragFactor = 12;  ///< The width when fully drawn.
    float sizeY = 9;

    void Update() override;
};

}  // namespace roam
