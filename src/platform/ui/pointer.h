#pragma once

#include "platform/scene/call.h"

namespace roam {

/// What one finger does to the interface. Positions are pixels from the bottom left of the screen.
struct PointerEvent {
    int finger = 0;
    Vec2 position;
    Vec2 pressPosition;
    Ref<Object> hit;  ///< The frontmost element under the finger now, if any.
};

/// For components that answer fingers on their element or its children: `class Tile : public Component, public
/// PointerHandler`. A press goes to the nearest object, from the touched one upward, with an enabled handler that takes
/// it; a drag likewise, and it cancels a press that another object took. All handlers of that object are told.
class PointerHandler {
public:
    virtual bool TakesPresses() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    /// Follows every OnPointerDown, also when a drag cancels the press or the object has been hidden.
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the finger lifted over the element that it pressed and has dragged nothing.
    virtual void OnPointerClick(const PointerEvent&) {}

    /// `moved` is the way the finger has come since the press, in pixels.
    virtual bool TakesDrag(Vec2 /*moved*/) const { return false; }
    virtual void OnDragStart(const PointerEvent&) {}
    /// In every frame of the drag, moving or not.
    virtual void OnDragMove(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}

protected:
    ~PointerHandler() = default;
};

/// For components that let some touches pass through their element and its children.
class HitFilter {
public:
    virtual bool AcceptsHit(Vec2 screenPoint) const = 0;

protected:
    ~HitFilter() = default;
};

/// Lets content bind pointer events: `PointerEvents: {onDown: Crane.LeftClicked, onUp: Crane.LeftClick}`.
class PointerEvents : public Component, public PointerHandler {
public:
    static void Describe(Type<PointerEvents>& type);

    bool TakesPresses() const override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

private:
    std::vector<Call> onDown, onUp, onClick;
};

/// Makes bound calls in their order, each offered the same value.
void InvokeAll(const std::vector<Call>& calls, const Json& offered = {});

}  // namespace roam
