/*
 * Settles an item once its drag or fall has been decided. OnPlaced ends the drag, then chooses
 * between scene and menu bar, and only then sorts, serves the doll's need and tells listeners,
 * since the earlier steps may change parent, surface and position. A doll crossing the bar's edge
 * has its saved scene, parent and room changed together. In a shared room a player's own network
 * doll is exchanged for the local doll of the same id, which takes over its place in the menu.
 */
#include "avatar/character_renderer.h"
#include "avatar/player_character.h"
#include "core/doll_tasks.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/shared_room.h"
#include "items/body_scanner.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

using Task = DollTask;

constexpr float kRpcPause = 0.05f;

/// A parked doll leaves the bar a little lower than a doll of the scene enters it.
constexpr float kMenuExitDepth = 3.5f;
constexpr float kTreehouseStripTop = -4;
constexpr float kAboveMenuStrip = -7.8f;
/// The treehouse's floor has a step here.
constexpr float kStepMinX = 6.64f;
constexpr float kStepMaxX = 8.9f;
constexpr float kStepY = -4.3f;

// Outdoors the edge depends on whether the doll is on the bar already, so one dropped near it does
// not flip between the two. Indoors one edge serves both ways.
bool IsOnMenuStrip(const DollhouseItem& doll) {
    const float y = doll.object->Position().y;
    if (NetworkRoomManager::IsOutdoors()) return IsBelowMenuBar(y, doll.onMenuBar ? kMenuExitDepth : kMenuEntryDepth);
    return y <= (InTreehouse() ? kTreehouseStripTop : kMenuStripTop);
}

// The surface is freed only if this doll is its occupant; somebody else's claim on it stays. The
// doll's own link is cleared either way.
void LeaveOwnSurface(DollhouseItem& doll) {
    if (doll.placedOnSurface && doll.placedOnSurface->occupiedBy == doll.object) doll.placedOnSurface->Free();
    doll.placedOnSurface = nullptr;
}

// The doll is inserted first, because her position is then asked of the menu by object. She keeps
// her own x and takes the rest from the slot. These are local coordinates, so she must already be
// a child of `characterRoot`.
void TakeMenuSlot(DollhouseItem& doll, dollmenu& menu) {
    menu.Insert(doll.object);
    doll.DoSetDollSit(false);
    LeaveOwnSurface(doll);
    doll.object->SetLocalPosition(menu.GetDollPosition(doll.object).WithX(doll.object->LocalPosition().x));
}

// Expects a doll that is not on the bar yet. The parent changes before TakeMenuSlot, which places
// her in the parent's coordinates.
void EnterMenu(DollhouseItem& doll, dollmenu& menu) {
    gin::SaveDollScene(doll.DollId(), kMenuScene);
    doll.onMenuBar = true;
    doll.SetFrontOnTop(true);
    doll.object->SetParent(menu.characterRoot);
    menu.dollsToSpawn.push_back(doll.DollId());
    menu.UpdateMinMax();
    TakeMenuSlot(doll, menu);
    doll.dollRoom = nullptr;
    Log::Debug("DOLLROOM Clear");
}

void LeaveMenu(DollhouseItem& doll, bool setRoom) {
    doll.onMenuBar = false;
    gin::SaveDollScene(doll.DollId(), Scenes::ActiveName());
    doll.SetFrontOnTop(false);
    doll.object->SetParent(nullptr);
    if (setRoom && PlayerCharacter::Local()) doll.dollRoom = PlayerCharacter::Local()->currentRoom;
    // Read after the parent is cleared, so this is her place in the scene and not in the bar.
    doll.dollSavedPosition = doll.object->Position();
    if (const Ref<dollmenu> menu = dollmenu::Instance()) menu->UpdateMinMax();
}

// The others are told first, while the view still exists, and the twin goes last, because the
// local doll copies its looks and position. Without a local doll the twin stays here, though the
// call has gone out.
void HandBackTwin(DollhouseItem& twin, NetworkView& view) {
    view.Call(To::Others, "DestroyNetDollRPC", view.Id());
    const Ref<DollhouseItem> local = twin.HandBackToLocalDoll();
    if (!local) return;
    if (!twin.onMenuBar && !local->isBaby && HudState::Current()) HudState::Current()->targetDoll = local->object;
    twin.DestroyNetDoll();
}

