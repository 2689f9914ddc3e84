/*
 * Takes a player out of a shared room and gives back the scene as it was for playing alone.
 * LeaveRoom chooses between giving up an entry, changing scene, handing twins to the other player
 * and departing. OnPlayerLeft tidies up for the one who stays. OnDisconnected does the full
 * restoration from the snapshots and saved decorations, and ForgetSharedScene must come after it,
 * since it empties those snapshots and the lists of local objects. A `roomName` that is still set
 * marks a room to return to.
 */
#include "avatar/character_renderer.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/random_clothing.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/device/clock.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "sharedplay/net_system.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"

namespace roam {
namespace {

using State = NetSystem::MultiStates;

/// A doll comes back a little above where its twin was, and drops into place.
constexpr Vec3 kDollLift{0, 0.5f};
/// Makes the next attempt to reconnect, if one is needed, come after a second.
constexpr float kNearlyDue = 4;

// The pointer leads into `records` and holds only until that list changes, so it must not be kept
// past ForgetSharedScene. Null means that there is no object or no snapshot of it.
template <class Record>
const Record* SnapshotOf(const std::vector<Record>& records, Ref<Object> local) {
    const auto found = std::ranges::find(records, UniqueID::NameOf(local), &Record::uniqueName);
    return local && found != records.end() ? &*found : nullptr;
}

void PutBackOnSurface(DollhouseItem& item, const std::string& surfaceID) {
    const Ref<DollhouseSurface> surface = surfaceID.empty() ? nullptr : DollhouseSurface::FindByNetworkId(surfaceID);
    // With an empty or unknown id the item stays where the caller put it.
    if (!surface) return;
    if (const auto occupant = surface->occupiedBy ? surface->occupiedBy->Find<DollhouseItem>() : nullptr)
        occupant->EnableOccupiedSurface();
    // The links to the surface are set first, so that DropToGround and OnPlaced find the item
    // already bound to it.
    item.placedOnSurface = surface;
    if (surface->surfaceType == SurfaceType::ATTACH) item.attachedToSurface = surface;
    if (surface->surfaceType == SurfaceType::MOVE) item.moveSurface = surface;
    item.DropToGround(true, false, true, false);
    item.OnPlaced();
}

/// A player who drops out sends no word of letting go.
void DropWhatWasHeld(const std::vector<Ref<Object>>& twins) {
    for (const Ref<Object>& twin : twins) {
        const Ref<DollhouseItem> item = twin ? twin->Find<DollhouseItem>() : nullptr;
        // The exchange ends the drag and tells whether there was one, so items that nobody held
        // are not marked as dropped.
        if (item && std::exchange(item->onNetDrag, false)) item->onDropRPC = true;
    }
}

}  // namespace

int NetSystem::SecondsInRoom() const {
    // Needs a start time, which OnDisconnected tests for before asking. Fractions are cut off:
    // 59.9 seconds count as 59.
    return TruncateToInt((Clock::UtcNow() - last_multi_play_time.value()).TotalSeconds());
}

void NetSystem::OnPause(bool paused) {
    // Neither flag is set, so the room's code is kept and the player is not treated as having left
    // for good.
    if (paused && IsInSharedRoom()) LeaveRoom(false, false);
}

void NetSystem::LeaveRoom(bool bLeft, bool sceneChange) {
    // Copied because a final leave clears `roomName` before the analytics event below needs it.
    const std::string code = roomName;
    if (bLeft) {
        roomName.clear();
        ForgetDropOut();
        roomAfterMinigame.clear();
        isMaster = bCreate = bJoin = false;
    }
    // Comes after the clearing above, so a final leave forgets the room even if it was never fully
    // entered.
    if (!IsInSharedRoom()) return GiveUpEntry(bLeft, sceneChange);
    if (!Rooms::InRoom()) return;

    if (bLeft) {
        bLeave = true;
        BackendHub::Instance()->Analytics_LogEvent("multi_quit",
                                                   {{"roomID", code}, {"play_time_sec", SecondsInRoom()}});
        // Must go out while the connection to the room still stands; each branch below may end it
        // or hand things over.
        netRPCManager->View()->Call(To::Others, "SetBackUIForOthers");
    }
    if (sceneChange) {
        SetMultiState(State::SCENECHANGE, 0);
        SetMultiConnection(MultiConnection::CONNECTING);
        Rooms::LeaveRoom();
        bLeave = isCreatedRoom = false;
        // Needs the local dolls and their snapshots, so it runs before ForgetSharedScene clears
        // them.
        RestoreDolls(true);
        ForgetSharedScene();
        // These decorations belong to the scene being left. If they were kept, a later disconnect
        // would load them into another one.
        savedLocalRedDots.clear();
        reconnectTimer = kNearlyDue;
    } else if (Rooms::PlayerCount() > 1) {
        // The twins and the master role pass to the other player before this one goes. Depart is
        // not called in this branch, only in the one for a player who is alone.
        SwitchOwnerOfItems();
        if (Rooms::IsMaster()) Rooms::SetMaster(Rooms::OtherPlayers().front());
        isMaster = false;
    } else {
        Depart();
    }
}

void NetSystem::GiveUpEntry(bool bLeft, bool sceneChange) {
    // Read before the state is changed below, as both branches still need to know whether a room
    // was being made or joined.
    const bool asked = multiState == State::CREATING || multiState == State::JOINING;
    Rooms::LeaveRoom();  // That of a minigame, if any, or the one that the service is making or finding.
    if (bLeft && IsEnteringRoom()) {
        SetMultiState(State::IDLE, 0);
        if (asked) Rooms::Disconnect();
    } else if (sceneChange && asked) {
        // The room is made or joined again once the next scene is there, as after a scene change in a room.
        if (multiState == State::CREATING) isMaster = true;
        // A fresh code is dropped here, whereas one that is not fresh stays for the next attempt.
        if (multiState == State::CREATING && isCodeFresh) roomName.clear();
        SetMultiState(State::SCENECHANGE, 0);
        SetMultiConnection(MultiConnection::CONNECTING);
    }
}

std::vector<Ref<NetworkView>> NetSystem::OwnTwins() const {
    std::vector<Ref<NetworkView>> views;
    for (const auto* twins : {&netDhItems, &netDolls}) {
        for (const Ref<Object>& twin : *twins) {
            const Ref<NetworkView> view = twin ? twin->Find<NetworkView>() : nullptr;
            // Twins without a network id and those owned by the other player are passed over, so
            // only what can be handed on is returned.
            if (view && view->Id() != 0 && view->IsMine()) views.push_back(view);
        }
    }
    return views;
}

void NetSystem::SwitchOwnerOfItems() {
    // Needs at least one other player in the room, which LeaveRoom has checked. OwnTwins returns
    // its own list, so the transfers cannot disturb the loop.
    for (const Ref<NetworkView>& view : OwnTwins()) view->TransferOwnership(Rooms::OtherPlayers().front());
}

void NetSystem::Depart() {
    bLeave = false;
    Rooms::Disconnect();
}

void NetSystem::OnPlayerLeft(int) {
    // One who is leaving, perhaps already in a game's scene, has nothing to show: alone now, it departs at once.
    if (!IsInSharedRoom() || bLeave) return;
    SharedPlayPopup& popup = *SharedPlayPopup::Instance();
    // A vote cannot be finished without the second player, so the popup goes back to its
    // information panel and the invitation.
    popup.voteActive = false;
    popup.bg->SetActive(true);
    popup.SetPanel(SharedPlayPopup::PanelType::INFO, true);
    popup.ShowInvitation();
    // Only the master opens the room to be found again.
    if (Rooms::IsMaster()) Rooms::SetVisible(true);
    // What the leaver made has passed to this player, and its hub is of no more use.
    for (const Ref<NetRPCManager>& hub : Scenes::FindAll<NetRPCManager>()) {
        if (hub != netRPCManager) Rooms::Destroy(hub->object);
    }
    // Held items are let go before the other player's dolls are removed, while all twins are still
    // in their lists.
    DropWhatWasHeld(netDhItems);
    DropWhatWasHeld(netDolls);
    RemoveOtherPlayersDolls();
}

void NetSystem::OnMasterChanged(int master) {
    // This can only switch the flag on; losing the role is recorded elsewhere, as in LeaveRoom.
    isMaster |= IsInSharedRoom() && !bLeave && master == Rooms::LocalPlayer();
}

void NetSystem::RemoveOtherPlayersDolls() {
    // Walks over a copy, because the body erases from `localDolls`.
    for (const Ref<Object>& doll : std::vector(localDolls)) {
        const std::string id = doll ? doll->Find<DollhouseItem>()->currentDollID : "";
        if (!Includes(otherPlayerDolls, id)) continue;
        // In the menu it may be stood in for by its twin, living or ended.
        const Ref<Object> listed = dollmenu::Instance()->FindDoll(id);
        dollmenu::Instance()->RemoveDoll(listed, id);
        // A twin is a network object and ends through Rooms, while the local doll is destroyed
        // directly. When the menu lists the local doll itself, only the second step applies.
        if (listed && listed != doll) Rooms::Destroy(listed);
        std::erase(localDolls, doll);
        doll->Destroy();
    }
    // Cleared after the loop, which uses it to tell whose dolls they are.
    otherPlayerDolls.clear();
}

void NetSystem::OnDisconnected(DisconnectCause cause) {
    if (multiConnection == MultiConnection::DISCONNECTED) return;
    // Must be worked out before the connection state is overwritten two steps below. A disconnect
    // that was asked for does not count as unreachable.
    const bool unreachable = multiConnection == MultiConnection::CONNECTING && cause != DisconnectCause::Requested;
    if (unreachable) Log::Warn("The room service cannot be reached: ", ToText(cause));
    SetMultiConnection(MultiConnection::DISCONNECTED);
    cachedRoomList.clear();
    // During a change of region only the connection state and the room list are reset; the scene
    // is left alone.
    if (multiState == State::REGIONCHANGE) return;
    // Keeps the moment of the first drop: further failed attempts do not move it. After a final
    // leave `roomName` is empty and no drop is noted.
    if (!roomName.empty() && !droppedAt) droppedAt = Time::UnscaledNow();

    SetMultiState(State::IDLE, 0);
    if (last_multi_play_time) {
        BackendHub::Instance()->Analytics_LogEvent(
            "multi_disconnect", {{"roomID", roomName}, {"play_time_sec", SecondsInRoom()}, {"reason", ToText(cause)}});
    }
    bJoin = bCreate = multiStartNight = bLeave = isCreatedRoom = bSceneChange = bMainJoin = false;
    sceneNameMain.clear();
    if (NetworkRoomManager::Instance()) {
        NetworkRoomManager::Instance()->bSinglePlayer = true;
        RestoreDecorations();
        RestoreItems();
    }
    RestoreDolls(false);
    RestoreInterface(unreachable);
    ForgetSharedScene();
    if (dollmenu::Instance()) dollmenu::Instance()->ResetDollPlaces();
    if (SceneConfig::Instance()) SceneConfig::Instance()->bTinting = true;
    gin::currentDoll = "teensis";
}

void NetSystem::RestoreDecorations() {
    // Taking the list out means that a second disconnect has no decorations left to load.
    const std::vector<std::string> own = std::exchange(savedLocalRedDots, {});
    const std::vector<Ref<DecorationSlot>>& slots = NetworkRoomManager::Instance()->reddots;
    for (int i = 0; i < std::min(Count(own), Count(slots)); ++i) {
        if (slots[i]->currentItemId != own[i]) slots[i]->LoadItem(own[i], false, false);
    }
}

void NetSystem::RestoreItems() {
    for (const Ref<Object>& local : localDhItems) {
        if (!local) continue;
        // Shown again even without a snapshot; only position and surface depend on one.
        local->SetActive(true);
        const DollhouseItemsData* snapshot = SnapshotOf(dhItemsData, local);
        if (!snapshot) continue;
        // The item first jumps to its twin's last recorded position, which stands if no surface is
        // found for it.
        local->Find<DollhouseItem>()->JumpTo(snapshot->targetPosition);
        PutBackOnSurface(*local->Find<DollhouseItem>(), snapshot->surfaceID);
    }
}

void NetSystem::RestoreDolls(bool sceneChange) {
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu) return;
    // Every doll takes its twin's place in the menu first, so that the other player's can then be found and removed.
    for (const Ref<Object>& local : localDolls) {
        const DollhouseDollsData* snapshot = SnapshotOf(dhDollsData, local);
        if (!snapshot) continue;
        // The second test keeps a doll that is already listed from appearing twice in the menu.
        if (HasIndex(menu->dolls, snapshot->dollmenuIndex) && !Includes(menu->dolls, local))
            menu->dolls[snapshot->dollmenuIndex] = local;
    }
    RemoveOtherPlayersDolls();

