/*
 * Decides when a doll is shown and when one in limbo gets its kept records, and notes items for a
 * shared room. Loading leaves a doll in limbo with a copy of its records; `CullDoll` then chooses
 * a route by baby, camera, doll bar or distance. On the way out of limbo the records are applied
 * before the doll is dropped and placed, and `inLimbo` is cleared last. `WriteRoomSnapshot` stands
 * apart from this and only writes to the `SharedRoom` lists.
 */
#include "avatar/character_renderer.h"
#include "core/scene_camera.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/emotion_menu.h"
#include "items/hooks.h"
#include "items/item/frame_steps.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/rooms/network_view.h"

namespace roam {

namespace {

constexpr float kSquaredSightLimit = 300;
constexpr float kSquaredSightMargin = 50;  // Keeps a doll at the edge from flickering.
constexpr float kMenuViewMargin = 0.1f;    // Of the screen's width.

// Keeps one record per unique name: a known name is overwritten, a new one appended. The reference
// points into the vector, so finish with it before the next call on the same list, which may move
// the records.
template <class Record>
Record& NoteWhereabouts(std::vector<Record>& records, const DollhouseItem& item) {
    const std::string name = UniqueID::NameOf(item.object);
    const auto found = std::find_if(records.begin(), records.end(), [&](auto& old) { return old.uniqueName == name; });
    Record& record = found == records.end() ? records.emplace_back() : *found;
    record.uniqueName = name;
    record.targetPosition = item.targetPosition;
    record.surfaceID = item.placedOnSurface ? UniqueID::NameOf(item.placedOnSurface->object) : "";
    return record;
}

bool IsContentLoading() { return NetworkRoomManager::Instance()->PendingLoads() > 0; }

// Each record is taken out before it is applied, so it is used once. The scene record goes first;
// passing true for `fromLimbo` keeps the loader from sending the doll straight back into limbo.
void ApplyKeptRecords(DollhouseItem& doll) {
    if (const auto record = std::exchange(doll.limboSaveDataVariant0, std::nullopt)) {
        doll.SetSaveData(*record, kSceneRecord, true);
    }
    if (const auto record = std::exchange(doll.limboSaveDataVariant1, std::nullopt)) {
        doll.SetSaveData(*record, kDollRecord, true);
    }
}

void SetPresent(DollhouseItem& doll, bool present) {
    doll.cr->Hide(!present);
    if (const Ref<Animator> animator = doll.object->Find<Animator>()) animator->SetEnabled(present);
    for (const Ref<Collider>& collider : doll.object->FindAllInChildren<Collider>()) collider->SetEnabled(present);
    for (const Ref<DollhouseSurface>& part : doll.object->FindAllInChildren<DollhouseSurface>())
        part->SetEnabled(present);
    if (!present) return;
    // It is touched by one outline only, that of its pose.
    if (doll.frontCollider && doll.sideCollider)
        (doll.cr->bSleep ? doll.frontCollider : doll.sideCollider)->SetEnabled(false);
    doll.LoadDefaultItems();
}

bool ShowsInMenu(const DollhouseItem& doll) {
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu || (!menu->isOpened && menu->openState == 0) || !Camera::Main()) return false;
    const float x = Camera::Main()->WorldToViewport(doll.object->Position().XY()).x;
    // The screen spans 0 to 1, so a doll at 1.05 still shows and one at 1.2 does not.
    return x >= -kMenuViewMargin && x <= 1 + kMenuViewMargin;
}

void CullInMenu(DollhouseItem& doll) {
    const bool shows = ShowsInMenu(doll);
    // `shows == IsHidden()` means that the doll's state is the opposite of what is wanted, so
    // `SetPresent` runs on a change only. The other player's doll may be shown here but is never
    // hidden.
    if (shows == doll.cr->IsHidden() && (shows || !doll.BelongsToOtherPlayer())) SetPresent(doll, shows);
}

void BringBack(DollhouseItem& doll) {
    // Only a doll in limbo waits for loads, and it is tried again at the next cull; one that was
    // merely hidden comes back at once.
    if (doll.inLimbo && IsContentLoading()) return;
    doll.cr->Hide(false);
    if (doll.inLimbo) ApplyKeptRecords(doll);
    doll.cr->StopSpecialAnim();
    doll.isSkating = false;
    doll.DropToGround(true, true, false, true);
    // Placing settles only a doll that is being let go of.
    if (doll.cr->bSit || doll.cr->bSleep || doll.inLimbo) doll.lockedByOther = true;
    doll.OnPlaced();
    SetPresent(doll, true);
    // Cleared last, because the `lockedByOther` test above still reads it.
    doll.inLimbo = false;
}

void CullByDistance(DollhouseItem& doll, Vec2 camera) {
    // At zoom 1 a doll hides beyond 300, about 17.3 units away, and returns below 250, about 15.8
    // units. In between nothing changes. Zoom scales the limit but not the margin.
    const float limit = ViewZoom() * kSquaredSightLimit;
    // Measured in the plane, since a doll that has been put behind the camera is no further from the view.
    const float squaredDistance = (doll.object->Position().XY() - camera).SquaredLength();
    if (squaredDistance > limit && NetworkRoomManager::IsOutdoors() && !doll.physicsFired) {
        doll.cr->Hide(true);
    } else if (squaredDistance < limit - kSquaredSightMargin && (doll.cr->IsHidden() || doll.inLimbo)) {
        BringBack(doll);
    }
}

void ReleaseBaby(DollhouseItem& baby) {
    ApplyKeptRecords(baby);
    baby.DropToGround();
    baby.OnPlaced(true);
    baby.inLimbo = false;
}

}  // namespace

