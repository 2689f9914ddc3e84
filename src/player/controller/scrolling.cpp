/*
 * Moves and zooms the view by touch. ControlView handles empty-handed fingers while the character
 * is hidden: the first drags the view, a second pinches the zoom slider, and lifting them ends it.
 * ScrollAtEdges serves a finger that holds something, scrolling the view or the doll menu as it
 * nears the border of the screen. Each touch carries its own flags and starting points, while
 * bPinching and zoomStart are shared between the fingers.
 */
#include "core/hud_state.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "items/item/scene_rules.h"
#include "items/room_manager.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/ui/interface.h"
#include "platform/ui/slider.h"
#include "player/draggable_car.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

/// The border of the screen in which a held thing scrolls the view, and the speed for each screen's length into it.
struct EdgeZone {
    float width;
    Vec2 gain;
};
constexpr EdgeZone kItemEdge{0.05f, {1000, 800}};
constexpr EdgeZone kTruckEdge{0.25f, {80, 60}};
constexpr float kMenuEdgeGain = 500;
constexpr float kMenuScrollDepth = 4;  // Outdoors, how far below the menu a held doll scrolls it.

constexpr float kTreehouseMenuTop = -2.7f;
constexpr float kPinchGain = -0.4f;  // Of the zoom slider, for fingers that spread to twice their distance.
constexpr float kLeastSquaredPinch = 0.1f;
constexpr float kLeastSquaredScroll = 0.0001f;

bool IsMenuOpen() { return dollmenu::Instance() && dollmenu::Instance()->isOpened; }

Ref<Slider> ZoomSlider() { return HudState::Current() ? HudState::Current()->zoomSlider : nullptr; }

/// Positive in the low border, negative in the high one, and 0 between them.
float EdgeDepth(float viewport, float lowWidth, float highWidth) {
    // With a width of 0.05 on both sides, 0.02 gives 0.03 and 0.98 gives -0.03. Times the item
    // gain of 1000 that is a speed of 30 either way.
    return Clamp(viewport, lowWidth, 1 - highWidth) - viewport;
}

bool IsHeldOverMenu(const Object& held) {
    if (!item_state::IsDoll(held) || !IsMenuOpen()) return false;
    const float y = held.Position().y;
    return NetworkRoomManager::IsOutdoors() ? IsBelowMenuBar(y, kMenuScrollDepth) : y < kMenuStripTop;
}

void Zoom(float from, float spread) {
    // A spread of 1 changes nothing, 2 lowers the slider by 0.4 and 0.5 raises it by 0.2. During a
    // pinch `from` is the value at its start, so the change does not add up from frame to frame.
    if (ZoomSlider()) ZoomSlider()->SetValue(from + (spread - 1) * kPinchGain);
}

float Spread(const TouchData& a, const TouchData& b) {
    const Vec2 start = a.dragStartScreenPosition - b.dragStartScreenPosition;
    // Fingers that start almost on the same spot give 1, no zoom, as dividing by so small a
    // distance would make the slider leap.
    return start.SquaredLength() > kLeastSquaredPinch ? Distance(a.touchPosition, b.touchPosition) / start.Length() : 1;
}

bool IsViewFree() { return !HudState::Current() || !HudState::Current()->isTutorialVisible; }

void ZoomByWheel() {
    if (Input::WheelPinch() == 1 || !NetworkRoomManager::IsOutdoors() || !ZoomSlider()) return;
    if (NetworkRoomManager::Instance()->disableControls || !IsViewFree() || Interface::IsPointerOver()) return;
    Zoom(ZoomSlider()->Value(), Input::WheelPinch());
}

void ScrollWith(TouchData& touch, FollowCam& camera) {
    const Vec2 moved = touch.WorldPoint() - touch.dragStartPosition;
    // A smaller move leaves the starting point alone, so slow movement adds up until it passes
    // 0.01 units.
    if (moved.SquaredLength() <= kLeastSquaredScroll) return;
    camera.ScrollPos(moved.x, moved.y);
    // Asked for again instead of reused, because scrolling the camera can shift the world point
    // under the finger.
    touch.dragStartPosition = touch.WorldPoint();
    if (HudState::Current()) HudState::Current()->SetFlag("toggle", false);
}

}  // namespace

void PlayerControlMain::CloseDollMenu() {
    if (IsMenuOpen()) dollmenu::Instance()->Toggle();
}

void PlayerControlMain::CloseMenuAtHome(const TouchData& touch) {
    if (InTreehouse() && touch.WorldPoint().y > kTreehouseMenuTop && !touch.beganOnInterface) CloseDollMenu();
}

