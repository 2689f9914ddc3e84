/*
 * Runs one item's frame as a fixed chain of steps that hand their results on through the item's
 * fields. Update first settles what the item rides, touches or waits for, then moves it toward
 * targetPosition, and ends with what depends on the result, such as fluid level and colliders.
 * LateUpdate then sets what must follow something else: riders on their carrier, bathing dolls in
 * their water and items in a hand. A step moved to another place could read values from the frame
 * before.
 */
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "items/depth_sorter.h"
#include "items/hooks.h"
#include "items/item/frame_steps.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/time.h"

namespace roam {

namespace {

constexpr float kRemoteDropWithin = 0.05f;
constexpr float kIdleSecondsToFade = 29;
constexpr float kIdleSecondsToReset = 30;
constexpr float kHiddenZ = -1000;  // Behind the camera.
constexpr float kBedRiderScale = 1.15f;
constexpr Vec2 kWaterMaskSize{1.5f, 1.25f};
constexpr int kSplashIn = 0;  // Of the doll's animation sounds.
constexpr int kSplashOut = 1;

void SortEveryFrame(const DollhouseItem& item) {
    for (const Ref<depthsortobject>& sorter : item.object->FindAllInChildren<depthsortobject>()) {
        sorter->RefreshEveryFrame();
    }
}

void WatchStartContainer(DollhouseItem& item) {
    const Ref<SpriteRenderer> inside =
        item.originalContainer ? item.originalContainer->Find<SpriteRenderer>() : nullptr;
    if (inside) item.block_return = !inside->IsEnabled();
}

void FollowSceneTint(DollhouseItem& item) {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    if (config && (config->bTinting || (item.dollRoom && item.velocity != Vec3{}))) item.UpdateTinting();
}

void FollowOtherPlayer(DollhouseItem& item) {
    if (item.onNetDrag) item.OnDrag();
    // A remote drop waits until the item has come within 0.05 of its target; then it is snapped
    // there and placed.
    if (!item.onDropRPC || Distance(item.object->Position(), item.targetPosition) > kRemoteDropWithin) return;
    item.object->SetPosition(item.targetPosition);
    if (!item.bAttachMulti) item.DropToGround();
    item.OnPlaced();
    item.onDropRPC = item.bAttachMulti = false;
}

void RideMovingSeat(DollhouseItem& doll) {
    const Ref<DollhouseSurface> seat = doll.placedOnSurface;
    if (!seat || !seat->isMovingSurface) return;
    // PutOnSurface runs again each frame to renew targetPosition, and the doll is set there
    // outright, since easing would trail behind the seat.
    doll.PutOnSurface(seat);
    doll.object->SetPosition(doll.targetPosition);
    doll.object->SetAngle(seat->object->Angle());
}

void RunTimers(DollhouseItem& item) {
    // Stops at exactly 0, which Refill tests for: 0.01 left and a frame of 0.016 give 0, not
    // -0.006.
    const auto runDown = [](float& seconds) { seconds = std::max(0.0f, seconds - Time::Delta()); };
    runDown(item.refillDelay);
    runDown(item.soundTimer);
    if (SceneState::IsSinglePlay()) runDown(item.activityTimer);
    if (item.preDoubleClick && item.doubleClickTimer > 0) {
        runDown(item.doubleClickTimer);
        item.preDoubleClick = item.doubleClickTimer > 0;
    }
}

/// What is broken and left lying fades away, and then comes back whole.
void TidyUpWhenIdle(DollhouseItem& item) {
    if (item.isAtOriginalPlace && !item.isBroken) {
        item.idleTimer = 0;
        return;
    }
    const bool liesDown = !item.consumable || item.category == DollhouseItemCategory::FORK;
    if (!item.isAtOriginalPlace && !item.lockedByOther && liesDown) item.targetAngle = item.angleOnSurface;
    // An item that is locked or held starts its idle time afresh, and a doll gathers none.
    if (item.lockedByOther || item.isAttachedToCharacter || item.isDoll) {
        item.idleTimer = 0;
        return;
    }
    item.idleTimer += Time::Delta();
    // In a shared room the master alone decides, so the calls below go out from one machine.
    if (!item.isBroken || !(SceneState::IsSinglePlay() || Rooms::IsMaster())) return;

    const Ref<NetworkView> view = item.SharedView();
    if (item.idleTimer > kIdleSecondsToFade && item.fadeTimer <= 0) {
        if (view) view->Call(To::Others, "FadeDollhouseItem");
        item.fadeTimer = kFadeStart;
    }
    if (item.idleTimer > kIdleSecondsToReset) {
        item.Reset();
        if (view) view->Call(To::Others, "ResetRPC");
    }
}

void Fade(DollhouseItem& item) {
    if (item.fadeTimer <= 0) return;
    // The minimum lets the timer end at exactly 1, which the next line tests. At 0.25 the parts
    // are drawn with alpha 0.75.
    item.fadeTimer = std::min(1.0f, item.fadeTimer + Time::Delta());
    if (item.fadeTimer == 1) item.isBroken = true;
    for (const Ref<SpriteRenderer>& part : item.object->FindAllInChildren<SpriteRenderer>()) {
        part->color.a = 1 - item.fadeTimer;
    }
}

void RideCarrier(DollhouseItem& item) {
    const DollhouseSurface& surface = *item.moveSurface;
    const Ref<depthsortobject> sorter = item.object->FindInChildren<depthsortobject>();
    const Vec3 spot = (surface.moveSpot ? surface.moveSpot : surface.object)->Position();
    // This is the offset from the item's position to its depth point; taking it away from the spot
    // puts that point on the spot. With foot.y at -0.5 and the spot at 2, the item goes to 2.5.
    Vec3 foot = sorter && sorter->depthPoint ? sorter->depthPoint->Position() - item.object->Position() : Vec3{};
    // On a bed the height comes from the scale instead: at scale 1, foot.y is -0.15 and the item
    // lies 0.15 above the spot.
    if (surface.bMoveBed) foot.y = item.object->LocalScale().y - kBedRiderScale;
    item.JumpTo(spot - foot);

    if (const Ref<DollhouseItem> carrier = surface.object->FindInParents<DollhouseItem>()) {
        item.targetElevation = carrier->targetElevation;
        if (sorter) sorter->alwaysOnTop = carrier->lockedByOther;
    } else {
        Log::Debug("No dhItem parent of movesurface");
    }
    const Ref<depthsortobject> below = surface.object->FindInParents<depthsortobject>();
    if (sorter && below) sorter->elevation = below->elevation + surface.elevationOffset;
}

void KeepHiddenDollOutOfView(DollhouseItem& doll) {
    const bool hidden = doll.dollHidden || (HudState::Current() && HudState::Current()->bBuildMode);
    const Vec3 position = doll.object->Position();
    // Both the target and the object get the new z, so the motion steps do not pull the doll back
    // toward its old depth.
    doll.targetPosition.z = hidden ? kHiddenZ : 0;
    if (position.z != doll.targetPosition.z) doll.object->SetPosition(position.WithZ(doll.targetPosition.z));
    // Cleared after use, so a doll on the menu bar is back in view from the next frame, unless
    // build mode hides it.
    if (doll.onMenuBar) doll.dollHidden = false;
}

/// Draws the water once more, in front of the doll and masked to its lower half.
void CoverWithWater(const DollhouseItem& doll) {
    const Object& water = *doll.waterObjectReference;
    const Ref<SpriteRenderer> layer = doll.dollWaterLayer->Find<SpriteRenderer>();
    const Ref<SpriteMask> mask = doll.dollWaterMask->Find<SpriteMask>();
    const int order = doll.front->Find<depthsortobject>()->sortingOrder;
    const Vec3 dollScale = doll.object->LocalScale();
    // A child's size is multiplied by the doll's scale, so that scale is divided out first: for a
    // width of 1.5 and a doll at 0.5, 3 is set and 1.5 is seen.
    const auto undoDollScale = [&](Vec2 size) { return Vec3{size.x / dollScale.x, size.y / dollScale.y, 1}; };

    if (const Ref<SpriteRenderer> picture = water.Find<SpriteRenderer>()) layer->SetSprite(picture->GetSprite());
    layer->order = order + 1;
    layer->masking = Renderer::Masking::Inside;
    layer->object->SetPosition(water.Position());
    layer->object->SetLocalScale(undoDollScale(water.WorldScale().XY()));
    // The mask spans order to order + 2 and the water layer lies between at order + 1, so pictures
    // sorted outside that span are not cut by it.
    mask->backOrder = order;
    mask->frontOrder = order + 2;
    mask->object->SetLocalScale(undoDollScale(kWaterMaskSize));
    if (const Ref<SceneConfig> config = SceneConfig::Instance()) {
        layer->color = config->useTinting ? config->tintingColor : kWhite;
    }
}

void Bathe(const DollhouseItem& doll) {
    if (!doll.dollWaterLayer || !doll.dollWaterMask) return;
    const bool inWater = bool(doll.waterObjectReference);
    // The mask's active state serves as memory of the last frame, so the splash sounds on entering
    // and on leaving, but not in between.
    if (inWater != doll.dollWaterMask->IsActive()) {
        CallDescribed(*doll.object, "PlayObjectAnimationSound", {inWater ? kSplashIn : kSplashOut});
        doll.dollWaterMask->SetActive(inWater);
        doll.dollWaterLayer->SetActive(inWater);
    }
    if (inWater) CoverWithWater(doll);
}

}  // namespace

void PlayAt(const DollhouseItem& item, const Asset<Sound>& sound, float volume) {
    if (sound) AudioSystem::PlayCustomSound(sound, item.object->Position(), volume);
}

DollTierDescriptor* CatalogueRecordOf(const DollhouseItem& doll) {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    return catalogue ? catalogue->GetDollTierDescriptor(doll.DollId()) : nullptr;
}

float ViewZoom() { return HudState::Current() ? HudState::Current()->zoomFactor / HudState::kClosestZoom : 1; }

void DollhouseItem::Update() {
    // Runs ahead of the checks below, so it also takes place while a scene loads.
    LieOnBed(*this);
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    if (!manager || SceneLoader::IsBusy()) return;
    WatchStartContainer(*this);
    if (attachedToDoll) {
        SortEveryFrame(*this);
        SortEveryFrame(*attachedToDoll);
    }
    if (!manager->isDollhouse) return;

    FollowSceneTint(*this);
    WriteRoomSnapshot(*this);
    FollowOtherPlayer(*this);

    SettleKinds(*this);
    FollowCarrier(*this);
    OpenBinLid(*this);
    if (isDoll || isBaby) RideMovingSeat(*this);
    Skate(*this);
    RunTool(*this);
    SenseFloor(*this);
    RunTimers(*this);
    TidyUpWhenIdle(*this);

    MeasureVelocity(*this);
    if (lockedByOther) isAtOriginalPlace = false;
    ApplyScale(*this);
    if (isDoll) {
        CullDoll(*this);
        RideAutomatron(*this);
    }
    EaseScale(*this);
    // The target is tied to where the item already is, so MoveTowardTarget has no way to go.
    if (onMenuBar && !BelongsToOtherPlayer()) targetPosition = object->Position();
    Fade(*this);
    if (!isDoll) EaseAngle(*this);
    FollowPin(*this);
    MoveTowardTarget(*this);
    ApplyElevation(*this);
    justUnlocked = false;

    ShowFluidLevel(*this);
    ShowFoodPiece(*this);
    BeEaten(*this);
    SwitchDragCollider(*this);
    StretchCurtain(*this);
    ReturnToPool(*this);
}

void DollhouseItem::LateUpdate() {
    if (!SceneLoader::IsBusy() && SceneLoader::IsSceneReady()) {
        if (moveSurface) RideCarrier(*this);
        if (isDoll) {
            KeepHiddenDollOutOfView(*this);
            Bathe(*this);
            CarryHeldItems(*this);
        }
    }
    if (const Ref<depthsortobject> sorter = object->Find<depthsortobject>()) sorter->Refresh();
    // Height alone counts: an item that still slides sideways has landed.
    if (std::abs(object->Position().y - targetPosition.y) < kOnTargetWithin) stillFalling = false;
}

}  // namespace roam
