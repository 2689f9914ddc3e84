/*
 * Binds pointer events to lists of calls from content and runs each list in order when its event
 * arrives.
 */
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
}

// With nothing bound it declines the press, which then goes to the nearest taker further up. One
// bound list is enough to take it.
bool PointerEvents::TakesPresses() const { return !onDown.empty() || !onUp.empty() || !onClick.empty(); }
void PointerEvents::OnPointerDown(const PointerEvent&) { InvokeAll(onDown); }
void PointerEvents::OnPointerUp(const PointerEvent&) { InvokeAll(onUp); }
void PointerEvents::OnPointerClick(const PointerEvent&) { InvokeAll(onClick); }

}  // namespace roam