// The touch must hold something: itemInHand is dereferenced without a check.
void PlayerControlMain::ScrollAtEdges(const TouchData& touch) {
    HudState* const hud = HudState::Current();
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!hud || !camera) return;
    const Vec2 viewport{touch.touchPosition.x / Screen::Width(), touch.touchPosition.y / Screen::Height()};

    if (IsHeldOverMenu(*touch.itemInHand)) {
        // The left border widens with the zoom factor, from 0.05 at the closest zoom to 0.1 at
        // twice that.
        const float leftWidth = kItemEdge.width * hud->zoomFactor / HudState::kClosestZoom;
        const float depth = EdgeDepth(viewport.x, leftWidth, kItemEdge.width);
        if (depth != 0) dollmenu::Instance()->Scroll(depth > 0, std::abs(depth) * kMenuEdgeGain);
        return;
    }

    // A truck starts scrolling much further from the border, but more gently: at the very edge it
    // reaches 0.25 * 80 = 20 sideways, an item 0.05 * 1000 = 50.
    const EdgeZone edge = hud->bMissionMode && touch.itemInHand->Find<DraggableCar>() ? kTruckEdge : kItemEdge;
    const float depthX = EdgeDepth(viewport.x, edge.width, edge.width);
    depthX != 0 ? camera->ScrollX(depthX * edge.gain.x) : camera->SlowScroll();
    if (!NetworkRoomManager::IsOutdoors() || IsMenuOpen()) return;
    const float depthY = EdgeDepth(viewport.y, edge.width, edge.width);
    depthY != 0 ? camera->ScrollY(depthY * edge.gain.y) : camera->SlowScroll();
}

void PlayerControlMain::ControlView() {
    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!camera) return;
    if (touchData.empty()) camera->SlowScroll();
    if (!isHidden) return;

    ZoomByWheel();
    for (TouchData& touch : touchData) {
        // Looked up anew for each touch, as an earlier one in this loop may just have begun or
        // ended its drag.
        TouchData* scroller = nullptr;
        for (TouchData& other : touchData) {
            if (other.isScreenDragged) scroller = &other;
        }

        if (!touch.IsDown()) {
            // The finger that stays down has moved during the pinch without scrolling. Starting it
            // afresh keeps the view from jumping by that distance.
            if (std::exchange(bPinching, false) && scroller) scroller->dragStartPosition = scroller->WorldPoint();
            camera->SlowScroll();
            touch.isScreenPinched = false;
            if (std::exchange(touch.isScreenDragged, false)) CloseDollMenu();
            continue;
        }
        if (touch.phase == TouchPhase::DOWN && !touch.itemInHand && !touch.beganOnInterface && IsViewFree()) {
            // A finger that lands while another drags the view makes it a pinch; otherwise it
            // starts the drag itself.
            scroller ? BeginPinch(touch) : BeginScroll(touch);
        }
        if (touch.isScreenPinched && scroller) {
            bPinching = true;
            camera->SlowScroll();
            Zoom(zoomStart, Spread(touch, *scroller));
        }
        // The dragging finger keeps its flag during a pinch but must not scroll, or the view would
        // slide while it zooms.
        if (touch.isScreenDragged && !bPinching) ScrollWith(touch, *camera);
    }
}

void PlayerControlMain::BeginScroll(TouchData& touch) {
    const float y = touch.WorldPoint().y;
    if (NetworkRoomManager::IsOutdoors()) {
        if (IsMenuOpen() && IsBelowMenuBar(y, kMenuEntryDepth)) return;
        if (HudState* const hud = HudState::Current()) {
            hud->SetFlag("zoom_ext", false);
            hud->SetFlag("toggle", false);
        }
        CloseDollMenu();
    } else if (IsMenuOpen() && y <= kMenuStripTop) {
        return;  // A swipe that begins on furniture that opens scrolls too, and a hotspot answers only taps.
    }
    touch.isScreenDragged = true;
    // The world point is what scrolling measures from; the screen point serves a pinch that a
    // second finger may begin later.
    touch.dragStartPosition = touch.WorldPoint();
    touch.dragStartScreenPosition = touch.touchPosition;
}

void PlayerControlMain::BeginPinch(TouchData& touch) {
    if (!NetworkRoomManager::IsOutdoors() || !ZoomSlider()) return;
    if (IsMenuOpen() && touch.WorldPoint().y - dollmenu::Instance()->object->Position().y <= -kMenuEntryDepth) return;
    touch.isScreenPinched = true;
    touch.dragStartScreenPosition = touch.touchPosition;
    // Kept as the base for the whole pinch, to which Zoom applies the spread.
    zoomStart = ZoomSlider()->Value();

    // The pinch is measured from now, however far the first finger has scrolled.
    for (TouchData& other : touchData) {
        if (other.isScreenDragged) other.dragStartScreenPosition = other.touchPosition;
    }
}

}  // namespace roam
