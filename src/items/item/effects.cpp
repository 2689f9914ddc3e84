/*
 * Holds the steps that update one effect of an item at a time, such as skating, eating, tools,
 * fluid levels and curtains. Each takes the item, returns at once if the effect does not apply,
 * and works on state kept in the item, so a step can be repeated from frame to frame. Some steps
 * feed others: a bite in BeEaten advances currentSprite, from which ShowFluidLevel and
 * ShowFoodPiece derive what they display, and a finished item is marked broken, which lets
 * SweepFloor clear it away.
 */
#include "avatar/character_renderer.h"
#include "core/doll_tasks.h"
#include "items/depth_sorter.h"
#include "items/fluid.h"
#include "items/item/frame_steps.h"
#include "items/item/scene_rules.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/text.h"

namespace roam {

namespace {

using Category = DollhouseItemCategory;

// A squared distance, so the doll has arrived within about 0.17 units.
constexpr float kSkateArrivedSquared = 0.03f;
constexpr Vec2 kSkateReach{7, 1.4f};
constexpr float kSlowestSkating = 2;
constexpr float kSkateSparkleRate = 100;

constexpr float kFluidRate = 4;
constexpr float kFluidSettlesWithin = 0.01f;
constexpr float kLoadedForkAngle = 30;
constexpr float kBareForkAngle = 110;
constexpr int kCrumbsPerBite = 10;

/// A curtain has two pictures, a gathered and a drawn one, each stretched in its own way.
struct CurtainLook {
    int frame;
    float baseWidth;
    float widthPerUnit;
};
constexpr float kGatheredUpTo = 0.33f;
constexpr float kLeftGatheredFrom = 0.66f;
constexpr CurtainLook kGathered{0, 0.33f, 0.15f};
constexpr CurtainLook kDrawn{1, 0, 0.1f};
constexpr CurtainLook kLeftGathered{0, -0.33f, 0.17f};
constexpr CurtainLook kLeftDrawn{1, 0, 0.13f};

bool WearsSkates(const DollhouseItem& doll) {
    return doll.cr && Contains(doll.cr->GetPart(CharacterPart::SHOE), kSkateSkins);
}

void TryNewSkateTarget(DollhouseItem& doll) {
    // Picks a point on a flat ellipse around the doll: 7 units away to the side, but only 1.4
    // straight up or down.
    const Vec3 candidate = doll.targetPosition + Scale(Vec2{1, 0}.Rotated(Random::Real(-180, 180)), kSkateReach);
    for (const Ref<Collider>& collider : Physics::AtPoint(candidate.XY())) {
        // Only a point over the surface the doll stands on is accepted. Otherwise the old target
        // stays, the doll still counts as arrived, and Glide tries again next time. Skate makes
        // sure that there is a surface.
        if (collider->object == doll.placedOnSurface->object) doll.skateTarget = candidate;
    }
}

void Glide(DollhouseItem& doll) {
    const Vec3 way = doll.skateTarget - doll.targetPosition;
    if (way.SquaredLength() < kSkateArrivedSquared) return TryNewSkateTarget(doll);
    // Slows down towards the target: at 6 units the speed is 5, at 1 unit it is 2.5, each times
    // the doll's scaling.
    const float speed = (way.Length() / 2 + kSlowestSkating) * (doll.cr ? doll.cr->scaling : 1);
    doll.targetPosition = MoveTowards(doll.targetPosition, doll.skateTarget, speed * Time::Delta());
    doll.originalScale.x = std::abs(doll.originalScale.x) * (doll.targetPosition.x > doll.skateTarget.x ? 1 : -1);
}

/// Sweeping over something broken clears it away.
bool SweepFloor(const DollhouseItem& item) {
    const Ref<depthsortobject> sorter = item.object->Find<depthsortobject>();
    if (!sorter || !sorter->depthPoint) return false;
    bool isOnFloor = false;
    for (const Ref<Collider>& collider : Physics::AtPoint(sorter->depthPoint->Position().XY())) {
        const Ref<DollhouseItem> litter = collider->object->Find<DollhouseItem>();
        // The test of the timer keeps a fade that has begun from starting over. The loop does not
        // stop at the floor, so all the litter under the item is reached.
        if (litter && litter->isBroken && litter->fadeTimer <= 0) litter->fadeTimer = kFadeStart;
        const Ref<DollhouseSurface> surface = collider->object->Find<DollhouseSurface>();
        isOnFloor |= surface && surface->surfaceType == SurfaceType::FLOOR;
    }
    return isOnFloor;
}

bool IsSolidFood(const DollhouseItem& item) {
    return item.category == Category::FOOD || item.category == Category::FRUIT;
}

// Expects that a further frame exists, which BeEaten checks, as the index is raised before it is
// used.
void TakeBite(DollhouseItem& item) {
    const Ref<DollhouseItem> eater = item.eaterObject ? item.eaterObject->Find<DollhouseItem>() : nullptr;
    if ((IsSolidFood(item) || item.category == Category::FORK) && eater && eater->dollEatParticle) {
        eater->dollEatParticle->Emit(kCrumbsPerBite);
    }
    const Asset<Sprite> rest = item.spriteAnim[++item.currentSprite];
    item.consumeTimer = item.consumeRate;
    PlayAt(item, item.consumeSound);
    item.CountActivity();

    item.Show(rest);
    // Only pictures the item already has are replaced. This keeps the bitten look when it is later
    // dragged or put down.
    for (Asset<Sprite>* look : {&item.shelfSprite, &item.draggedSprite, &item.floorSprite}) {
        if (*look) *look = rest;
    }
    if (const Ref<Animator> animator = item.object->Find<Animator>()) animator->SetTrigger("consume");
    // An empty last picture means that nothing is left over.
    if (!rest) item.object->SetActive(false);
    // An item that started empty is spared, so it is not treated as litter when it is empty again.
    if (item.currentSprite == item.LastFrame() && !item.startEmpty) item.isBroken = true;
}

float HandleTravel(const DollhouseItem& handle) {
    const Vec3 way = handle.object->Position() - handle.originalPosition;
    switch (handle.dragType) {
        case DragType::HORIZONTAL: return way.x;
        case DragType::VERTICAL: return way.y;
        // The length has no sign: a handle moved by (-3, 4) gives 5.
        case DragType::BOX: return way.Length();
        default: return 0;
    }
}

void ShowCurtain(DollhouseItem& handle, const CurtainLook& look) {
    const Ref<SpriteRenderer> cloth = handle.linkedDragItem->Find<SpriteRenderer>();
    if (cloth && HasIndex(handle.spriteAnim, look.frame)) cloth->SetSprite(handle.spriteAnim[look.frame]);
    // For a curtain this field holds a width and not a position. It is stored with the ratio so
    // that both match the picture now shown.
    handle.linkedDragItemOriginalPos = {look.baseWidth, 0, 0};
    handle.linkedDragRatio = look.widthPerUnit;
    // A gathered curtain with its handle moved by 2 gets the width 0.33 + 2 * 0.15 = 0.63.
    const Vec3 scale = kUnitScale.WithX(look.baseWidth + HandleTravel(handle) * look.widthPerUnit);
    if (scale != handle.linkedDragItem->LocalScale()) handle.linkedDragItem->SetLocalScale(scale);
}

}  // namespace

void SettleKinds(DollhouseItem& item) {
    if (item.category != Category::SEED) item.seedType = SeedType::NONE;
    if (item.category != Category::CASETTE) item.casetteType = CasetteType::NONE;
}

void FollowCarrier(DollhouseItem& item) {
    if (!item.moveSurface) {
        // Cooking goes on only while the item is on a moving surface.
        if (item.isCooking) item.PauseCook();
        return;
    }
    const Ref<DollhouseItem> carrier = item.moveSurface->object->FindInParents<DollhouseItem>();
    const Asset<Sprite> shown = carrier ? carrier->ShownSprite() : nullptr;
    if (!shown) return;
    // The item copies the state of its carrier: it wears its own floor or dragged picture when the
    // carrier shows the matching one.
    if (item.floorSprite && shown == carrier->floorSprite) item.Show(item.floorSprite);
    if (item.draggedSprite && shown == carrier->draggedSprite) item.Show(item.draggedSprite);
}

void OpenBinLid(DollhouseItem& item) {
    if (!item.isTrashable || !item.lockedByOther) return;
    Vec3 hitpoint;
    const Ref<DollhouseSurface> below = item.FindSurface(item.object->Position(), hitpoint);
    // A bin without an animator is not taken as one, so detectedTrash can rely on having a lid to
    // move.
    const bool isOverBin = below && below->surfaceType == SurfaceType::TRASH && below->object->Find<Animator>();
    const Ref<Object> bin = isOverBin ? below->object : nullptr;
    // Closes the previous lid when the item has moved on to another bin or to none.
    if (item.detectedTrash && item.detectedTrash != bin) item.detectedTrash->Find<Animator>()->SetBool("open", false);
    if (bin) bin->Find<Animator>()->SetBool("open", true);
    item.detectedTrash = bin;
}

void Skate(DollhouseItem& item) {
    const bool isPlaced = (item.isDoll || item.isBaby) && item.placedOnSurface;
    const bool glides = isPlaced && item.isSkating && !item.BelongsToOtherPlayer();
    if (item.iceSkateParticleEffect) item.iceSkateParticleEffect->rate = glides ? kSkateSparkleRate : 0;
    if (glides) {
        Glide(item);
        item.isSkating = WearsSkates(item);
        if (!item.isSkating && item.cr) item.cr->StopSpecialAnim();
    } else if (isPlaced && item.placedOnSurface->activityType == ActivityType::ICESKATING && WearsSkates(item)) {
        item.isSkating = true;
        // The doll starts out at its target, so the first Glide finds it arrived and looks for a
        // new one.
        item.skateTarget = item.targetPosition;
        item.cr->PlaySpecialAnim("Skate Ice", false, true);
    }
}

void RunTool(DollhouseItem& item) {
    switch (item.category) {
        case Category::BABY_CLOTHING:
            if (const Ref<SpriteRenderer> picture = item.object->Find<SpriteRenderer>();
                picture && item.lockedByOther) {
                picture->SetEnabled(true);
            }
            return;
        case Category::WELDER:
            if (item.attachedToDoll) item.WorkTool();
            return;
        case Category::SPRAY:
            if (!item.attachedToDoll) return;
            // A spray in a doll's hand works only while that doll is being dragged.
            return item.attachedToDoll->lockedByOther ? item.WorkTool() : item.StopTool();
        case Category::INSTRUMENT:
            // Its tune runs only in a hand, so that the instruments lying about hold no sound channel.
            if (const Ref<SoundSource> voice = item.object->Find<SoundSource>()) {
                voice->muted = !item.attachedToDoll;
                // Equal values mean that sound and state disagree: muted but playing, or meant to
                // sound but silent. Play is therefore not repeated for a tune that is running.
                if (voice->muted == voice->IsPlaying()) voice->muted ? voice->Stop() : voice->Play();
            }
            return;
        default: return;
    }
}

void SenseFloor(DollhouseItem& item) {
    const Ref<Animator> animator = item.detectNearFloor ? item.object->Find<Animator>() : nullptr;
    if (!animator) return;
    const bool isSwept = item.lockedByOther && item.object->Position() != item.prevPosition;
    // SweepFloor has the side effect of clearing litter, and it is reached only when the item is
    // held and has moved. Resting it on the floor sweeps nothing.
    animator->SetBool("nearfloor", isSwept && SweepFloor(item));
}

void ShowFluidLevel(DollhouseItem& item) {
    if (!item.consumable || item.fadeTimer != 0) return;
    const Ref<DollhouseFluid> fluid = item.object->FindInChildren<DollhouseFluid>();
    if (!fluid) return;
    float level = item.currentSprite == kUntouched && !item.startEmpty ? 1 : 0;
    // After the first of 4 frames the level is 1 - 1/4 = 0.75. An item with no further frames
    // keeps 0, which also avoids a division by zero.
    if (item.currentSprite != kUntouched && item.LastFrame() > 0)
        level = 1 - float(item.currentSprite) / item.LastFrame();
    const bool isClose = std::abs(fluid->fill - level) <= kFluidSettlesWithin;
    // Closes part of the gap each time: with a delta of 0.05 the step is a fifth, so going from 1
    // to 0.75 first gives 0.95. Within 0.01 it snaps to the level, which it would otherwise only
    // approach.
    fluid->fill = isClose ? level : Lerp(fluid->fill, level, Time::Delta() * kFluidRate);
}

void ShowFoodPiece(DollhouseItem& item) {
    if (!item.foodPiece) return;
    const bool isLoaded = item.currentSprite < 1;
    item.foodPiece->SetEnabled(isLoaded);
    // Used while dragging, when KeepPouring makes it the target angle.
    item.angleDragged = isLoaded ? kLoadedForkAngle : kBareForkAngle;
}

void BeEaten(DollhouseItem& item) {
    // The flag is lowered as it is read, so OnDragNearHead has to raise it again for eating to go
    // on. The pause between bites also runs down only while it is raised.
    if (!std::exchange(item.consuming, false) || item.spriteAnim.empty() || item.isBroken) return;
    if (item.consumeTimer > 0) {
        item.consumeTimer -= Time::Delta();
    } else if (item.currentSprite < item.LastFrame()) {
        TakeBite(item);
    }
    // Reached in the same call as the last bite. After that a broken item returns at the top, so
    // its task is not served twice.
    if (item.currentSprite != item.LastFrame() || !item.eaterObject) return;
    if (IsSolidFood(item)) {
        ServeDoll(item.eaterObject, DollTask::EAT);
    } else if (item.category == Category::DRINK || item.category == Category::CUP) {
        ServeDoll(item.eaterObject, DollTask::DRINK);
    }
}

void SwitchDragCollider(DollhouseItem& item) {
    if (!item.dragCollider) return;
    if (item.lockedByOther) {
        // Between letting go and arriving neither branch applies, so the collider stays off during
        // the fall.
        item.dragCollider->SetActive(false);
    } else if (Distance(item.object->Position(), item.targetPosition) < kOnTargetWithin) {
        item.dragCollider->SetActive(true);
    }
}

void StretchCurtain(DollhouseItem& item) {
    if (!item.linkedDragItem) return;
    const float along = InverseLerp(item.minDragPosX, item.maxDragPosX, item.object->Position().x);
    if (item.linkedDragType == LinkedDragType::CURTAINLEFT) {
        ShowCurtain(item, along > kLeftGatheredFrom ? kLeftGathered : kLeftDrawn);
    } else if (item.linkedDragType == LinkedDragType::CURTAIN) {
        constexpr float kGripShift = 3;  // The grip slips back onto the gathered cloth, and then forward again.
        const bool isGathered = along <= kGatheredUpTo;
        ShowCurtain(item, isGathered ? kGathered : kDrawn);
        if (const Ref<BoxCollider> grip = item.object->Find<BoxCollider>()) {
            // Both parts meet at the change of picture: the offset falls from 0 to about -1 at a
            // third of the way, then climbs from -1 to about 1 at the end.
            grip->SetOffset({isGathered ? -kGripShift * along : kGripShift * (along - kGatheredUpTo) - 1, 0});
        }
    }
}

void ReturnToPool(DollhouseItem& item) {
    if (item.savedpoolID.empty()) return;
    const Ref<DollhouseSurface> pool = UniqueID::Get<DollhouseSurface>(item.savedpoolID);
    // The id is kept until its pool can be found, so a later call can try again. Once placed, the
    // id is cleared and the item is not pulled back a second time.
    if (!pool) return;
    item.PlaceOnSurface(pool, item.object->Position(), item.object->Position());
    item.savedpoolID.clear();
}

}  // namespace roam
