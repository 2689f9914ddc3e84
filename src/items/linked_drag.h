#pragma once

#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class BoxCollider;
class DollhouseItem;

/// Keeps a curtain's collider as wide as its handle has drawn it. In a shared room, with a view beside it, the view's
/// owner streams where the handle is and the other player reports where its own finger has drawn it.
class LinkedDrag : public Component, public StreamListener {
public:
    static void Describe(Type<LinkedDrag>& type);

    Ref<BoxCollider> linkedDragItem;
    Ref<DollhouseItem> curtainDrag;  ///< The handle.
    bool leftdirection = false;
    float dragFactor = 12;  ///< The width when fully drawn.
    float sizeY = 9;

    void Start() override;
    void Update() override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;
    void DrawRPC(float x);

private:
    bool IsHeldHere() const;
    void ReportDraw();

    float sharedX = 0;  ///< Where both devices last knew the handle to be.
};

}  // namespace roam
