#include <algorithm>
#include <map>

#include "backend/ad_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/minigame_table.h"
#include "core/scene_config.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "items/item/item_state.h"
#include "items/place.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "platform/device/screen.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/ui/interface.h"
#include "platform/ui/slider.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr float kTapShareOfScreen = 1.0f / 30;
constexpr float kHoldToEnterSeconds = 1;
constexpr float kNightGlow = 1.2f;
constexpr float kGlowPerSecond = 0.5f;

enum ThreeStates { kIdle, kNear, kPressed };

Rect ScreenRect() { return {{0, 0}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}}; }

void CountDown(float& timer) { timer = std::max(0.0f, timer - Time::Delta()); }

/// Whether the door of a game grows with the town's zoom, by the game's row. Content does not change while the game
/// runs, and the doors ask every frame, so each scene's answer is kept.
bool DoorGrows(const std::string& scene) {
    static std::map<std::string, bool, std::less<>> grows;
    if (const auto known = grows.find(scene); known != grows.end()) return known->second;
    const std::optional<MinigameRow> row = MinigameTable::OfScene(scene);
    return grows[scene] = !row || row->doorGrows;
}

/// A mark is judged at points spread over its picture, never further apart than this share of the screen's height: a
/// round button can cover the edge of a wide price tag between its corners.
constexpr float kProbeSpacing = 1.0f / 20;

/// The points of `box`, on the screen, at which a mark is judged: a grid from corner to corner.
void AddProbes(Rect box, std::vector<Vec2>& points) {
    const float spacing = kProbeSpacing * static_cast<float>(Screen::Height());
    const int columns = 2 + static_cast<int>(box.Width() / spacing);
    const int rows = 2 + static_cast<int>(box.Height() / spacing);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            points.push_back({box.min.x + box.Width() * static_cast<float>(column) / static_cast<float>(columns - 1),
                              box.min.y + box.Height() * static_cast<float>(row) / static_cast<float>(rows - 1)});
        }
    }
}

/// The doors that updated in this frame with a mark above them: a hit test walks the whole interface, for one point as
/// for many, so their marks are judged together.
class DoorList {
public:
    void Add(Ref<ActionIcon> door) {
        if (std::exchange(frame, Time::Frame()) != Time::Frame()) doors.clear();  // Those of a frame gone by.
        doors.push_back(door);
    }
    std::vector<Ref<ActionIcon>> Take() {
        std::vector<Ref<ActionIcon>> taken = std::exchange(doors, {});
        return frame == Time::Frame() ? taken : std::vector<Ref<ActionIcon>>{};
    }

private:
    int64_t frame = -1;
    std::vector<Ref<ActionIcon>> doors;
};

DoorList& DoorsWithMarks() {
    static DoorList doors;
    return doors;
}

}  // namespace

void ActionIcon::Update() {
    if (linkedCollider) linkedCollider->SetEnabled(!ColliderSwitch);
    if (!SceneLoader::IsBusy() && SceneLoader::IsSceneReady() && NetworkRoomManager::Instance()) {
        static const std::vector<TouchData> kNoTouches;
        const Ref<PlayerControlMain> player = PlayerControlMain::Local();
        UpdateInPlay(player ? player->touchData : kNoTouches);
    }
    if (scaleCollider) ReshapeCollider();
    if (HasMarks()) DoorsWithMarks().Add(this);
}

// Late, once the camera has moved. Hotspots come in their own turn of the late updates, so the first of them judges
// the marks of every door that updated in this frame, and the others find theirs judged.
void ActionIcon::LateUpdate() {
    if (!HasMarks() || marksJudgedIn == Time::Frame()) return;
    KeepMarksClearOfButtons(DoorsWithMarks().Take());
    const Ref<ActionIcon> self = this;
    if (marksJudgedIn != Time::Frame()) KeepMarksClearOfButtons(std::span(&self, 1));  // Made since the updates.
}

