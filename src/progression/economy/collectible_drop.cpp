/*
 * Moves a dropped collectible from its launch through its bounces to rest, and then to its
 * pick-up. A click or the end of the waiting time leads to PlayPickUp, which starts the closing
 * animation; a heart that finds the meter flies there first. PickUp, registered by name, credits
 * the reward and destroys the object. The gift box calls set bGiftScreen, which Start reads, so
 * they have to come before it.
 */
#include "progression/economy/collectible_drop.h"

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_traits.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "progression/economy/coin_panel.h"
#include "progression/economy/heart_meter.h"
#include "progression/gifts/gift_screen.h"

namespace roam {
namespace {

constexpr float kGravity = 50;
constexpr float kLaunchSpeed = 8;
constexpr float kBounciness = 0.3f;
// A landing slower than 4 / 0.3, about 13.3, ends the bouncing. One at 16 rebounds at 4.8 and
// bounces again; the next rebounds at about 1.4, and the drop rests.
constexpr float kSlowestBounce = 4;
constexpr float kFlightSeconds = 0.5f;
constexpr float kFlightHeight = 2;
/// Above the gift screen, which is a canvas.
constexpr int kFrontOrder = 900;

/// Tutorial steps that need the drops out of the way.
constexpr TutorialState kHurriedSteps[] = {TutorialState::COLLECTEDHEART, TutorialState::INVENTORY,
                                           TutorialState::EXITSTORE, TutorialState::GARDENAREA};

bool IsTutorialShowing() { return HudState::Current() && HudState::Current()->isTutorialVisible; }

Ref<userheartpanel> HeartMeter() { return Scenes::Find<userheartpanel>(); }

}  // namespace

ROAM_COMPONENT(CollectibleDrop);

void CollectibleDrop::Describe(Type<CollectibleDrop>& table) {
    table.Field("type", &CollectibleDrop::type);
    table.Field("isHeart", &CollectibleDrop::isHeart);
    table.Field("effect", &CollectibleDrop::effect);
    table.Field("pickUpSound", &CollectibleDrop::pickUpSound);
    table.Field("spawnSound", &CollectibleDrop::spawnSound);
    table.Field("finished", &CollectibleDrop::finished).InspectOnly();
    table.Method("PickUp", &CollectibleDrop::PickUp);
}

void CollectibleDrop::DrawInFront() {
    for (const Ref<Renderer>& renderer : object->FindAllInChildren<Renderer>()) {
        // A renderer already on the Interface layer keeps its order. This makes a second call
        // harmless, as when a heart from the gift box is raised again in BeginFlight.
        if (std::exchange(renderer->sortingLayer, SortingLayer::Interface) != SortingLayer::Interface)
            renderer->order += kFrontOrder;
    }
}

void CollectibleDrop::FromGiftBox() {
    DrawInFront();
    bGiftScreen = true;
}

void CollectibleDrop::DelayedClick() {
    FromGiftBox();
    clickDelay = 1;
    bDelayedClick = true;
}

void CollectibleDrop::InstantClick() {
    FromGiftBox();
    // Setting this here turns a later Click into a no-op, so this path plays no pick-up sound and
    // creates no effect. FromGiftBox has to run before BeginFlight, which would otherwise add the
    // heart to flyingHearts.
    isClicked = true;
    BeginFlight();
}

void CollectibleDrop::Start() {
    const Ref<NetworkRoomManager> scene = NetworkRoomManager::Instance();
    const Vec3 origin = targetPosition = object->Position();
    if (bGiftScreen) {
        // A zoomFactor of 3 gives 0.5: the drop lands up to 4 units to either side, at 1.5 times
        // unit scale. Without a HUD, zoom is 1.
        const float zoom = HudState::Current() ? HudState::Current()->zoomFactor / 6 : 1;
        targetPosition += Vec3(Random::Real(-8, 8), Random::Real(-1, 3.5f)) * zoom;
        object->SetLocalScale(kUnitScale * (zoom + 1));
    } else if (scene) {
        // The player's height is the first guess for the ground, and AimAtFloor then searches
        // downwards from there. In a single-player dollhouse, or a scene without ground, the
        // search starts at the drop's own height.
        const bool landsAtPlayer =
            (!scene->bSinglePlayer || !scene->isDollhouse) && SceneTraits::Of(Scenes::ActiveName()).hasGround;
        if (landsAtPlayer && scene->localPlayer) targetPosition.y = scene->localPlayer->Position().y;
        AimAtFloor();
    }
    const float sideways = bGiftScreen ? 10 : IsTutorialShowing() ? 0 : 3;
    // Each unit that the target lies above the origin adds 3 to the launch speed; a lower target
    // adds nothing. During a tutorial the drop goes straight up and down.
    velocity = {Random::Real(-sideways, sideways), kLaunchSpeed + 3 * std::max(targetPosition.y - origin.y, 0.0f)};
    AudioSystem::PlayCustomSound(spawnSound, origin);
}

void CollectibleDrop::AimAtFloor() {
    if (NetworkRoomManager::IsOutdoors()) return;
    // The last floor among the hits wins, and with no floor the height stays as it was.
    for (const auto& hit : Physics::Ray(targetPosition.XY(), {0, -1})) {
        const Ref<DollhouseSurface> surface = hit.collider->object->Find<DollhouseSurface>();
        if (surface && surface->surfaceType == SurfaceType::FLOOR) targetPosition.y = hit.point.y;
    }
}

void CollectibleDrop::Update() {
    finished ? Rest() : Bounce();
    // Fly comes after Bounce because both set the position, and the flight has to have the last
    // word in the frame.
    if (isHeart && isClicked) Fly();
    // The countdown runs only while bDelayedClick is set. Click clears it, so an earlier touch
    // also ends the wait.
    const bool delayIsOver = bDelayedClick && (clickDelay -= Time::Delta()) <= 0;
    if (delayIsOver || IsTouched()) Click();
}

void CollectibleDrop::Bounce() {
    Vec3 position = object->Position() + velocity * Time::Delta();
    velocity.y -= kGravity * Time::Delta();
    if (position.y < targetPosition.y && velocity.y < 0) {
        position.y = targetPosition.y;
        velocity = {velocity.x * kBounciness, -velocity.y * kBounciness};
        finished = velocity.y < kSlowestBounce;
    }
    object->SetPosition(position);
    if (bGiftScreen) return;
    // The target follows the drop sideways, so that the floor is looked for beneath its present
    // place.
    targetPosition.x = position.x;
    if (!IsTutorialShowing()) AimAtFloor();
}

void CollectibleDrop::Rest() {
    const float wait = gin::IsTutorialFinished() ? 10 : 3;
    timer += Time::Delta();
    // While a tutorial shows, the timer is set anew in each frame: past the limit for the hurried
    // steps, else one second short of it. A drop held back this way is picked up about a second
    // after the tutorial disappears.
    if (IsTutorialShowing()) timer = Includes(kHurriedSteps, gin::GetTutorialState()) ? wait + 1 : wait - 1;
    if (timer > wait) PlayPickUp();
}

bool CollectibleDrop::IsTouched() const {
    // The check for UI under the pointer is skipped on the gift screen, where the screen's own
    // canvas would block the touch.
    if (!Input::PointerPressed() || (!bGiftScreen && gin::IsPointerOverUI())) return false;
    const auto isOwn = [this](Ref<Collider> collider) { return collider->object->IsWithin(object); };
    return std::ranges::any_of(Physics::AtPoint(Camera::MainView().Inverse().Point(Input::PointerPosition())), isOwn);
}

void CollectibleDrop::Click() {
    bDelayedClick = false;
    if (std::exchange(isClicked, true)) return;
    AudioSystem::PlayCustomSound(pickUpSound, object->Position());
    if (effect) Instantiate(effect, {.parent = object->Parent(), .position = object->Position()});
    BeginFlight();
}

void CollectibleDrop::BeginFlight() {
    const Ref<userheartpanel> meter = isHeart ? HeartMeter() : nullptr;
    start = target = object->Position();
    // Drops other than hearts, and hearts without a meter, are picked up where they are.
    if (!meter) return PlayPickUp();
    DrawInFront();
    target = meter->heartTarget->Position();
    if (!bGiftScreen) ++meter->flyingHearts;
}

void CollectibleDrop::Fly() {
    if (HudState::Current()) HudState::Current()->CompleteTutorialState(TutorialState::HEART_A);
    flyTimer = std::min(flyTimer + Time::Delta(), kFlightSeconds);
    const float progress = flyTimer / kFlightSeconds;
    // The added height is 0 at both ends and kFlightHeight halfway: 4 * 2 * 0.5 * 0.5 = 2.
    object->SetPosition(Lerp(start, target, progress) + Vec3(0, 4 * kFlightHeight * progress * (1 - progress)));
    if (progress >= 1) PlayPickUp();
}

void CollectibleDrop::PlayPickUp() {
    // Rest and Fly can both get here, and in frame after frame, so the flag lets the trigger fire
    // once.
    if (!std::exchange(isPickedUp, true)) object->Find<Animator>()->SetTrigger("click");
}

void CollectibleDrop::PickUp() {
    object->Destroy();
    const std::string& source = Scenes::ActiveName();
    BackendUser& user = BackendHub::Instance()->user;
    // The reward depends on type, whereas the flight depends on isHeart, so a heart needs both
    // set. A coin goes through coin_panel, which credits it and animates the balance; a GIFT
    // credits nothing here.
    switch (type) {
        case CollectibleType::HEART:
            if (bGiftScreen && GiftScreen::Instance()) --GiftScreen::Instance()->heartCount;
            user.AddHeart(source, 1, true, bGiftScreen);
            if (const auto meter = HeartMeter(); meter && meter->flyingHearts > 0) --meter->flyingHearts;
            break;
        case CollectibleType::COIN: coin_panel::Instance()->Coin_Animate(source, 1, ""); break;
        case CollectibleType::XP: user.AddXP(source, 1); break;
        case CollectibleType::GIFT: break;
    }
}

}  // namespace roam
