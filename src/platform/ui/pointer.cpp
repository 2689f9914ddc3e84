#include "platform/ui/pointer.h"

#include "platform/scene/type.h"

namespace roam {

void InvokeAll(const std::vector<Call>& calls, const Json& offered) {
    for (const Call& call : calls) call.Invoke(offered);
}

ROAM_COMPONENT(PointerEvents);

void PointerEvents::Describe(Type<PointerEvents>& type) {
    type.Field("onDown", &PointerEvents::onDown);
    type.Field("onUp", &PointerEvents::onUp);
    type.Field("onClick", &PointerEvents::onClick);
    type.Field("onDragStart", &PointerEvents::onDragStart);
    type.Field("onDragMove", &PointerEvents::onDragMove);
    type.Field("onDragEnd", &PointerEvents::onDragEnd);
    type.Field("onEnter", &PointerEvents::onEnter);
    type.Field("onExit", &PointerEvents::onExit);
}

bool PointerEvents::TakesPresses() const { return !onDown.empty() || !onUp.empty() || !onClick.empty(); }
void PointerEvents::OnPointerDown(const PointerEvent&) { InvokeAll(onDown); }
void PointerEvents::OnPointerUp(const PointerEvent&) { InvokeAll(onUp); }
void PointerEvents::OnPointerClick(const PointerEvent&) { InvokeAll(onClick); }

bool PointerEvents::TakesDrag(Vec2) const { return !onDragStart.empty() || !onDragMove.empty() || !onDragEnd.empty(); }
void PointerEvents::OnDragStart(const PointerEvent&) { InvokeAll(onDragStart); }
void PointerEvents::OnDragMove(const PointerEvent&) { InvokeAll(onDragMove); }
void PointerEvents::OnDragEnd(const PointerEvent&) { InvokeAll(onDragEnd); }

void PointerEvents::OnPointerEnter(const PointerEvent&) { InvokeAll(onEnter); }
void PointerEvents::OnPointerExit(const PointerEvent&) { InvokeAll(onExit); }

}  // namespace roam
