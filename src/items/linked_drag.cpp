#include "items/linked_drag.h"

#include <algorithm>
#include <cmath>

#include "avatar/player_character.h"
#include "items/item/dollhouse_item.h"
#include "platform/physics/collider.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr double kReach = 500;  ///< World units from a scene's origin that hold every place of the dollhouse scenes.
constexpr float kLeastReported = 0.05f;  ///< World units that the handle moves before the other player hears of it.

}  // namespace

ROAM_COMPONENT(LinkedDrag);

void LinkedDrag::Describe(Type<LinkedDrag>& type) {
    type.Field("linkedDragItem", &LinkedDrag::linkedDragItem);
    type.Field("curtainDrag", &LinkedDrag::curtainDrag);
    type.Field("leftdirection", &LinkedDrag::leftdirection);
    type.Field("dragFactor", &LinkedDrag::dragFactor);
    type.Field("sizeY", &LinkedDrag::sizeY);
    type.RemoteCall("DrawRPC", &LinkedDrag::DrawRPC).ByAnyone().Real(-kReach, kReach);
}

void LinkedDrag::Start() {
    if (curtainDrag) sharedX = curtainDrag->targetPosition.x;
}

void LinkedDrag::Update() {
    if (!linkedDragItem || !curtainDrag) return;
    ReportDraw();
    const float x = curtainDrag->targetPosition.x;
    if (x > curtainDrag->maxDragPosX) return;
    const float along = InverseLerp(curtainDrag->minDragPosX, curtainDrag->maxDragPosX, x);
    const float width = (leftdirection ? 1 - along : along) * dragFactor;
    linkedDragItem->SetSize({width, sizeY});
    linkedDragItem->SetOffset({(leftdirection ? -width : width) / 2, 0});
}

bool LinkedDrag::IsHeldHere() const {
    const Ref<PlayerCharacter> player = PlayerCharacter::Local();
    return player && player->IsHolding(*curtainDrag->object);
}

/// The owner's stream tells the other player; the other player tells the owner, whose stream then agrees.
void LinkedDrag::ReportDraw() {
    const Ref<NetworkView> view = object->Find<NetworkView>();
    const float x = curtainDrag->targetPosition.x;
    if (!view || view->IsMine() || std::abs(x - sharedX) < kLeastReported) return;
    sharedX = x;
    view->Call(To::Others, "DrawRPC", x);
}

void LinkedDrag::DrawRPC(float x) {
    if (!curtainDrag || IsHeldHere()) return;
    sharedX = std::clamp(x, curtainDrag->minDragPosX, curtainDrag->maxDragPosX);
    curtainDrag->targetPosition.x = sharedX;
}

void LinkedDrag::WriteStream(NetworkValues& stream) {
    if (curtainDrag) stream.Write(curtainDrag->targetPosition.x);
}

void LinkedDrag::ReadStream(NetworkValues& stream) {
    float x = 0;
    if (stream.Read(x) && std::abs(x - sharedX) >= kLeastReported) DrawRPC(x);
}

}  // namespace roam