void ActionIcon::KeepMarksClearOfButtons(std::span<const Ref<ActionIcon>> doors) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    std::vector<Ref<Object>> marks;
    std::vector<size_t> firstPoints;  // Where each mark's points begin.
    std::vector<Vec2> points;
    for (const Ref<ActionIcon>& door : doors) {
        if (!door || !door->IsActiveAndEnabled()) continue;
        door->marksJudgedIn = Time::Frame();
        for (const Ref<Object>& mark : {door->arrowObject, door->lockObject, door->priceTag}) {
            // A mark is judged by its picture: the price tag's sign holds its coin and its price.
            const Ref<SpriteRenderer> sprite =
                mark && mark->IsActiveInHierarchy() ? mark->FindInChildren<SpriteRenderer>() : nullptr;
            if (!sprite) continue;
            const std::array<Vec2, 4> corners = sprite->Bounds().Corners();
            Rect onScreen{camera->WorldToScreen(corners[0]), camera->WorldToScreen(corners[0])};
            for (const Vec2& corner : corners) onScreen = onScreen.Including(camera->WorldToScreen(corner));
            // Hit tests walk the whole interface, and most doors of the town are out of view: one is judged again as
            // soon as it comes into view, before it is drawn.
            if (!onScreen.Overlaps(ScreenRect())) continue;
            marks.push_back(mark);
            firstPoints.push_back(points.size());
            AddProbes(onScreen, points);
        }
    }
    if (marks.empty()) return;
    firstPoints.push_back(points.size());
    const std::vector<bool> hits = Interface::HitsEach(points);
    for (size_t index = 0; index < marks.size(); ++index) {
        const auto first = hits.begin() + static_cast<std::ptrdiff_t>(firstPoints[index]);
        const auto end = hits.begin() + static_cast<std::ptrdiff_t>(firstPoints[index + 1]);
        const bool clear = std::none_of(first, end, std::identity());
        for (const Ref<Renderer>& part : marks[index]->FindAllInChildren<Renderer>()) part->SetEnabled(clear);
    }
}

void ActionIcon::UpdateInPlay(const std::vector<TouchData>& touches) {
    if (std::exchange(bJumpToTarget, false)) JumpCamera();
    bTap = false;
    GrowWithZoom();
    FollowAdTimer();
    if (SceneState::IsSinglePlay()) CountDown(activityTimer);
    CountDown(particleDelay);
    if (lockObject && IsBuildingDoor()) SetLocationIcon();
    if (IsDoor()) {
        if (std::ranges::none_of(touches, &TouchData::IsDown)) holdTimer = 0;
        for (const TouchData& touch : touches) FollowHold(touch);
    }
    if (autoSwap && !spritesToSwap.empty()) AutoSwap();
    if (doesNotRequireTrigger) isEntered = true;
    if (spriteChangeMode) {
        ShowThreeStates(touches);
    } else if (picture && !doesNotRequireTrigger && (!doNotHide || isEntered)) {
        Pulse();
    }
    for (const TouchData& touch : touches) FollowTap(touch);
    if (lightSource && picture) GlowAtNight();
    CountDown(multiOnPressDelayTimer);
}

void ActionIcon::JumpCamera() {
    const Ref<DollhouseRoom> room = teleportToRoomPosition->FindInParents<DollhouseRoom>();
    const Ref<FollowCam> camera = FollowCam::Instance();
    camera->minX = room->minX;
    camera->maxX = room->maxX;
    camera->ResetScroll();
    camera->targetObject = teleportToRoomPosition;
    camera->JumpToTarget();
}

void ActionIcon::GrowWithZoom() {
    if (!IsBuildingDoor() && (sceneType != SceneType::MINIGAME_SINGLEONLY || !DoorGrows(sceneToLoad))) return;
    const HudState* const hud = HudState::Current();
    if (!hud || !hud->zoomSlider) return;
    const Vec3 scale(locScale.XY() * (hud->zoomSlider->Value() + 1), locScale.z);
    if (scale != object->LocalScale()) object->SetLocalScale(scale);
}

// A door that shows an advert first goes on by itself when none arrives.
void ActionIcon::FollowAdTimer() {
    if (showAdTimer > 0) {
        CountDown(showAdTimer);
        adShown = showAdTimer == 0;
        return;
    }
    if (!adShown || !HudState::Current() || !AdSystem::Instance()) return;
    const Ref<Object> waitingScreen = HudState::Current()->adLoadingScreen;
    if (!waitingScreen || !waitingScreen->IsActive() || !AdSystem::Instance()->interStitialNotLoaded) return;
    if (GoToDestination()) return;
    waitingScreen->SetActive(false);
    isPressed = adShown = false;
}

