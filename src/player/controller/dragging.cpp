/*
 * Moves whatever a finger holds and decides where it ends up when let go. Drag runs for a touch
 * with something in hand: it picks the item up, limits the wanted position and moves the item,
 * unless another player owns it. Release empties the hand and then treats the touch as a tap or as
 * a drop. A dropped item is offered to the dolls in play first and falls to the ground if none
 * takes it. In shared play, network calls and ownership requests keep the other players' copies in
 * step.
 */
#include "avatar/character_renderer.h"
#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/baby.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "player/draggable_car.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kHeldAboveFinger = 1;
constexpr float kWallMargin = 1.2f;
constexpr float kTreehouseMenuStripTop = -4;
constexpr float kBabySize = 0.5f;

bool IsShared() { return !SceneState::IsSinglePlay(); }

bool IsInMenuStrip(float y) {
    if (NetworkRoomManager::IsOutdoors()) return IsBelowMenuBar(y, kMenuEntryDepth);
    return y <= (InTreehouse() ? kTreehouseMenuStripTop : kMenuStripTop);
}

/// Where the item may go when the finger asks for `wanted`.
Vec3 WithinLimits(const DollhouseItem& item, Vec2 wanted) {
    const Vec3 position = item.object->Position();
    const float x = Clamp(wanted.x, item.minDragPosX, item.maxDragPosX);
    const float y = Clamp(wanted.y, item.minDragPosY, item.maxDragPosY);
    // A slider keeps its own coordinate on the axis it cannot move along; a box is limited on both
    // axes.
    switch (item.dragType) {
        case DragType::HORIZONTAL: return {x, position.y};
        case DragType::VERTICAL: return {position.x, y};
        case DragType::BOX: return {x, y};
        case DragType::DEFAULT: break;
    }
    if (!item.maxDragDistanceFrom) return wanted;
    // Ties the item to an anchor by a longest distance. With the anchor at (0, 0), a limit of 5
    // and a wanted (6, 8), which is 10 away, the item goes to (3, 4).
    return MoveTowards(item.maxDragDistanceFrom->Position(), Vec3(wanted), item.maxDragDistance);
}

/// Whatever slides sideways on an item that slides up and down goes along with it.
void CarrySliders(const DollhouseItem& item, float y) {
    for (const Ref<DollhouseItem>& part : item.object->FindAllInChildren<DollhouseItem>()) {
        if (part->dragType == DragType::HORIZONTAL) part->targetPosition.y = y + part->object->LocalPosition().y;
    }
}

void MoveLinkedItem(const DollhouseItem& item) {
    // Measured from the original positions, not from the last frame, so errors do not add up. A
    // vertical item pulled 4 down with a ratio of 0.5 puts a vertical linked item 2 below its own
    // start. For a box the pull is a distance and so never negative.
    const Vec3 moved = item.object->Position() - item.originalPosition;
    float pulled = 0;
    if (item.dragType == DragType::BOX) pulled = moved.Length();
    if (item.dragType == DragType::VERTICAL) pulled = moved.y;
    if (item.dragType == DragType::HORIZONTAL) pulled = moved.x;
    pulled *= item.linkedDragRatio;

    Object& linked = *item.linkedDragItem;
    if (item.linkedDragType == LinkedDragType::VERTICAL) {
        linked.SetPosition(linked.Position().WithY(item.linkedDragItemOriginalPos.y + pulled));
    } else if (item.linkedDragType == LinkedDragType::HORIZONTAL) {
        linked.SetPosition(linked.Position().WithX(item.linkedDragItemOriginalPos.x + pulled));
    }
}

void GripDoll(TouchData& touch, DollhouseItem& doll) {
    // The pivot is the offset from the finger to the doll, which keeps the doll from jumping to
    // the finger. A zero saved pivot means that there is none. While another player owns the doll
    // the pivot is saved, so that the same grip holds when the doll is gripped again.
    const bool hasSavedGrip = doll.savedRequestPivot != Vec3{};
    touch.dollPivot = hasSavedGrip ? doll.savedRequestPivot.XY() : doll.object->Position().XY() - touch.WorldPoint();
    doll.savedRequestPivot = doll.BelongsToOtherPlayer() ? touch.dollPivot : Vec2{};
    doll.DoSetDollSit(false);
}

