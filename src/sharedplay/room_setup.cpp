/*
 * Turns the local scene into a shared one once a room is entered, and brings a player who arrives
 * later up to date. OnRoomJoined saves the scene, creates the RPC object and starts a chain of
 * states: SetMulti shares dolls and hotspots, SetMultiItems puts networked twins in the place of
 * local items, and the popup then shows the room as ready. Host and guest run the same steps but
 * branch inside them, the host creating twins and the guest matching them to its own items. The
 * steps share localDhItems, netDhItems and actionIcons.
 */
#include "app/hud.h"
#include "avatar/character_renderer.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/random_clothing.h"
#include "items/room_manager.h"
#include "items/streamed_content.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/device/clock.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "player/hotspot.h"
#include "sharedplay/net_system.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"

namespace roam {
namespace {

using State = NetSystem::MultiStates;

/// Between the steps of the set-up, for the twins made in one to wake before the next.
constexpr float kStepSeconds = 0.1f;

// Leaves out the networked twins, which carry bNetInstantiated. Without this filter the host could
// make twins of twins, and a guest could pair a twin with itself.
std::vector<Ref<DollhouseItem>> LocalItems() {
    std::vector<Ref<DollhouseItem>> items = Scenes::FindAll<DollhouseItem>();
    std::erase_if(items, [](Ref<DollhouseItem> item) { return item->bNetInstantiated; });
    return items;
}

// An id is pushed even when it is empty, so entry i belongs to reddots[i].
std::vector<std::string> Decorations() {
    std::vector<std::string> ids;
    for (const Ref<DecorationSlot>& slot : NetworkRoomManager::Instance()->reddots) ids.push_back(slot->currentItemId);
    return ids;
}

}  // namespace

void NetSystem::OnRoomJoined() {
    if (multiConnection == MultiConnection::DISCONNECTED) return;
    last_multi_play_time = Clock::UtcNow();
    if (DropIfGivenUp()) return;
    ForgetDropOut();
    SharedPlayPopup::Instance()->wrongID->SetActive(false);
    SetMultiConnection(MultiConnection::INROOM);
    cachedRoomList.clear();
    otherPlayerDolls.clear();
    isCreatedRoom = Rooms::IsMaster();
    // Narrower than isCreatedRoom: a host who enters while somebody else is present has
    // isCreatedRoom true and isMaster false, and SetMultiItems then goes straight to DONE.
    isMaster = isCreatedRoom && Rooms::PlayerCount() == 1;
    // Has to come before the next two statements, since LogEntry reads sceneNameMain and the
    // condition reads the flags they clear. A scene change is not logged as a new entry unless
    // bMainJoin is set as well.
    if (!bSceneChange || bMainJoin) LogEntry();
    bMainJoin = bSceneChange = bCreate = bJoin = bLeave = false;
    sceneNameMain.clear();
    Log::Info("Joined room: ", roomName);

    NetworkRoomManager& scene = *NetworkRoomManager::Instance();
    // Nothing is saved in a room, so this is the last chance for what the player did before it.
    scene.SaveScene();
    random_clothing_controllers = Scenes::FindAll<RandomClothingController>();
    // PrepareGuestScene sends through this object, so it must exist before that call.
    netRPCManager = Rooms::Instantiate("net/NetRPCManager", {}, NetRPCManager::Owner())->Find<NetRPCManager>();
    if (Scenes::ActiveName() == kTownScene) {
        for (const Ref<StreamedContent>& content : scene.dynamicContents) content->ForceLoad();
        // Only the host fills the slots from its own ids. The ids reach a joining player through
        // SendDollhouse.
        for (const Ref<DecorationSlot>& slot : scene.reddots) {
            if (isCreatedRoom) slot->LoadItem(slot->currentItemId, false, false);
        }
    }
    if (!isCreatedRoom) PrepareGuestScene();
    scene.bSinglePlayer = false;
    SetMultiState(State::PREPARESETMULTI, 0);
}

void NetSystem::LogEntry() {
    BackendHub::Instance()->Analytics_LogEvent(isCreatedRoom ? "multi_room_created" : "multi_room_joined",
                                               {{"roomID", roomName},
                                                {"cloudRegion", currentRegion},
                                                {"scene", sceneNameMain.empty() ? Scenes::ActiveName() : kTitleScene}});
}

void NetSystem::PrepareGuestScene() {
    // Taken before the reset, after which the slots may no longer hold this player's own
    // decorations.
    savedLocalRedDots = Decorations();
    NetworkRoomManager::Instance()->ResetSceneForGuest();
    netRPCManager->View()->Call(To::Others, "SendDolls", dollmenu::Instance()->dollList);
    for (const Ref<DollhouseItem>& item : LocalItems()) {
        // A doll standing in the scene waits on the menu bar. Anything else, including a doll that
        // is on the bar already, takes the second branch.
        item->isDoll && !item->onMenuBar ? item->MoveDollTemporarilyToMenuBar() : item->EnableOccupiedSurface();
    }
}

// The host gathers its mirrored hotspots here and creates the networked dolls. A guest skips that
// block, because CopyMultiItem collects its hotspots from the twins instead. Both then switch the
// exits for shared play and schedule the item step.
void NetSystem::SetMulti() {
    if (Rooms::IsMaster()) {
        SharedPlayPopup::Instance()->MultiEdgesRed();
        for (const Ref<Pressable>& icon : NetworkRoomManager::Instance()->actionIcons) {
            const Ref<ActionIcon> hotspot = icon.As<ActionIcon>();
            // The Includes test keeps a hotspot from being listed twice if this step runs again
            // for a list that is already filled.
            if (hotspot && hotspot->IsMirrored() && !hotspot->linkedPlace && !Includes(actionIcons, hotspot))
                actionIcons.push_back(hotspot);
        }
        for (const Ref<DollhouseItem>& item : LocalItems()) {
            if (item->isDoll && !item->onMenuBar) item->CreateNetDoll(false);
        }
    }
    SwitchSceneToLoadActionIcons();
    SetMultiState(State::SETMULTIITEMS, kStepSeconds);
}

void NetSystem::SetMultiItems() {
    Rooms::IsMaster() ? ShareHostItems() : PairGuestItems();
    // The exchange clears the request as it is read, so a later run of this step does not switch
    // day and night again.
    if (std::exchange(multiStartNight, false)) main_ui::Instance()->DayNightSwitch(false);
    // Comes after ShareHostItems, so that the room is not listed before the host's twins have been
    // created. OnPlayerJoined takes it off the list again.
    if (Rooms::IsMaster()) Rooms::SetVisible(true);
    ShowRoomIsReady();
    isMaster ? SetMultiState(State::SETMASTERSURFACES, kStepSeconds) : SetMultiState(State::DONE, 0);
}

// Hides each shareable item and creates its networked twin. An item whose direct parent is an item
// too is recorded in localDhItems but gets no twin of its own, as it disappears with its parent.
// For a lamp fixed to a table, both are recorded, yet only the table is hidden and twinned here.
void NetSystem::ShareHostItems() {
    for (const Ref<DollhouseItem>& item : LocalItems()) {
        if (item->isDoll) continue;
        const Ref<UniqueID> identity = item->object->Find<UniqueID>();
        const bool isPartOfAnother = item->object->Parent() && item->object->Parent()->Find<DollhouseItem>();
        if (!isPartOfAnother && !(identity && identity->HasTemplate())) {
            // Without an identity an item is each player's own by design; with one, it was meant to be shared.
            if (identity) {
                Log::Warn(item->object->name, " has no template, and is not shared");
            } else {
                Log::Debug(item->object->name, " has no identity, and stays this player's own");
            }
            continue;
        }
        localDhItems.push_back(item->object);
        if (isPartOfAnother) continue;
        item->object->SetActive(false);
        item->CreateNetDollhouseItem();
    }
}

// Matches twins to local items by their UniqueID name, copies the local settings into the twin and
// hides the local. When two local items have the same name, try_emplace keeps the first.
void NetSystem::PairGuestItems() {
    std::map<std::string, Ref<Object>> locals;
    for (const Ref<DollhouseItem>& item : LocalItems())
        locals.try_emplace(UniqueID::NameOf(item->object), item->object);
    // Walks a copy, so the loop stays valid if netDhItems changes meanwhile.
    for (const Ref<Object>& twin : std::vector(netDhItems)) {
        const Ref<Object> local = twin ? locals[UniqueID::NameOf(twin)] : nullptr;
        // Also skips a second twin of the same name, because the first one has already hidden the
        // local item.
        if (!local || !local->IsActiveInHierarchy()) continue;
        const auto localParts = local->FindAllInChildren<UniqueID>(Inactive::Include);
        const auto twinParts = twin->FindAllInChildren<UniqueID>(Inactive::Include);
        // Parts are matched by position, so both hierarchies must list them in the same order. The
        // shorter list sets the limit: with 3 local parts and 2 in the twin, parts 0 and 1 are
        // copied and the third is left out.
        for (int i = 0; i < std::min(Count(localParts), Count(twinParts)); ++i) {
            const Ref<DollhouseItem> part = twinParts[i]->object->Find<DollhouseItem>();
            if (!part) continue;
            CopyMultiItem(localParts[i]->object, part->object);
            part->SetNetItemSurface();
        }
        localDhItems.push_back(local);
        local->SetActive(false);
    }
}

void NetSystem::ShowRoomIsReady() {
    SharedPlayPopup& popup = *SharedPlayPopup::Instance();
    popup.roomID->SetText(Rooms::RoomName());
    popup.ShowRoomControls(true);
    if (Rooms::IsMaster()) {
        popup.ShowInvitation();
    } else {
        popup.MultiEdgesGreen();
        popup.connectedText->SetText("Joined a player's house.");
        netRPCManager->View()->Call(To::Others, "SetUIForOthers");
    }
    // Must precede SetPanel, which ignores any panel but VOTE while a vote is active.
    if (popup.IsShowing(SharedPlayPopup::PanelType::VOTE)) popup.CloseVotePopup();
    popup.SetPanel(SharedPlayPopup::PanelType::CONNECTED, true);
}

void NetSystem::OnPlayerJoined(int player) {
    if (!IsInSharedRoom()) return;
    netRPCManager->View()->CallPlayer(player, "SendDolls", dollmenu::Instance()->dollList);
    SendDollhouse(player);
    if (Rooms::IsMaster()) Rooms::SetVisible(false);
    SendLooks(player);
}

// Builds three parallel lists in the order of actionIcons, joined by commas. A hotspot that is
// gone keeps its place as "null", "False" and 0, so later entries do not shift: a lit lamp
// followed by a missing hotspot gives "lamp,null" and "True,False".
void NetSystem::SendDollhouse(int player) const {
    std::vector<std::string> names, flags, states;
    for (const Ref<Pressable>& hotspot : actionIcons) {
        const Ref<Object> owner = hotspot ? hotspot->object : nullptr;
        const Ref<Animator> animator = owner ? owner->Find<Animator>() : nullptr;
        names.push_back(UniqueID::NameOf(owner).empty() ? "null" : UniqueID::NameOf(owner));
        flags.push_back(hotspot && hotspot->isActive ? "True" : "False");
        states.push_back(Concat(animator ? animator->StateHash() : 0));
    }
    netRPCManager->View()->CallPlayer(player, "SetDollhouse", Join(Decorations(), ","), Join(names, ","),
                                      Join(flags, ","), Join(states, ","), gin::isNight);
}

void NetSystem::SendLooks(int player) const {
    // The three lists follow the map's order.
    std::map<std::string, Ref<CharacterRenderer>> looks;
    for (const Ref<Object>& doll : dollmenu::Instance()->dolls) {
        // Empty entries and dolls without a renderer are passed over. If two dolls have the same
        // id, the later one replaces the earlier.
        if (const auto look = doll ? doll->Find<CharacterRenderer>() : nullptr) looks[look->currentDollID] = look;
    }
    std::map<std::string, std::vector<int>> parts;
    std::vector<std::string> hairIds;
    std::vector<int> hairColors;
    std::vector<bool> hairReplaceds;
    // The map sorts by id, so dolls met as "b", "a" are sent as "a", "b". The receiver can line
    // the lists up with the keys of parts.
    for (const auto& [id, look] : looks) {
        parts[id] = look->GetCurrentPart();
        hairIds.push_back(look->GetHairItemID());
        hairColors.push_back(look->overrideHairColor);
        hairReplaceds.push_back(look->dollHairReplaced);
    }
    netRPCManager->View()->CallPlayer(player, "SendDollsAppearance", parts, hairIds, hairColors, hairReplaceds);
}

// Shows the exits in single play and hides them in a shared room. Outside the town a navigation
// arrow is switched through its parent, which takes the whole arrow along; otherwise only hotspots
// that lead to a minigame are touched.
void NetSystem::SwitchSceneToLoadActionIcons() const {
    if (!NetworkRoomManager::Instance()) return;
    const bool alone = SceneState::IsSinglePlay();
    for (const Ref<Pressable>& icon : std::vector(NetworkRoomManager::Instance()->actionIcons)) {
        const Ref<ActionIcon> hotspot = icon.As<ActionIcon>();
        if (!hotspot || hotspot->sceneToLoad.empty()) continue;
        const Ref<Object> parent = hotspot->object->Parent();
        if (Scenes::ActiveName() != kTownScene && parent && Contains(parent->name, "navigationarrow")) {
            parent->SetActive(alone);
        } else if (hotspot->LeadsToMinigame()) {
            hotspot->object->SetActive(alone);
        }
    }
}

}  // namespace roam