void ActionIcon::FollowHold(const TouchData& touch) {
    if (!touch.IsDown()) return;
    const std::vector<Ref<Collider>> hits = Physics::AtPoint(touch.WorldPoint());
    // Its own colliders or its parts', such as its arrow's: whatever a tap on it would press.
    const auto isMine = [this](const Ref<Collider>& hit) { return hit->object->FindInParents<ActionIcon>() == this; };
    if (std::ranges::none_of(hits, isMine)) {
        holdTimer = 0;
        return;
    }
    const float before = std::exchange(holdTimer, holdTimer + Time::Delta());
    if (before <= kHoldToEnterSeconds && holdTimer > kHoldToEnterSeconds) CarryThrough(touch);
}

void ActionIcon::CarryThrough(const TouchData& touch) {
    const Ref<Object> item = touch.itemInHand && item_state::IsItem(*touch.itemInHand) ? touch.itemInHand : nullptr;
    if (teleportToRoomPosition && item && !item_state::CannotLeaveRoom(*item)) return EnterRoom();

    HudState* const hud = HudState::Current();
    if (!hud || hud->bBuildMode || hud->IsInventoryShown() || hud->bMissionResults) return;
    if (hud->isRecording) return hud->AskToStopRecording();
    if (!item || sceneToLoad.empty()) return;

    const bool alone = SceneState::IsSinglePlay();
    gin::dollHeld.clear();
    if (alone && !item_state::IsDoll(*item)) return;
    if (bLocked && !unlocking) {
        hud->ShowBuildingUnlock(this);
        return;
    }
    if (alone) gin::dollHeld = item_state::DollId(*item);
    AskForScene();
}

void ActionIcon::AutoSwap() {
    const bool hasStops = autoSwapStopAtEvery >= 1;
    const bool running = hasStops ? !IsAtStop() : isActive && (autoSwapStopAtEvery == -1 || swapIndex >= 1);
    if (!running || (autoSwapCurrentTime += Time::Delta()) <= autoSwapTime) return;
    autoSwapCurrentTime -= autoSwapTime;
    StepSprite();
    if (hasStops) ShowLastState();
}

void ActionIcon::ShowThreeStates(const std::vector<TouchData>& touches) {
    picture->color = kWhite;
    if (touches.empty()) return;
    // Touch routing raises `bClick` on the topmost hotspot under a finger.
    const bool touched = isPopup && bClick;
    const ThreeStates state = isPressed || (touched && isEntered) ? kPressed : touched || isEntered ? kNear : kIdle;
    if (picture->GetSprite() == spriteStates.at(state)) return;
    picture->SetSprite(spriteStates[state]);
    if (state != kPressed) Play(state == kNear ? nearbySound : actionSound);
}

void ActionIcon::Pulse() {
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    const float wave = std::sin(2 * kPi * static_cast<float>(std::fmod(Time::Now(), 1)));
    const float level = player && player->IsGoToPlace() ? 1 : 0.8f + 0.2f * wave;
    picture->color = {level, level, level, 1};
}

void ActionIcon::FollowTap(const TouchData& touch) {
    if (touch.phase != TouchPhase::UP || !std::exchange(bClick, false)) return;
    const float travelled = Distance(touch.touchPosition, std::exchange(tapStartPos, {}));
    if (travelled >= Screen::Width() * kTapShareOfScreen) return;
    if (linkedPlace && linkedPlace->Find<Place>()->isOccupied) return;
    const bool isMulti = !SceneState::IsSinglePlay();
    if (linkedActionIcon) linkedActionIcon->OnPress(touch.WorldPoint(), isMulti, false);
    OnPress(touch.WorldPoint(), isMulti, false);
}

void ActionIcon::GlowAtNight() {
    const bool isNight = SceneConfig::Instance() && SceneConfig::Instance()->useTinting;
    const float alpha =
        MoveTowards(picture->color.a, savedColor.a * (isNight ? kNightGlow : 1), kGlowPerSecond * Time::Delta());
    picture->color = savedColor;
    picture->color.a = alpha;
}

void ActionIcon::ReshapeCollider() {
    const Ref<PolygonCollider> shape = object->Find<PolygonCollider>();
    if (!shape || shape->Points().size() < 4) return;
    for (const Vec2 end : {minEndpointA_xy, minEndpointB_xy, maxEndpointA_xy, maxEndpointB_xy}) {
        if (end == Vec2{}) return;
    }
    const std::vector<Vec2> corners{isActive ? minEndpointA_xy : maxEndpointA_xy,
                                    isActive ? minEndpointB_xy : maxEndpointB_xy, shape->Points()[2],
                                    shape->Points()[3]};
    if (corners != shape->Points()) shape->SetPoints(corners);
}

}  // namespace roam
