/*
 * Turns the raw fingers of each frame into touches that live from DOWN through HOLD to one last
 * frame of UP. TrackFingers updates the list and must run before ServeFingers, which resolves new
 * touches, drags what they hold and releases it at the end. A step that answers EndFrame stops the
 * serving at once, and a touch left unserved in its UP frame is released by the next TrackFingers.
 */
#include <algorithm>

#include "items/room_manager.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/ui/interface.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kTapRadius = 5;  // Pixels.

void MoveFinger(TouchData& touch, Vec2 position) {
    touch.touchPosition = position;
    // A finger that has once strayed more than 5 pixels does not become a tap again by coming
    // back.
    if (Distance(position, touch.tapPosition) > kTapRadius) touch.bTap = false;
}

}  // namespace

Ref<Object> PlayerControlMain::ReturnInHandItem() const {
    // With several items in hand, the last touch in the list wins.
    Ref<Object> held;
    for (const TouchData& touch : touchData) {
        if (touch.itemInHand) held = touch.itemInHand;
    }
    return held;
}

bool PlayerControlMain::IsHolding(const Object& thing) const {
    return std::ranges::any_of(touchData, [&](const TouchData& touch) { return touch.itemInHand.Get() == &thing; });
}

void PlayerControlMain::TrackFingers() {
    for (TouchData& touch : touchData) {
        if (touch.phase == TouchPhase::UP) Release(touch);  // In case its last frame was cut short.
        touch.bUpdated = false;
    }

    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    for (const Finger& finger : Input::Fingers()) {
        const bool isDown = finger.phase != FingerPhase::Ended;
        const auto known = std::find_if(touchData.begin(), touchData.end(),
                                        [&](const TouchData& touch) { return touch.fingerid == finger.id; });
        if (known != touchData.end()) {
            MoveFinger(*known, finger.position);
            // An ended finger still passes on its final position but stays without bUpdated, which
            // turns it to UP below.
            if (!isDown) continue;
            known->bUpdated = true;
            known->phase = known->phase == TouchPhase::UP ? TouchPhase::DOWN : TouchPhase::HOLD;
        } else if (isDown && !(room && room->disableControls)) {
            TouchData& touch = touchData.emplace_back();
            touch.fingerid = finger.id;
            touch.phase = TouchPhase::DOWN;
            touch.bUpdated = true;
            touch.touchPosition = touch.tapPosition = finger.position;
        }
    }

    // Touches that had their UP frame go first. Turning the rest to UP before this would erase
    // them unserved.
    std::erase_if(touchData, [](const TouchData& touch) { return !touch.bUpdated && !touch.IsDown(); });
    for (TouchData& touch : touchData) {
        if (touch.bUpdated) continue;
        touch.phase = TouchPhase::UP;
        bRequestItemOwnership = false;
    }
}

PlayerControlMain::Flow PlayerControlMain::ServeFingers() {
    frameHits = {};
    for (TouchData& touch : touchData) {
        if (touch.itemInHand) ScrollAtEdges(touch);
        if (touch.phase == TouchPhase::DOWN) {
            // Decided once, as the finger lands: a touch that begins on the interface never
            // reaches the scene, even if it slides off.
            touch.beganOnInterface = Interface::IsFingerOver(touch.fingerid);
            if (!touch.beganOnInterface && ResolveTouch(touch) == Flow::EndFrame) return Flow::EndFrame;
        }
        // Comes after ResolveTouch, so an item grabbed in this frame is dragged in it too.
        if (touch.itemInHand && Drag(touch) == Flow::EndFrame) return Flow::EndFrame;
        if (touch.phase != TouchPhase::UP) continue;
        if (!touch.itemInHand) CloseMenuAtHome(touch);
        doNotMove = false;
        Release(touch);
    }
    return Flow::Continue;
}

}  // namespace roam