void WriteRoomSnapshot(const DollhouseItem& item) {
    SharedRoom* const net = SharedRoom::Current();
    if (!item.bNetInstantiated || !net || SceneState::IsSinglePlay()) return;
    if (!item.isDoll) {
        NoteWhereabouts(net->dhItemsData, item);
        return;
    }
    SharedRoom::DollhouseDollsData& record = NoteWhereabouts(net->dhDollsData, item);
    record.dollmenuIndex = dollmenu::Instance() ? IndexOf(dollmenu::Instance()->dolls, item.object) : -1;
    // A reused record keeps its earlier emotion when the doll has no emotion menu, and likewise
    // its earlier look when `cr` is null.
    if (const Ref<dollhouse_emotions> menu = item.object->FindInChildren<dollhouse_emotions>()) {
        record.emotionIndex = menu->currentEmotion;
    }
    if (!item.cr) return;
    record.parts = item.cr->GetCurrentPart();
    record.hairId = item.cr->GetHairItemID();
    record.hairColor = item.cr->overrideHairColor;
    record.hairReplaced = item.cr->dollHairReplaced;
}

void CullDoll(DollhouseItem& doll) {
    SceneCamera* const camera = SceneCamera::Current();
    // Babies are tested first because their route needs neither `cr` nor a camera.
    if (doll.isBaby) {
        if (doll.inLimbo && !IsContentLoading()) ReleaseBaby(doll);
    } else if (!doll.cr) {
        return;
    } else if (!camera) {
        doll.cr->Hide(false);
    } else if (doll.onMenuBar) {
        CullInMenu(doll);
    } else if (SceneState::IsSinglePlay()) {
        CullByDistance(doll, camera->CameraObject().Position().XY());
    }
}

void RideAutomatron(DollhouseItem& doll) {
    if (!doll.automatronObject) return;
    TellItemListeners(doll, doll.automatronObject.Get(), "OnItemCarried",
                      [&](ItemListener& listener) { listener.OnItemCarried(doll); });
}

// Unlike `BringBack`, this does not wait for pending loads, and does not itself drop, place or
// show the doll.
void DollhouseItem::ForceOutOfLimbo() {
    if (!inLimbo) return;
    ApplyKeptRecords(*this);
    inLimbo = false;
}

}  // namespace roam