bool IsAsleep(const DollhouseItem& doll) {
    if (doll.isBaby) {
        const Ref<Dollhouse_baby> baby = doll.object->FindInChildren<Dollhouse_baby>(Inactive::Include);
        return baby && baby->bSleep;
    }
    return doll.cr && doll.cr->bSleep;
}

bool IsWithinReach(const DollhouseItem& doll, const DollhouseItem& item) {
    // A baby counts as half size, a grown doll has the scale of its renderer, and a doll without
    // one counts as 1.
    const float size = doll.isBaby ? kBabySize : doll.cr ? doll.cr->scaling : 1;
    const Vec2 hands = Vec2{0, 1.5f} * size;
    const Vec2 face = Vec2{0, 3} * size;
    const Vec2 sleepingFace = doll.isBaby ? Vec2{-1.5f, 1.5f} : Vec2{-1.22f, 1.5f} * size;
    const Vec2 holdPoint = !item.attachToFace ? hands : IsAsleep(doll) ? sleepingFace : face;
    // The squared distance is compared, so a doll of size 1 reaches about 1.41 units and one of
    // size 0.5 reaches 1 unit.
    return (doll.object->Position().XY() + holdPoint - item.object->Position().XY()).SquaredLength() < 2 * size;
}

int NearestSlot(const DollhouseItem& doll, const DollhouseItem& item) {
    if (item.attachToFace) return kFaceSlot;
    const bool isToTheRight = item.object->Position().x >= doll.object->Position().x;
    // The sides swap with the mirroring of the doll: an item to the right goes to the left hand
    // slot when the x scale is positive, and to the right hand slot when it is negative.
    return isToTheRight != (doll.object->LocalScale().x > 0) ? kRightHandSlot : kLeftHandSlot;
}

bool Accepts(const DollhouseItem& doll, const DollhouseItem& item) {
    if (doll.onMenuBar || item.noAttach) return false;
    // A baby takes only what is holdableByBaby, and a grown doll refuses what is
    // onlyHoldableByBaby.
    if ((item.onlyHoldableByBaby || doll.isBaby) && !(doll.isBaby && item.holdableByBaby)) return false;
    return !IsAsleep(doll) || item.dontDropWhileSleep;
}

std::vector<Ref<Object>> DollsInPlay() {
    if (IsShared()) return SharedRoom::Current() ? SharedRoom::Current()->netDolls : std::vector<Ref<Object>>();
    return dollmenu::Instance() ? dollmenu::Instance()->dolls : std::vector<Ref<Object>>();
}

/// False when no doll has a use for it, so that it is to fall.
bool OfferToDolls(DollhouseItem& item) {
    if (item.IsGrownDoll()) return false;
    // The first doll in the list that qualifies gets the item, not the nearest one.
    for (const Ref<Object>& each : DollsInPlay()) {
        const Ref<DollhouseItem> doll = each ? each->Find<DollhouseItem>() : nullptr;
        if (!doll || !doll->isDoll || doll == &item || !IsWithinReach(*doll, item)) continue;

        const int slot = NearestSlot(*doll, item);
        if (const Ref<DollhouseItem> occupant = doll->itemsAttached[slot]) {
            // A baby in the slot gives way only to another baby; any other occupant is dropped to
            // make room.
            if (occupant->isBaby && !item.isBaby) continue;
            doll->DropItemFromHand(slot, IsShared());
        }
        if (!Accepts(*doll, item)) continue;

        if (item.isBaby && !item.SharedView() && doll->SharedView()) {
            // The other player does not know this baby, so it stays where it is.
            item.lockedByOther = false;
            item.SetAlwaysOnTop(false);
        } else {
            doll->AttachItemToDoll(&item, slot, IsShared());
        }
        return true;
    }
    return false;
}

void Drop(DollhouseItem& item) {
    if (!item.object->IsActive()) {
        Log::Warn("NOT ACTIVE");
        item.OnPlaced();
    } else if (!OfferToDolls(item)) {
        if (const Ref<NetworkView> view = item.SharedView()) {
            // The others are told the target position before the item falls here.
            view->Call(To::Others, "DropRPC", view->Id(), false, item.targetPosition.x, item.targetPosition.y);
        }
        item.DropToGround();
        item.OnPlaced();
    }
    item.CountActivity();
}

}  // namespace

