#pragma once

#include "platform/ui/pointer.h"

namespace roam {

/// A window onto a larger child, which fingers and the wheel move by its anchored position. It clips its children.
/// Code may move or resize the content at any time; content that lies beyond its ends springs back.
class ScrollView : public Component, public PointerHandler {
public:
    static void Describe(Type<ScrollView>& type);

    Ref<Object> content;  ///< The first child unless content names another.
    /// The directions in which the player may scroll.
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    /// Off for content that its own component snaps into place.
    bool bounded = true;
    /// Of the content, in canvas units a second.
    Vec2 velocity;

    /// x from 0 at the content's left end to 1 at its right; y from 0 at its bottom to 1 at its top.
    /// Content that fits the window reads as at its left and top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedX(float x);
    void SetNormalizedY(float y);
    bool IsDragging() const { return dragging; }

    void OnBuilt() override;
    void Validate(ContentReport& report) override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent&) override { velocity = {}; }
    bool TakesDrag(Vec2 moved) const override;
    void OnDragStart(const PointerEvent& event) override;
    void OnDragMove(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { dragging = false; }
    /// Called for the view under the mouse.
    void OnWheel(float notches);
    /// The content's anchored positions between which it covers the window.
    Rect Limits() const;

private:
    Vec2 ContentPosition() const;
    void MoveContent(Vec2 position);
    Vec2 AlongAxes(Vec2 vector) const;

    bool dragging = false;
    Vec2 grabOffset;  ///< From the finger to the content's anchored position.
};

}  // namespace roam