    // RemoveOtherPlayersDolls has erased the other player's dolls from this list, so the loop does
    // not touch destroyed ones.
    for (const Ref<Object>& local : localDolls) {
        const DollhouseDollsData* snapshot = SnapshotOf(dhDollsData, local);
        if (!snapshot) continue;
        DollhouseItem& doll = *local->Find<DollhouseItem>();
        local->SetActive(true);
        // Its twin's end may have put it on the bar.
        doll.dollSavedPosition = snapshot->targetPosition + kDollLift;
        // The saved place is set in full before ReturnDollToScene, and the old surface is dropped
        // from it; the snapshot's surface is applied at the end.
        doll.dollSavedSurface = nullptr;
        doll.hideInDollMenuCategory = false;
        doll.ReturnDollToScene();
        // Babies get neither the look nor the reset of sitting and sleeping.
        if (!doll.isBaby) {
            doll.cr->SetMultiState(snapshot->parts, snapshot->hairId, snapshot->hairColor, snapshot->hairReplaced);
            doll.DoSetDollSit(false);
            doll.DoSetDoolSleep(false);
        }
        // On a scene change the surfaces stay behind with the old scene, so the doll waits on the
        // menu bar instead.
        sceneChange ? doll.MoveDollTemporarilyToMenuBar(true) : PutBackOnSurface(doll, snapshot->surfaceID);
    }
}

