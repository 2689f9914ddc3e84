/*
 * Moves the bar: it slides open and shut, scrolls under the finger, coasts on after release and
 * draws its dolls to their slots. Update does this in a fixed order, with the dolls settled first,
 * then openState advanced, then the scroll applied and clamped, and PlaceParts last to turn both
 * results into positions. LateUpdate keeps the whole bar in front of the camera. Outside a
 * dollhouse, or during a load, Update stops early and nothing moves.
 */
#include "avatar/player_character.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_camera.h"
#include "core/scene_loader.h"
#include "items/doll_categories.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/ui/slider.h"

namespace roam {
namespace {

/// The layout is made for this zoom and this screen shape.
constexpr float kReferenceZoom = 6;
constexpr float kReferenceAspect = 16.0f / 9;
constexpr float kRate = 4;  ///< Of opening, of settling and of losing speed, a second.
constexpr float kCameraDrop = -2.5f;
constexpr float kStripPeriod = 10.2f;
constexpr float kScrollThreshold = 0.5f;

bool IsTreehouse() { return Scenes::ActiveName() == "treehouse"; }
bool IsLoading() { return SceneLoader::Current() && SceneLoader::Current()->isLoading; }

bool IsAnythingHeld() {
    const Ref<PlayerCharacter> player = PlayerCharacter::Local();
    return player && player->IsAnyItemInHand();
}

void ShiftX(Object& object, float distance) { object.SetLocalPosition(object.LocalPosition() + Vec3(distance, 0)); }

}  // namespace

float dollmenu::ZoomFactor() { return HudState::Current() ? HudState::Current()->zoomFactor : kReferenceZoom; }

// Half the width of the view in world units. On a 16:9 screen it is 10.67 with the slider at 0 and
// 16 with it at 0.5.
float dollmenu::HalfViewWidth() {
    const Ref<Slider> zoom = HudState::Current() ? HudState::Current()->zoomSlider : nullptr;
    return Screen::Aspect() * kReferenceZoom * (1 + (zoom ? zoom->Value() : 0));
}

// Outdoors each edge is measured from the bar and grows with the zoom: at zoom 12 the edge for
// settling lies 7.8 below it instead of 3.9. Indoors the two slot-keeping zones are measured from
// the bar, but settling and the start of a scroll from the world's origin.
bool dollmenu::IsInZone(float y, Zone zone) const {
    const float belowMenu = y - object->Position().y;
    if (NetworkRoomManager::IsOutdoors()) {
        const float edge = zone == Zone::Settles ? -3.9f : zone == Zone::StartsScroll ? -3 : -2.6f;
        return belowMenu < ZoomFactor() / kReferenceZoom * edge;
    }
    if (zone == Zone::KeepsSlot) return belowMenu < -4.5f;
    return (zone == Zone::KeepsSlotWhileHeld ? belowMenu : y) < (IsTreehouse() ? -4 : -8);
}

void dollmenu::Update() {
    const Ref<NetworkRoomManager> scene = NetworkRoomManager::Instance();
    // Remembers a load until the next frame in a dollhouse, however many scenes lie between, so
    // that a bar left open is closed there once.
    bLoading |= IsLoading() || !scene;
    // The bar stays where the last house left it, and would show in the corner of a scene without one, such as a game.
    if (!IsLoading() && scene && refPanel->IsActive() != scene->isDollhouse) refPanel->SetActive(scene->isDollhouse);
    if (IsLoading() || !scene || !scene->isDollhouse) return;
    if (!refDollCategoriesPanel) refDollCategoriesPanel = dollCategoriesPanel::Instance();
    if (std::exchange(bLoading, false) && isOpened) Toggle();

    RefreshDistance();
    CreateDollsLazily();
    FollowVideo();
    if (isOpened) {
        SettleDolls();
        RefreshHearts();
    }
    Slide();
    if (isOpened) FollowFinger();
    PlaceParts();
}

void dollmenu::LateUpdate() {
    // With the bar centred on the camera, local x on it is also the distance from the middle of
    // the view, which Open and ClampScroll count on.
    if (SceneCamera* const camera = SceneCamera::Current(); camera && !IsLoading())
        object->SetPosition(camera->CameraObject().Position() + Vec3(0, 0, 10));
}

void dollmenu::SettleDolls() {
    for (const Ref<DollhouseItem>& doll : Items()) {
        if (!IsInZone(doll->object->Position().y, Zone::Settles)) continue;
        if (doll->lockedByOther) {
            // A doll that the other player holds is not moved from here; its place in the order
            // follows its position instead, so the neighbours make room where it hovers.
            Insert(doll->object);
        } else if (doll->onMenuBar && !doll->hideInDollMenuCategory) {
            const Vec3 here = doll->object->LocalPosition();
            const Vec3 slot = GetDollPosition(doll->object);
            // Only x glides, by 8 percent of the gap in a frame of 0.02 s. The height is taken at
            // once, and the depth is kept.
            doll->JumpTo(characterRoot->ToWorld({Lerp(here.x, slot.x, Time::Delta() * kRate), slot.y, here.z}));
        }
    }
}

void dollmenu::Slide() {
    // At a rate of 4 the bar takes a quarter of a second to open. Once openState stands still, the
    // camera's offset is no longer written.
    const float before = std::exchange(openState, MoveTowards(openState, isOpened ? 1 : 0, kRate * Time::Delta()));
    SceneCamera* const camera = SceneCamera::Current();
    if (openState == before || NetworkRoomManager::IsOutdoors() || IsTreehouse() || !camera) return;
    // Wider screens lower the camera less: an aspect of 2 gives a widening of 1.125 and a drop of
    // 2.22 instead of 2.5.
    const float widening = Screen::Aspect() > kReferenceAspect + 0.01f ? Screen::Aspect() / kReferenceAspect : 1;
    camera->yOffset = openState * kCameraDrop / widening;
}

void dollmenu::FollowFinger() {
    const Vec2 finger = Camera::MainView().Inverse().Point(Input::PointerPosition());
    if (Input::PointerPressed() && gin::IsTutorialFinished() && IsInZone(finger.y, Zone::StartsScroll)) {
        isScrolling = true;
        isScrolledEnough = false;
        scrollDistance = 0;
        prevFingerX = finger.x;
    }
    // A doll in the hand ends the scroll, so that dragging it does not pull the bar along.
    if (IsAnythingHeld() || Input::PointerReleased()) isScrolling = false;

    if (isScrolling) {
        const float step = finger.x - std::exchange(prevFingerX, finger.x);
        ShiftX(*characterRoot, step);
        // Averaging with the last speed evens out jerky fingers: from rest, a step of 0.1 in 0.02
        // s gives 2.5 and not 5. A frame without duration would divide by zero.
        if (Time::Delta() > 0) speed = (speed + step / Time::Delta()) / 2;
        // Steps add up regardless of direction, so a finger that moves back and forth is a scroll
        // too, even if it ends where it began.
        scrollDistance += std::abs(step);
        isScrolledEnough |= scrollDistance > kScrollThreshold;
    } else {
        ShiftX(*characterRoot, speed * Time::Delta());
        speed = Lerp(speed, 0, Time::Delta() * kRate);
    }
    ClampScroll();
}

// Where the two limits cross, with few dolls in a wide view, the upper one wins.
void dollmenu::ClampScroll() {
    // With 10 dolls, a spacing of 3.5 and a half width of 10.67, the root may move between -38.33
    // and 6.83.
    const float lowest = (-maxIndex - 4) * distanceBetweenDolls + HalfViewWidth();
    const float highest = 5 * distanceBetweenDolls - HalfViewWidth();
    const Vec3 root = characterRoot->LocalPosition();
    characterRoot->SetLocalPosition(root.WithX(std::min(std::max(root.x, lowest), highest)));
}

// Scrolling left moves the root to the right. The limits are tighter than those of ClampScroll and
// compared in whole units, so a held doll cannot push the bar into the empty margin that a finger
// can reach.
void dollmenu::Scroll(bool left, float speedX) {
    const int x = TruncateToInt(characterRoot->LocalPosition().x);
    const bool hasRoom = left ? x < TruncateToInt(distanceBetweenDolls - HalfViewWidth())
                              : x > TruncateToInt(-maxIndex * distanceBetweenDolls + HalfViewWidth());
    if (hasRoom) ShiftX(*characterRoot, (left ? 1 : -1) * speedX * Time::Delta());
}

// The strip, the dolls and the buttons rise together; outdoors they also keep to the bottom of the zoomed view.
void dollmenu::PlaceParts() {
    const bool outdoors = NetworkRoomManager::IsOutdoors();
    const float zoomDrop = ZoomFactor() - kReferenceZoom;
    const float scroll = characterRoot->LocalPosition().x;
    // The strip moves by the remainder only, so that a short one seems endless: a scroll of -23
    // shifts it by -2.6.
    refPanel->SetLocalPosition(
        {std::fmod(scroll, kStripPeriod), openState * 5 - (outdoors ? 8.55f + zoomDrop : 10.24f)});
    // A fully closed bar forgets its scroll.
    characterRoot->SetLocalPosition(
        {openState != 0 ? scroll : 0, openState * 10 - (outdoors ? 14.25f + zoomDrop : 15.6f)});
    if (!refDollCategoriesPanel) return;
    const float widening = Screen::Aspect() - kReferenceAspect;
    const float lift = outdoors ? widening * (widening < 0 ? 100 : 120) - 35 : -7;
    const Ref<Object> panel = refDollCategoriesPanel->object;
    panel->SetLocalPosition(panel->LocalPosition().WithY(lift + openState * 375 - (ZoomFactor() + 1175)));
}

}  // namespace roam