// A network doll of another player is left as it is; only its owner hands it back. A doll already
// on the bar just takes her slot again, without a new entry in `dollsToSpawn`.
void DropOnMenu(DollhouseItem& doll, dollmenu& menu) {
    if (const Ref<NetworkView> view = doll.SharedView()) {
        if (view->IsMine()) HandBackTwin(doll, *view);
    } else if (doll.onMenuBar) {
        TakeMenuSlot(doll, menu);
    } else {
        EnterMenu(doll, menu);
        doll.ReturnItemsThatCannotLeave();
    }
}

// In the treehouse a doll at x 7 is put on the step, at y -4.3, whatever her height. Beside the
// step she moves only if she is at or below the floor line.
void KeepAboveMenuStrip(DollhouseItem& doll) {
    const Vec3 at = doll.object->Position();
    if (!InTreehouse()) return doll.JumpTo(at.WithY(kAboveMenuStrip));
    if (at.x >= kStepMinX && at.x <= kStepMaxX) return doll.JumpTo(at.WithY(kStepY));
    if (at.y <= kTreehouseFloorLine) doll.JumpTo(at.WithY(kTreehouseFloorLine));
}

void StayInScene(DollhouseItem& item, bool setRoom) {
    item.dollSavedPosition = item.object->LocalPosition();
    // The position is saved even when the room must stay as it was.
    if (!setRoom || !PlayerCharacter::Local()) return;
    item.dollRoom = PlayerCharacter::Local()->currentRoom;
    Log::Debug(item.currentDollID, item.dollRoom ? " DOLLROOM Set " + item.dollRoom->object->name : " DOLLROOM Clear");
    ServeDoll(item.object, Task::GOINTO);  // Served once she is in the scene that her need names.
}

// Only dolls and babies can change between scene and bar. On the strip, a doll from the bar goes
// back to it even when the menu is closed, while one from the scene needs it open. Otherwise she
// is lifted off the strip indoors and stays where she is outdoors.
void SettleBetweenSceneAndMenu(DollhouseItem& item, bool setRoom) {
    if (!item.isDoll && !item.isBaby) return StayInScene(item, setRoom);
    if (!IsOnMenuStrip(item)) return item.onMenuBar ? LeaveMenu(item, setRoom) : StayInScene(item, setRoom);
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (menu && (item.onMenuBar || menu->isOpened)) return DropOnMenu(item, *menu);
    if (InDollhouseScene() && !NetworkRoomManager::IsOutdoors()) return KeepAboveMenuStrip(item);
    StayInScene(item, setRoom);
}

void EndDrag(DollhouseItem& item) {
    // Worked out before `isTapped` is cleared below; a tap moves nothing and so owes no sound of
    // coming to rest.
    item.restSoundDue = !item.isTapped && !item.attachedToDoll && !item.trashed && !item.onMenuBar;
    // An item in a hand that was not tapped keeps `physicsFired` as it was.
    if (item.isTapped) {
        item.physicsFired = false;
    } else if (!item.attachedToDoll) {
        item.physicsFired = true;
    }
    item.isTapped = false;
    item.dropVolume = 1;
    item.velocity = {};
    item.prevTargetPosition = item.targetPosition;
    if (item.BelongsToOtherPlayer()) {
        item.rpcTimer = kRpcPause;
        item.rpcDontGetTimer = kOwnChangeSeconds;
    }
    // Must come before `lockedByOther` is cleared, since it tests it.
    if (item.lockedByOther && item.object->Find<dollhouse_bodyscanner>()) item.draggedOnSurface = nullptr;
    item.lockedByOther = false;
    item.consuming = false;
    item.targetAngle = item.startingAngle;
}

void AnimateRest(const DollhouseItem& item) {
    for (const char* flag : {"nearhead", "isPet", "drag"}) item.linkedAnimator->SetBool(flag, false);
    if (item.isPet) item.linkedAnimator->SetBool("outside", NetworkRoomManager::IsOutdoors() && !item.attachedToDoll);
}

