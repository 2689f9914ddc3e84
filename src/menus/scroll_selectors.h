#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace roam {

class Label;

// Both stand beside a `ScrollView: {bounded: false, inertia: false}`, which moves the content under a finger, and take
// over when the finger lifts.

/// Turns a row of pages, one at a time.
class ScrollPageSelector : public Component, public PointerHandler {
public:
    static void Describe(Type<ScrollPageSelector>& type);

    Ref<Object> nodeContent;
    int iCurrentItem = 0;
    int itemCount = 2;
    int itemSize = 1625;  ///< The width of a page.

    /// Back to the first page, at once.
    void Reset();
    void PrevPage();
    void NextPage();
    void OnDrag() { bInDrag = true; }
    void OnDrop();

    void Update() override;
    bool TakesPresses() const override { return false; }
    void OnDragStart(const PointerEvent&) override { OnDrag(); }
    void OnDragEnd(const PointerEvent&) override { OnDrop(); }

private:
    void Turn(int pages);
    float RestingX() const { return -static_cast<float>(iCurrentItem * itemSize); }

    bool bInDrag = false;
    bool bGoToNearestElement = false;
};

/// A drum of lines that is flicked, slows down and comes to rest on one of them.
class ScrollSelector : public Component, public PointerHandler {
public:
    static void Describe(Type<ScrollSelector>& type);

    Ref<Object> nodeContent;
    Ref<Label> txtNode;  ///< An entry a line; optional.
    int itemSize = 68;
    int itemCount = 12;
    int iCurrentItem = 0;
    std::string sOriginalText;  ///< The lines without their colours.

    /// Jumps to the current entry.
    void Refresh();
    void RefreshContentSize();
    std::string GetOriginalText() const;
    /// Picks out the line in the middle.
    void SetTextColor();
    void OnDrag();
    void OnDrop();
    void OnUp();
    void OnDown();

    void Start() override;
    void Update() override;
    bool TakesPresses() const override { return false; }
    void OnDragStart(const PointerEvent&) override { OnDrag(); }
    void OnDragEnd(const PointerEvent&) override { OnDrop(); }

private:
    float Y() const { return nodeContent->LocalPosition().y; }
    void SetY(float y) { nodeContent->SetLocalPosition({0, y}); }
    int CentredItem() const;
    void Coast();

    bool bInDrag = false;
    bool bPosChanged = false;  ///< It is coasting.
    bool bGoToNearestElement = false;
    float fSpeed = 0;  ///< Units a frame.
    float fLastPos = 0;
    int lastItem = 0;
    bool init = true;  ///< The first change of the middle line is silent.
};

}  // namespace roam