void NetSystem::RestoreInterface(bool unreachable) {
    if (HudState::Current() && HudState::Current()->addDollButton) HudState::Current()->addDollButton->SetActive(true);
    SwitchSceneToLoadActionIcons();
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    if (!popup) return;
    popup->voteActive = false;
    popup->ShowRoomControls(false);
    popup->wrongID->SetActive(false);
    // A kept room name means a drop, not a final leave. Then either nothing more is shown or the
    // waiting popup opens; with no name left, the popup reports the failure or uncovers.
    if (!roomName.empty() && waitGivenUp) return;          // The player knows, and plays on alone meanwhile.
    if (!roomName.empty()) return popup->OpenWaitPopup();  // It tries again in a moment.
    unreachable ? popup->ShowUnreachable() : popup->Uncover();
}

void NetSystem::ForgetSharedScene() {
    netRPCManager = nullptr;
    // Only the lists are emptied here; the objects in them are not destroyed.
    for (auto* list : {&netDolls, &localDolls, &netDhItems, &localDhItems}) list->clear();
    actionIcons.clear();
    dhItemsData.clear();
    dhDollsData.clear();
    for (const Ref<RandomClothingController>& clothes : std::exchange(random_clothing_controllers, {})) {
        if (!clothes) continue;
        clothes->itemsMulti.clear();
        clothes->specItemsMulti.clear();
    }
}

}  // namespace roam