void SortForFall(DollhouseItem& item) {
    item.SetAlwaysOnTop(item.onMenuBar);
    // The height still to fall is added to the elevation: at y 3 with a target of 1 and a target
    // elevation of 0.5, the sorter gets 2.5. A throwable item's height is scaled first.
    const float height = item.object->Position().y - item.targetPosition.y;
    for (const Ref<depthsortobject> sorter : item.object->FindAllInChildren<depthsortobject>()) {
        sorter->elevation = item.targetElevation + height * (item.isThrowable ? kThrownElevation : 1);
        sorter->Refresh();
    }
}

void ServeActivityNeed(const DollhouseItem& doll) {
    // A doll who merely points at a surface that another occupies is not served.
    if (!doll.placedOnSurface || doll.placedOnSurface->occupiedBy != doll.object) return;
    switch (doll.placedOnSurface->activityType) {
        case ActivityType::BIKE: return ServeDoll(doll.object, Task::BIKE);
        case ActivityType::SLIDE: return ServeDoll(doll.object, Task::SLIDE);
        case ActivityType::SWING: return ServeDoll(doll.object, Task::SWING);
        default: return;
    }
}

}  // namespace

void DollhouseItem::OnPlaced(bool dontSetRoom) {
    // In the slide lesson a doll dropped off any surface goes to the bar instead. EndDrag is
    // skipped here, so the lock is released by hand.
    if (isDoll && !placedOnSurface && InSlideLesson()) {
        lockedByOther = false;
        MoveDollTemporarilyToMenuBar(/*notTemp=*/false, /*bTutorial=*/true);
        if (const Ref<dollmenu> menu = dollmenu::Instance()) menu->Insert(object);
        return;
    }
    EndDrag(*this);
    SettleBetweenSceneAndMenu(*this, !dontSetRoom);
    if (linkedAnimator) AnimateRest(*this);
    SortForFall(*this);
    if (isAtOriginalPlace && IsGarment()) {
        // The scale must be set before the picture is shown again.
        if (onClothingDisplay) originalScale = kUnitScale * clothingScaleOnDisplay;
        Show(originalSprite);
    }
    ServeActivityNeed(*this);
    // Read only now, because going to the menu clears it. The local reference also keeps the event
    // on one surface if a listener moves the item.
    if (const Ref<DollhouseSurface> below = placedOnSurface) {
        TellItemListeners(*this, below->object.Get(), "OnItemDroppedOn",
                          [&](ItemListener& listener) { listener.OnItemDroppedOn(*this, *below->object); });
    }
}

// Returns null, with nothing changed, unless there is a shared room, a menu holding this doll and
// a local doll of the same id. If several match, the last is taken.
Ref<DollhouseItem> DollhouseItem::HandBackToLocalDoll() {
    SharedRoom* const net = SharedRoom::Current();
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!net || !menu) return nullptr;
    Ref<DollhouseItem> local;
    for (const Ref<Object> candidate : net->localDolls) {
        const Ref<DollhouseItem> doll = candidate ? candidate->Find<DollhouseItem>() : nullptr;
        if (doll && doll->currentDollID == currentDollID) local = doll;
    }
    const int place = IndexOf(menu->dolls, object);
    if (!local || place < 0) return nullptr;

    menu->dolls[place] = local->object;
    // While another player still has a doll of this id, the local one stays listed.
    if (!Includes(net->otherPlayerDolls, currentDollID)) std::erase(net->localDolls, local->object);
    if (!local->isBaby && local->cr) local->cr->CopyDoll(object, /*isMulti=*/true);
    local->dollSavedPosition = dollSavedPosition;
    local->object->SetPosition(object->Position());
    local->targetPosition = targetPosition;
    local->lockedByOther = false;
    EnterMenu(*local, *menu);
    LeaveOwnSurface(*this);
    // These are the twin's held items, not the local doll's.
    ReturnItemsThatCannotLeave();
    local->object->SetActive(true);
    return local;
}

}  // namespace roam
