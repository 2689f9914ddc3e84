/*
 * Follows each finger from press to release and tells the handlers under it. Route runs once a
 * frame: it drops the touches that ended last time, sends the wheel to a scroll view, then passes
 * each finger to Follow, which presses, starts a drag, moves it and releases, in that order. A
 * touch remembers which objects it pressed and dragged, and UnlessHeld reads those of the other
 * touches to keep two fingers off one object.
 */
#include "platform/ui/router.h"

#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/ui/interface.h"
#include "platform/ui/scroll_view.h"

namespace roam {
namespace {

/// Of the screen's height. Generous, because a small child's tap slides.
constexpr float kDragThreshold = 0.02f;

/// The nearest object, from `element` upward, with a running handler that passes the test.
template <class Test>
Ref<Object> NearestTaker(Ref<Object> element, Test takes) {
    // An object is returned as soon as one of its handlers takes the event; Send then tells its
    // other handlers too.
    for (; element; element = element->Parent()) {
        for (const auto& component : element->OwnedComponents()) {
            const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler && component->IsActiveAndEnabled() && takes(*handler)) return element;
        }
    }
    return {};
}

void Send(Ref<Object> target, void (PointerHandler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!target) return;
    // The closing events reach an object that was hidden in the meantime, so that it can let go of
    // its pressed or dragged state. Disabled components get neither these nor other events.
    const bool alwaysDue = method == &PointerHandler::OnPointerUp || method == &PointerHandler::OnDragEnd;
    for (const Ref<PointerHandler> handler : target->FindAll<PointerHandler>()) {
        const Ref<Component> component = handler.As<Component>();
        if (!component->IsEnabled() || !(alwaysDue || target->IsActiveInHierarchy())) continue;
        component->RunGuarded("pointer event", [&] { (*handler.*method)(event); });
    }
}

Ref<Object> PressTaker(Ref<Object> element) {
    return NearestTaker(element, [](const PointerHandler& handler) { return handler.TakesPresses(); });
}

}  // namespace

void PointerRouter::Route() {
    // Ended touches stay until the next call, so IsFingerOver still answers in the frame of the
    // release. They go before new fingers are read, so a reused id can't match an old touch.
    std::erase_if(touches, [&](const Touch& touch) { return Includes(ended, touch.event.finger); });
    ended.clear();

    // Until the first touch or mouse move nothing lies under the pointer, and a headless run that only plays the
    // game's own logic saves a search of every element on every frame.
    const Ref<Object> underPointer = Input::HasPointer() ? Interface::HitAt(Input::PointerPosition()) : nullptr;
    pointerOver = static_cast<bool>(underPointer);
    if (underPointer && Input::Wheel() != 0) {
        const Ref<ScrollView> view = underPointer->FindInParents<ScrollView>();
        if (view && view->IsEnabled()) view->OnWheel(Input::Wheel());
    }

    for (const Finger& finger : Input::Fingers()) {
        if (finger.phase == FingerPhase::Began) {
            Touch& touch = touches.emplace_back();
            touch.event.finger = finger.id;
            touch.event.pressPosition = finger.position;
        }
        for (Touch& touch : touches) {
            if (touch.event.finger == finger.id) Follow(touch, finger);
        }
    }
}

bool PointerRouter::IsFingerOver(int fingerId) const {
    return std::ranges::any_of(touches,
                               [&](const Touch& touch) { return touch.event.finger == fingerId && touch.over; });
}

void PointerRouter::Follow(Touch& touch, const Finger& finger) {
    touch.event.position = finger.position;
    touch.event.hit = Interface::HitAt(finger.position);
    touch.over = static_cast<bool>(touch.event.hit);
    if (finger.phase == FingerPhase::Began) Press(touch);
    // On a screen 1000 pixels high a finger must come more than 20 pixels from its press.
    if (!touch.moved && Distance(finger.position, touch.event.pressPosition) > kDragThreshold * Screen::Height()) {
        StartDrag(touch);
    }
    // Also sent in the frame that starts the drag, right after OnDragStart. Without a dragged
    // object Send does nothing.
    Send(touch.dragged, &PointerHandler::OnDragMove, touch.event);
    if (finger.phase == FingerPhase::Ended) Release(touch);
}

void PointerRouter::Press(Touch& touch) {
    touch.touched = touch.event.hit;
    touch.pressed = UnlessHeld(PressTaker(touch.touched), touch);
    Send(touch.pressed, &PointerHandler::OnPointerDown, touch.event);
}

void PointerRouter::StartDrag(Touch& touch) {
    // Set even if nobody takes the drag, so handlers are asked once per touch, with the way come
    // at that moment.
    touch.moved = true;
    const Vec2 way = touch.event.position - touch.event.pressPosition;
    const auto takesDrag = [&](const PointerHandler& handler) { return handler.TakesDrag(way); };
    // The search starts from the element first touched, not from what lies under the finger now.
    touch.dragged = UnlessHeld(NearestTaker(touch.touched, takesDrag), touch);
    if (!touch.dragged) return;
    // Another object takes over, so the press ends without a click. Clearing it keeps Release from
    // sending a second OnPointerUp.
    if (touch.pressed != touch.dragged)
        Send(std::exchange(touch.pressed, {}), &PointerHandler::OnPointerUp, touch.event);
    Send(touch.dragged, &PointerHandler::OnDragStart, touch.event);
}

void PointerRouter::Release(Touch& touch) {
    // Both are cleared before anything is sent: the touch lingers until the next Route and would
    // otherwise still hold its objects against other fingers.
    const Ref<Object> pressed = std::exchange(touch.pressed, {});
    const Ref<Object> dragged = std::exchange(touch.dragged, {});
    // A finger that stayed put taps what it pressed, also when that grew or moved away from under it meanwhile.
    const bool stayed = !touch.moved && pressed && pressed->IsActiveInHierarchy();
    // Lifting over a child of the pressed object counts too, since PressTaker climbs to the same
    // object. If both are null this is true, but Send ignores a null target.
    const bool clicks = !dragged && (PressTaker(touch.event.hit) == pressed || stayed);
    Send(pressed, &PointerHandler::OnPointerUp, touch.event);
    if (clicks) Send(pressed, &PointerHandler::OnPointerClick, touch.event);
    Send(dragged, &PointerHandler::OnDragEnd, touch.event);
    // Only noted here, because Route is still looping over touches.
    ended.push_back(touch.event.finger);
}

Ref<Object> PointerRouter::UnlessHeld(Ref<Object> target, const Touch& asking) const {
    for (const Touch& touch : touches) {
        // The asking touch is left out, so a finger may drag the object that it pressed itself.
        if (&touch != &asking && (touch.pressed == target || touch.dragged == target)) return {};
    }
    return target;
}

}  // namespace roam
