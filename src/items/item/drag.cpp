/*
 * Carries out one frame of dragging an item: it turns the item the way it moves, lets things below
 * react, frees the surface it rested on, then settles pouring and the body part under it. OnDrag
 * leads, and its order matters, because middle steps reset the angle, the eating flag and the
 * "nearhead" animation that FindBodyPart may set again through OnDragNearHead. The flag
 * lockedByOther links the frames: OnDrag raises it, and while it is up a doll is past its first
 * frame. WorkTool and StopTool switch the effects of tools, and SelectInHud brings a doll into the
 * HUD and the preview.
 */
#include "avatar/character_renderer.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/pressable.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_emitter.h"
#include "platform/text.h"

namespace roam {
namespace {

using Category = DollhouseItemCategory;

constexpr Vec2 kSprayReach{-0.7f, 0.5f};  ///< From the nozzle to where the paint lands.
constexpr float kToolRate = 15;           ///< Particles a second.
constexpr float kPourRate = 200;

void SetSounding(const DollhouseItem& item, bool sounding) {
    if (const Ref<SoundSource> source = item.object->Find<SoundSource>()) source->SetEnabled(sounding);
}

// Throttles the emitter by its rate instead of stopping it, so WorkTool can repeat the call frame
// after frame with the same outcome.
void SetToolWorking(const DollhouseItem& tool, bool working) {
    const Ref<Animator> animator = tool.object->FindInParents<Animator>();
    if (animator && tool.category == Category::WELDER) animator->SetBool("active", working);
    if (const auto emitter = tool.object->FindInChildren<ParticleEmitter>()) emitter->rate = working ? kToolRate : 0;
    SetSounding(tool, working);
}

void SetHoseRunning(const DollhouseItem& hose, bool running) {
    SetSounding(hose, running);
    const Ref<ParticleEmitter> water = hose.object->FindInChildren<ParticleEmitter>();
    // OnDrag asks for a running hose in each frame, so Play and Stop are called only when the
    // state differs. The sound above is set even for a hose without water.
    if (!water || water->IsPlaying() == running) return;
    running ? water->Play() : water->Stop();
}

/// False when nothing there works on the item, such as a wall that takes paint.
bool HoldOver(DollhouseItem& item, Object& below, Vec2 point) {
    return AskItemListeners(item, &below, "OnItemHeldOver",
                            [&](ItemListener& listener) { return listener.OnItemHeldOver(item, below, point); });
}

/// A tool tells instead what its nozzle reaches.
void HoldOverWhatIsBelow(DollhouseItem& item) {
    const Vec2 point = item.object->Position().XY();
    for (const Ref<Collider> hit : Physics::AtPoint(point)) {
        // Colliders that belong to the dragged item itself are passed over, or it would react to
        // being held over itself. The answer is dropped here; only WorkTool needs it.
        if (hit->object->FindInParents<DollhouseItem>() != &item) HoldOver(item, *hit->object, point);
    }
}

void FaceItsWay(DollhouseItem& item) {
    // An item without sideways speed keeps the facing it had. With an originalScale.x of -0.8, a
    // speed of 3 gives 0.8 and a speed of -3 gives -0.8, while a doll gets 0.8 at either speed.
    const bool turns = item.changeDirectionOnMove && item.calculatedVelocity.x != 0;
    if (!turns && !item.isDoll) return;
    item.originalScale.x = std::abs(item.originalScale.x) * (item.isDoll ? 1 : Sign(item.calculatedVelocity.x));
    item.originalScale.z = 1;
}

void LeaveSurfaces(DollhouseItem& item) {
    item.waterObjectReference = nullptr;
    // The flag sits on the surface, so it has to be lowered before the reference is dropped.
    if (item.moveSurface) item.moveSurface->isOccupiedSitting = false;
    item.moveSurface = nullptr;
    if (item.placedOnSurface) item.EnableOccupiedSurface();
}

/// The button is for the player's own dolls.
void UpdateDollButton(const DollhouseItem& doll) {
    HudState* const hud = HudState::Current();
    const bool isMine = !doll.BelongsToOtherPlayer();
    if (hud && hud->addDollButton && hud->addDollButton->IsActive() != isMine) hud->SetDollButtonInMulti(isMine);
}

// Undoes the change of shoes made for skating. oldShoePart has three states: empty means there is
// nothing to undo, kNothingWorn means the feet were bare, and anything else names the earlier
// shoes. For bare feet the shoe now worn is selected once more with toggling allowed, which takes
// it off.
void TakeOffSkates(DollhouseItem& doll) {
    const bool wasBarefoot = doll.oldShoePart == kNothingWorn;
    const std::string shoes = wasBarefoot ? doll.cr->GetPart(CharacterPart::SHOE) : doll.oldShoePart;
    doll.cr->SelectPart(shoes, CharacterPart::SHOE, /*allowToggle=*/wasBarefoot);
    doll.cr->GenerateSkin();
    // Emptying this keeps LiftDoll from changing the shoes again in the next frame of the drag.
    doll.oldShoePart.clear();
    doll.isSkating = false;
}

void LiftDoll(DollhouseItem& doll, bool select) {
    UpdateDollButton(doll);
    doll.object->SetLocalAngle(0);
    if (doll.isBaby || !doll.cr) return;
    if (!doll.oldShoePart.empty()) TakeOffSkates(doll);
    if (doll.cr->isSpecialAnimPlayed) doll.cr->StopSpecialAnim();
    if (select) doll.SelectInHud();
}

void AnimateDrag(const DollhouseItem& item) {
    Animator& animator = *item.linkedAnimator;
    // Lowered in each frame and raised again by OnDragNearHead later in the same OnDrag, so the
    // pose ends once the item leaves the head.
    animator.SetBool("nearhead", false);
    if (!item.isPet) return animator.SetBool("drag", true);
    for (const char* pose : {"sit", "sleep", "run"}) animator.SetBool(pose, false);
    animator.SetBool("outside", NetworkRoomManager::IsOutdoors());
}

void KeepPouring(DollhouseItem& item) {
    // The rate and sound of these kinds are not silenced below. For a spray or a welder WorkTool
    // has set them earlier in the same OnDrag, and zeroing them here would undo that.
    constexpr Category kOwnEffects[] = {Category::FOOD, Category::SPRAY, Category::SCISSOR, Category::FIRE_HOSE,
                                        Category::WELDER};
    if (!item.lockedByOther || !item.CanPourInto(item.pourIntoObject)) item.pourIntoObject = nullptr;
    const Ref<ParticleEmitter> stream = item.object->FindInChildren<ParticleEmitter>();
    if (item.pourIntoObject) {
        item.targetAngle = kPourAngle;
        if (stream) stream->rate = kPourRate;
        if (stream && !Includes(kOwnEffects, item.category)) SetSounding(item, true);
        return;
    }
    // Both values are defaults for this frame. FindBodyPart runs afterwards and may raise the flag
    // and tilt the item again.
    item.consuming = false;
    item.targetAngle = item.angleDragged;
    if (!stream || Includes(kOwnEffects, item.category)) return;
    SetSounding(item, false);
    stream->rate = 0;
}

/// Whether a hotspot stands in front of an item at that height. The last one among the hits decides.
bool IsBehindHotspot(const std::vector<Ref<Collider>>& hits, float itemY) {
    bool behind = false;
    for (const Ref<Collider> hit : hits) {
        const Ref<depthsortobject> sorter = hit->object->Find<depthsortobject>();
        if (!hit->object->Find<Pressable>() || !sorter || !sorter->depthPoint) continue;
        // A lower depth point means nearer to the viewer: a hotspot at -2 covers an item at -1.
        // One that is a surface itself does not count as cover, and it also cancels a hit before
        // it.
        if (sorter->depthPoint->Position().y < itemY) behind = !hit->object->Find<DollhouseSurface>();
    }
    return behind;
}

void FindBodyPart(DollhouseItem& item) {
    item.draggedOnSurface = nullptr;
    const Ref<Object> scanner = item.faceDetectionPoint ? item.faceDetectionPoint : item.object;
    const std::vector<Ref<Collider>> hits = Physics::AtPoint(scanner->Position().XY());
    for (const Ref<Collider> hit : hits) {
        const Ref<DollhouseSurface> surface = hit->object->Find<DollhouseSurface>();
        if (!surface || !IsBodyPart(*surface)) continue;
        // A fridge or a television that the doll stands in front of does not cover it.
        const Ref<DollhouseItem> owner = hit->object->FindInParents<DollhouseItem>();
        const float itemY = item.object->Position().y;
        // The height of the doll's feet, without its elevation. With the item at 1 and a doll at
        // 0.5 that is raised by 2, the ground is at -1.5. A fridge whose depth point is at -1 then
        // lies behind the doll, though it would have covered the item judged by its own height.
        const float groundY = owner ? owner->object->Position().y - owner->targetElevation : itemY;
        if (IsBehindHotspot(hits, std::min(itemY, groundY))) continue;
        if (surface->surfaceType == SurfaceType::FACE) item.OnDragNearHead(hit->object->Parent());
        item.draggedOnSurface = surface;
    }
}

}  // namespace

void DollhouseItem::OnDrag(bool dontSelectDoll) {
    FaceItsWay(*this);
    if (category == Category::WELDER || category == Category::SPRAY) {
        WorkTool();
    } else {
        HoldOverWhatIsBelow(*this);
    }
    if (category == Category::FIRE_HOSE) SetHoseRunning(*this, true);
    if (IsGarment() && onClothingDisplay) originalScale = kUnitScale;
    LeaveSurfaces(*this);

    if (isDoll) {
        // Has to be read before lockedByOther is raised below, or a doll would not be selected at
        // the start of a drag.
        const bool isFirstFrame = !lockedByOther;
        LiftDoll(*this, isFirstFrame && !dontSelectDoll);
    } else if (dollRoom) {
        UpdateTinting();
    }
    if (!BelongsToOtherPlayer()) lockedByOther = true;
    if (linkedAnimator) AnimateDrag(*this);
    KeepPouring(*this);
    isTapped = false;
    // The search is made only for items on which a body part has an effect: those that can be
    // consumed and those that tilt near a head. It must come after AnimateDrag and KeepPouring,
    // which reset what it sets.
    if (consumable || angleDraggedNearHead != angleDragged) FindBodyPart(*this);
}

void DollhouseItem::WorkTool() {
    const Ref<ParticleEmitter> nozzle = object->FindInChildren<ParticleEmitter>();
    if (!nozzle) return;
    const bool isSpray = category == Category::SPRAY;
    // With the item at (2, 1) and the nozzle at (0.5, 0.3), a welder probes (2.5, 1.3) and a spray
    // (1.8, 1.8).
    const Vec2 probe = (object->Position() + nozzle->object->LocalPosition()).XY() + (isSpray ? kSprayReach : Vec2{});
    bool working = false;
    for (const Ref<Collider> hit : Physics::AtPoint(probe)) {
        // The operator |= evaluates its right side each time, so a spray is held over all the
        // hits, even after one has taken the paint. A welder merely looks for "metal" in the
        // object's name.
        working |= isSpray ? HoldOver(*this, *hit->object, probe) : Contains(hit->object->name, "metal");
    }
    SetToolWorking(*this, working);
}

void DollhouseItem::StopTool() {
    if (category == Category::WELDER || category == Category::SPRAY) SetToolWorking(*this, false);
    if (category == Category::FIRE_HOSE) SetHoseRunning(*this, false);
}

void DollhouseItem::SelectInHud() {
    HudState* const hud = HudState::Current();
    if (!cr || (hud && hud->IsInventoryShown())) return;
    const bool isPlayer = cr->currentDollID == kPlayerDollID;
    // A null target stands for the player's own doll.
    if (hud) hud->targetDoll = isPlayer ? nullptr : object;
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!isPlayer && menu && Includes(menu->dolls, object)) gin::currentDoll = cr->currentDollID;

    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    if (!manager || !manager->characterRenderer) return;
    const Ref<CharacterRenderer> preview = manager->characterRenderer->Find<CharacterRenderer>();
    isPlayer ? preview->ResetToPlayer() : preview->CopyDoll(object, /*isMulti=*/false);
    preview->GenerateSkin();
}

}  // namespace roam