PlayerControlMain::Flow PlayerControlMain::Drag(TouchData& touch) {
    const Vec2 finger = touch.WorldPoint();
    if (const Ref<DraggableCar> car = touch.itemInHand->Find<DraggableCar>()) {
        car->SetTargetPosition(finger);
        return Flow::Continue;
    }
    const Ref<DollhouseItem> item = touch.itemInHand->Find<DollhouseItem>();
    if (!item) return Flow::Continue;
    // The item leaves the doll at the first touch, even if the touch turns out to be a tap; only
    // the movement below waits until it no longer is one.
    if (item->attachedToDoll) item->DetachItemFromDoll(IsShared());
    if (touch.bTap) return Flow::Continue;

    // A doll without a network view is unknown to the other players. When it is dragged out of the
    // menu strip in a room, a networked twin takes its place in the hand, with a saved pivot that
    // keeps the grip. The frame ends here, and the next one drags the twin.
    const bool isLocalDoll = Rooms::InRoom() && item->isDoll && !item->object->Find<NetworkView>();
    if (isLocalDoll && IsInMenuStrip(item->object->Position().y)) {
        const Ref<DollhouseItem> twin = item->CreateNetDoll(true);
        touch.itemInHand = twin->object;
        twin->savedRequestPivot = twin->object->Position().XY() - finger;
        Log::Debug("Net doll in hand: ", twin->object->name);
        return Flow::EndFrame;
    }
    // PickUp sets lockedByOther itself when it asks for ownership, which keeps it from running
    // again while the request is pending.
    if (!item->lockedByOther) PickUp(touch, *item);

    const Vec2 lift{0, item->dragType == DragType::DEFAULT ? kHeldAboveFinger : 0};
    Vec3 target = WithinLimits(*item, finger + (item->isDoll ? touch.dollPivot : lift));
    if (item->dragType == DragType::VERTICAL) CarrySliders(*item, target.y);
    if (item->linkedDragItem) MoveLinkedItem(*item);
    // The walls have the last word on x: in a room from -10 to 10 the target stays between -8.8
    // and 8.8.
    if (currentRoom) target.x = Clamp(target.x, currentRoom->minX + kWallMargin, currentRoom->maxX - kWallMargin);

    if (!item->BelongsToOtherPlayer() && !item->cannotMove) {
        item->JumpTo(target);
        item->OnDrag();
    }
    return Flow::Continue;
}

void PlayerControlMain::PickUp(TouchData& touch, DollhouseItem& item) {
    if (item.isDoll) {
        GripDoll(touch, item);
    } else {
        CloseDollMenu();
    }

    Log::Debug("HAND: ", item.object->name);
    item.containerReference = nullptr;
    item.attachedToSurface = nullptr;
    // Noted before Drag moves the item.
    item.pickUpPos = item.object->Position();
    if (item.draggedSprite) item.SetSprites(SpriteState::DRAGGED);
    if (item.dragType == DragType::DEFAULT) item.SetAlwaysOnTop(true);
    AudioSystem::PlayCustomSound(item.pickupSound, item.pickUpPos);
    item.CountActivity();
    TellItemListeners(item, nullptr, "OnItemTaken", [&](ItemListener& listener) { listener.OnItemTaken(item); });

    const Ref<NetworkView> itemView = item.SharedView();
    if (!itemView) return;
    if (itemView->IsMine()) {
        itemView->Call(To::Others, "OnDragRPC", itemView->Id());
    } else if (!bRequestItemOwnership) {
        Log::Debug("REQUESTING", itemView->Id());
        itemView->RequestOwnership();
        item.lockedByOther = true;
        bRequestItemOwnership = true;
    }
}

void PlayerControlMain::Release(TouchData& touch) {
    // The hand is emptied first, so a second Release of the same touch does nothing. TrackFingers
    // relies on this.
    const Ref<Object> held = std::exchange(touch.itemInHand, nullptr);
    if (!held) return;
    if (const Ref<DraggableCar> car = held->Find<DraggableCar>()) {
        Log::Debug("dragcar off");
        car->DragOff();
    } else if (const Ref<DollhouseItem> item = held->Find<DollhouseItem>()) {
        if (touch.bTap) {
            item->Tapped(IsShared());
        } else {
            Drop(*item);
        }
    }
}

}  // namespace roam
