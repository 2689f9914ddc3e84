/*
 * Drives a two-player room with two state variables: multiConnection says how far the link to the
 * room service has come, multiState what is to be done with it. The service's callbacks and the
 * player's choices set them, and Update acts on them frame by frame, first on the connection and
 * then, once delay has run out, on the state through RunState. A host goes through CreateRoom and
 * a guest through JoinByCode, which may first change region or scene and come back to itself. A
 * roomName that is kept while idle means the room is still wanted, so it is tried again until the
 * name is cleared.
 */
#include "sharedplay/net_system.h"

#include "app/loading_screen.h"
#include "app/scene_exit.h"
#include "app/title.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "sharedplay/region_codes.h"
#include "sharedplay/room_hub.h"
#include "sharedplay/shared_play_popup.h"

namespace roam {
namespace {

using Connection = NetSystem::MultiConnection;
using State = NetSystem::MultiStates;
using Panel = SharedPlayPopup::PanelType;

constexpr const char* kLobby = "customLobby";
constexpr const char* kSceneProperty = "sceneName";
constexpr float kRetrySeconds = 5;
constexpr float kAnswerSeconds = 10;   // For the lobby to say whether a room is there; it ends with the answer.
constexpr float kRedrawSeconds = 1;    // Before another code is drawn, when one was taken or refused.
constexpr double kGiveUpSeconds = 10;  // Of waiting for a lost room, before the player is told it cannot be reached.

bool IsOnTitle() { return Scenes::ActiveName() == kTitleScene; }
// CreateRoom publishes the active scene's name as the room's scene, so hosting waits until that
// scene is ready and is not the title.
bool CanHostHere() { return loadingscreen::IsSceneReady() && !IsOnTitle(); }

void ShowPanel(Panel panel) {
    if (SharedPlayPopup::Instance()) SharedPlayPopup::Instance()->SetPanel(panel, true);
}

}  // namespace

ROAM_COMPONENT(NetSystem);

void NetSystem::Describe(Type<NetSystem>& type) {
    type.Field("popupNonet", &NetSystem::popupNonet);
    type.Field("multiConnection", &NetSystem::multiConnection).InspectOnly();
    type.Field("multiState", &NetSystem::multiState).InspectOnly();
    type.Field("roomName", &NetSystem::roomName).InspectOnly();
    type.Field("currentRegion", &NetSystem::currentRegion).InspectOnly();
    type.Field("isMaster", &NetSystem::isMaster).InspectOnly();
    type.Field("next_type", &NetSystem::next_type).InspectOnly();
    type.Property(
        "playerCount", +[](NetSystem&) { return Rooms::PlayerCount(); });
    type.Method("ShowNonet", &NetSystem::ShowNonet);
    type.Method("CloseNonet", &NetSystem::CloseNonet);
}

void NetSystem::Wake() {
    Singleton::Wake();
    if (!IsDuplicate()) BecomeCurrent(*this);
}

void NetSystem::End() { EndCurrent(); }

void NetSystem::Start() {
    object->KeepAcrossScenes();
    Rooms::Listen(this);
}

// True only if the other player was really asked. A vote already on show, or no popup to show one,
// counts as not asked.
bool NetSystem::AskToComeAlong(const std::string& scene, const std::string& req, int startPos) {
    const auto popup = SharedPlayPopup::Instance();
    if (SceneState::IsSinglePlay() || Rooms::PlayerCount() < 2 || !netRPCManager) return false;
    if (!popup || popup->IsShowing(Panel::VOTE)) return false;
    netRPCManager->RequestSceneChange(scene, req, startPos);
    return true;
}

Ref<NetworkView> NetSystem::HubView() const { return netRPCManager ? netRPCManager->View() : nullptr; }

bool NetSystem::AskToPlayTogether(const std::string& scene) {
    if (!IsInSharedRoom() || Rooms::PlayerCount() < 2 || !netRPCManager) return false;
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    if (popup && !popup->IsShowing(Panel::VOTE)) netRPCManager->RequestMinigame(scene);
    // True means that another player is there, even if no request went out because a vote was
    // already showing.
    return true;
}

void NetSystem::PlayMinigameTogether(const std::string& scene) {
    // Both are copied first, because StepAside clears them before they are stored for the way
    // back.
    const std::string code = roomName;
    const bool hosting = isMaster;
    gin::parentSceneName = Scenes::ActiveName();
    gin::multiAutoCreate = gin::multiAutoJoin = false;
    if (NetworkRoomManager::Instance()->isMainScene) RememberAsMainScene(scene);
    LeaveRoom(false, true);
    StepAside();
    // It makes the shared room again only on coming back.
    roomAfterMinigame = code;
    hostAfterMinigame = hosting;
    InitMinigame(eNetworkMinigameType::Multi, "");
    // Each player builds the same name from the shared code: 01234 and a scene called Race give
    // 01234-Race, so they meet without sending each other another code.
    SpecifyRoom(Concat(code, "-", scene), 0);
    loadingscreen::Instance()->Load(scene);
}

void NetSystem::PlayInvitedMinigame(const std::string& scene, const std::string& room, NamedRoomRole role) {
    gin::parentSceneName = Scenes::ActiveName();
    gin::multiAutoCreate = gin::multiAutoJoin = false;
    if (NetworkRoomManager::Instance() && NetworkRoomManager::Instance()->isMainScene) RememberAsMainScene(scene);
    // No code is stored in roomAfterMinigame here, so this game does not itself bring the player
    // back to the room left behind.
    LeaveRoomForMinigame();
    InitMinigame(eNetworkMinigameType::Multi, "");
    SpecifyRoom(room, 0, role);
    loadingscreen::Instance()->Load(scene);
}

void NetSystem::LeaveRoomForMinigame() {
    LeaveRoom(true, false);
    if (!bLeave) return;  // Alone in the room, it has gone already.
    // The game's scene would end the wait for the hand-over, and its room would be taken for this one: so it goes now,
    // having handed everything over, as it does to follow a change of scene.
    LeaveRoom(false, true);
    StepAside();
}

void NetSystem::StepAside() {
    // Away, this component keeps out of the minigame's room.
    roomName.clear();
    isMaster = false;
    // Idle with no room name keeps ActDisconnected from reconnecting, and DISCONNECTED makes
    // OnConnected and OnLobbyJoined ignore the callbacks that the minigame's own connection
    // causes.
    SetMultiState(State::IDLE, 0);
    SetMultiConnection(Connection::DISCONNECTED);
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->bSinglePlayer = true;
}

void NetSystem::ComeBackFromMinigame() {
    // Taking the code out of roomAfterMinigame keeps Update from calling this again in the next
    // frame.
    roomName = std::exchange(roomAfterMinigame, "");
    isMaster = hostAfterMinigame;
    // The return is treated like a change of scene: in the lobby ActInLobby sends the host to
    // create the room under its old code and the guest to join it, with patience if it is not
    // there yet.
    SetMultiState(State::SCENECHANGE, 0);
    if (SharedPlayPopup::Instance()) SharedPlayPopup::Instance()->OpenWaitPopup();
    Connect(false);
}

void NetSystem::ShowNonet() {
    if (popupNonet) popupNonet->SetActive(true);
}

void NetSystem::CloseNonet() {
    if (popupNonet) popupNonet->SetActive(false);
    if (popupNonet && !SceneState::IsSinglePlay()) loadingscreen::Instance()->LoadReconnectOnly();
}

void NetSystem::Connect(bool bRecon) {
    // This and clearing bDisconnect come before the handlers below, which would otherwise return
    // at once or drop the connection.
    SetMultiConnection(Connection::CONNECTING);
    bDisconnect = false;
    if (bRecon && !waitGivenUp && SharedPlayPopup::Instance()) SharedPlayPopup::Instance()->OpenWaitPopup();
    // The connection may already be part of the way there, so the handler for the stage reached is
    // called directly instead of waiting for a callback.
    if (Rooms::InLobby()) {
        OnLobbyJoined();
    } else if (Rooms::IsReady()) {
        OnConnected();
    } else {
        Rooms::Connect();
    }
}

void NetSystem::GiveUp() {
    // With a code left in place, ActDisconnected would start reconnecting after a few seconds.
    roomName.clear();
    ForgetDropOut();
    isMaster = bCreate = bJoin = false;
    bDisconnect = true;
    SetMultiState(State::IDLE, 0);
    Rooms::Disconnect();
}

bool NetSystem::DropIfGivenUp() {
    if (bDisconnect) Rooms::Disconnect();
    // The flag is cleared as it is read, so one late success is dropped and a later attempt is
    // not.
    return std::exchange(bDisconnect, false);
}

void NetSystem::OnConnected() {
    if (multiConnection == Connection::DISCONNECTED || DropIfGivenUp()) return;
    SetMultiConnection(Connection::CONNECTEDTOMASTER);
    Rooms::JoinLobby(kLobby);
}

void NetSystem::OnLobbyJoined() {
    if (multiConnection == Connection::DISCONNECTED || DropIfGivenUp()) return;
    currentRegion = Rooms::Region();
    // A new lobby has not been asked for the room yet; with the old name kept, JoinByCode would
    // take the room as missing without asking.
    askedRoomName.clear();
    SetMultiConnection(Connection::INLOBBY);
}

void NetSystem::OnRoomListChanged(const std::vector<RoomListing>& rooms) {
    for (const RoomListing& room : rooms) {
        // An update replaces the entry of the same name, so the cache holds a room once, and a
        // removed room just drops out.
        std::erase_if(cachedRoomList, [&](const RoomListing& cached) { return cached.name == room.name; });
        if (!room.removed) cachedRoomList.push_back(room);
        // The lobby's answer about the room that the player wants, or the room that a guest waits for after a scene
        // change is ready.
        if (room.name == roomName && multiState == State::JOIN) delay = 0;
    }
}

void NetSystem::LogJoinFailure(const std::string& why) const {
    BackendHub::Instance()->Analytics_LogEvent("multi_room_can_not_join",
                                               {{"roomID", roomName}, {"desc", why}, {"cloudRegion", currentRegion}});
}

void NetSystem::OnJoinFailed(JoinFailure reason) {
    Log::Info("Room join failed: ", ToText(reason));
    // The state tells which request failed. A failed join is answered by AnswerFailure at the next
    // Update, while a failed creation is tried another way.
    if (multiState == State::JOINING) {
        LogJoinFailure(ToText(reason));
        SetMultiConnection(Connection::FAILED);
    } else if (multiState == State::CREATING && isCodeFresh) {
        roomName.clear();  // It belongs to a room that is not listed.
        SetMultiState(State::CREATE, kRedrawSeconds);
    } else if (multiState == State::CREATING) {
        // After a drop-out it is this player's own room, which the other player has kept going.
        isMaster = bCreate = false;
        SetMultiState(State::JOIN, 0);
    }
}

void NetSystem::Update() {
    // Held at exactly 0, which the test before RunState relies on.
    delay = std::max(delay - Time::Delta(), 0.0f);
    if (!roomAfterMinigame.empty() && IsSharedScene(Scenes::ActiveName()) && loadingscreen::IsSceneReady() &&
        !loadingscreen::IsBusy())
        ComeBackFromMinigame();
    if (droppedAt && !waitGivenUp && !IsInSharedRoom() && Time::UnscaledNow() - *droppedAt >= kGiveUpSeconds) {
        // A child is not left watching a spinner: the room is tried again every few seconds all the same, and met
        // again as soon as its service is back.
        waitGivenUp = true;
        Log::Warn("The room cannot be reached; it is tried again now and then");
        if (SharedPlayPopup::Instance()) SharedPlayPopup::Instance()->ShowUnreachable();
    }
    if (multiConnection == Connection::FAILED) {
        AnswerFailure();
    } else if (multiConnection == Connection::INLOBBY && Rooms::InLobby()) {
        ActInLobby();
    } else if (multiConnection == Connection::DISCONNECTED) {
        ActDisconnected();
    }
    if (delay == 0) RunState();
    // A player who is leaving stays until there is nothing left to hand over: either nobody else
    // is in the room or none of the twins is this player's any more.
    if (bLeave && IsInSharedRoom() && (Rooms::PlayerCount() <= 1 || OwnTwins().empty())) Depart();
}

void NetSystem::ForgetDropOut() {
    droppedAt.reset();
    waitGivenUp = false;
}

void NetSystem::AnswerFailure() {
    bJoin = false;
    // Back in IDLE with the code still set, ActInLobby would try the same failed room again at
    // once.
    roomName.clear();
    ForgetDropOut();
    askedRoomName.clear();
    if (const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance()) {
        popup->SetPanel(Panel::JOIN, true);
        popup->wrongID->SetActive(true);
        popup->object->Find<Animator>()->SetTrigger("wrong");
    }
    SetMultiState(State::IDLE, 0);
    // FAILED lasts for one answer only. The true stage is read back from the service, so a player
    // still in the lobby can enter another code without reconnecting.
    SetMultiConnection(Rooms::InLobby()       ? Connection::INLOBBY
                       : Rooms::IsConnected() ? Connection::CONNECTEDTOMASTER
                                              : Connection::DISCONNECTED);
}

void NetSystem::ActInLobby() {
    if (multiState == State::SCENECHANGE && loadingscreen::IsSceneReady()) {
        // Both left the old room as they set off, so its code is free again, and the guest looks for the host's new
        // room at once: a miss waits for the room list, which brings it as soon as the host has set it up.
        bSceneChange = true;
        SetMultiState(isMaster ? State::CREATE : State::JOIN, 0);
    }
    if (bCreate && CanHostHere()) {
        SetMultiState(State::CREATE, 0);
    } else if (std::exchange(bJoin, false)) {
        ShowPanel(Panel::JOIN);
    }
    // An idle state with a code set means a room that is wanted but not entered, such as one lost
    // in a drop-out.
    if (multiState != State::IDLE || roomName.empty()) return;
    if (isMaster && CanHostHere()) {
        // The host makes the room again under the code it kept. On the other branch bMainJoin, set
        // by TravelTo on the title, holds the join back while start-up loads the scene.
        SetMultiState(State::CREATE, 0);
    } else if (!bMainJoin) {
        SetMultiState(State::JOIN, 0);
    }
}

void NetSystem::ActDisconnected() {
    if (multiState == State::REGIONCHANGE) {
        // JoinByCode broke the connection on purpose. The state stays REGIONCHANGE until RunState
        // finds the new lobby and turns it into JOIN, with the code still in roomName.
        Rooms::Connect(roomRegion);
        ShowPanel(Panel::LOADING);
        SetMultiConnection(Connection::CONNECTING);
    } else if (multiState == State::MAINCREATE && CanHostHere()) {
        // Kept for ActInLobby, which starts the creation once the lobby has been reached.
        bCreate = true;
        SharedPlayPopup::Instance()->Cover();
        ShowPanel(Panel::LOADING);
        Connect(false);
    } else if (multiState == State::IDLE && !roomName.empty() && !bLeave && loadingscreen::IsSceneReady() &&
               BackendHub::Instance()->bInternetAccess && (reconnectTimer += Time::Delta()) >= kRetrySeconds) {
        // The timer is the last part of the condition, so it counts only in frames where the rest
        // holds: while a scene loads or the internet is away it stands still and keeps what it
        // has.
        reconnectTimer = 0;
        Connect(true);
    }
}

void NetSystem::RunState() {
    if (Rooms::InLobby() && multiConnection == Connection::INLOBBY) {
        if (multiState == State::REGIONCHANGE && !roomName.empty()) return SetMultiState(State::JOIN, 0);
        if (multiState == State::CREATE) return CreateRoom();
        if (multiState == State::JOIN) return JoinByCode();
    }
    // Rooms may also be in a minigame's room, so this component's own state has to agree before
    // the scene is touched.
    if (!IsInSharedRoom() || !Rooms::InRoom()) return;
    if (multiState == State::PREPARESETMULTI) {
        // The master is in its own scene already; a guest waits for bSet on its hub. Setting up
        // also waits until no loads are pending.
        const bool knowsScene = Rooms::IsMaster() || netRPCManager->bSet;
        if (knowsScene && NetworkRoomManager::Instance()->PendingLoads() == 0) SetMultiState(State::SETMULTI, 0);
    } else if (multiState == State::SETMULTI) {
        SetMulti();
    } else if (multiState == State::SETMULTIITEMS) {
        SetMultiItems();
    } else if (multiState == State::SETMASTERSURFACES) {
        for (const auto& twins : {netDhItems, netDolls}) {
            for (const Ref<Object>& twin : twins) {
                if (twin) item_state::SetNetItemSurface(*twin);
            }
        }
        SetMultiState(State::DONE, 0);
    }
}

void NetSystem::CreateRoom() {
    sceneName = Scenes::ActiveName();
    // Noted before the loop fills the name in. A fresh code is redrawn while the cache lists it,
    // but a kept code is used even if listed, since it is the one the other player looks for. The
    // cache knows only rooms that were asked for, so a fresh code can still be taken; OnJoinFailed
    // then clears it and has another drawn.
    isCodeFresh = roomName.empty();
    while (roomName.empty() || (isCodeFresh && std::ranges::count(cachedRoomList, roomName, &RoomListing::name) > 0)) {
        roomName = DrawRoomCode(currentRegion);
    }
    // It is listed only once it is set up.
    Rooms::CreateRoom(
        roomName,
        {.maxPlayers = 2, .visible = false, .cleanUpOnLeave = false, .properties = {{kSceneProperty, sceneName}}});
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    if (!popup->bg->IsActive()) popup->Cover();
    if (!popup->IsShowing(Panel::VOTE)) ShowPanel(Panel::LOADING);
    SetMultiState(State::CREATING, 0);
}

void NetSystem::JoinByCode() {
    // The first two characters of a code stand for its region: of 01234, "01" is looked up. A pair
    // that matches no region fails here, before the lobby is asked.
    const std::string wanted = ConvertNumToRegion(roomName.substr(0, 2));
    if (wanted.empty()) return SetMultiConnection(Connection::FAILED);
    if (wanted != currentRegion) {
        roomRegion = wanted;
        SetMultiState(State::REGIONCHANGE, 0);
        BackendHub::Instance()->Analytics_LogEvent("multi_regionchange",
                                                   {{"roomRegion", wanted}, {"clientRegion", currentRegion}});
        return Rooms::Disconnect();
    }

    const auto room = std::ranges::find(cachedRoomList, roomName, &RoomListing::name);
    if (room == cachedRoomList.end() && askedRoomName != roomName) {
        // The lobby lists a room only to those who name it, and the service counts the names that find nothing.
        askedRoomName = roomName;
        Rooms::FindRoom(roomName);
        // OnRoomListChanged cuts this wait short when the room turns up. If nothing comes, the
        // next call finds the name already asked for and treats the room as missing.
        return SetMultiState(State::JOIN, kAnswerSeconds);
    }
    if (room == cachedRoomList.end()) {
        askedRoomName.clear();  // After a scene change, it asks again when it tries again.
        LogJoinFailure(bSceneChange ? "sceneChange" : "roomIsNull");
        // After a scene change, or a drop-out, the host may not have made the room again yet.
        const bool patient = bSceneChange || droppedAt;
        // A patient guest waits 5 seconds, asks again and gives the answer up to 10, so a round
        // takes about 15 seconds at most. Anyone else is told at once that the code is wrong.
        return patient ? SetMultiState(State::JOIN, kRetrySeconds) : SetMultiConnection(Connection::FAILED);
    }
    const std::string scene = room->properties[kSceneProperty];
    // The scene's name comes from the room's listing, so it is checked before anything is loaded
    // by it.
    if (!IsSharedScene(scene)) return SetMultiConnection(Connection::FAILED);
    // A room is joined only from its own scene. After the journey ActInLobby sets JOIN again, and
    // this method runs once more from the top.
    if (scene != Scenes::ActiveName()) return TravelTo(scene);

    ShowPanel(Panel::LOADING);
    SharedPlayPopup::Instance()->wrongID->SetActive(false);
    Rooms::JoinRoom(roomName);
    SetMultiState(State::JOINING, 0);
}

void NetSystem::TravelTo(const std::string& scene) {
    sceneNameMain = scene;
    if (IsOnTitle()) {
        // Start-up loads the scene once the title's animation is over.
        title_ui::Instance()->object->Find<Animator>()->SetBool("play", true);
        SharedPlayPopup::Instance()->bg->SetActive(false);
        bMainJoin = true;
        return SetMultiState(State::IDLE, 0);
    }
    if (NetworkRoomManager::Instance()->isMainScene) {
        // The name and the camera's place are taken before the load, while the scene being left is
        // still the active one.
        gin::mainSceneName = Scenes::ActiveName();
        gin::mainScenePosition = Camera::Main()->object->Position();
        gin::SaveMainScenePosition();
    }
    NetworkRoomManager::Instance()->SaveScene();
    loadingscreen::Instance()->Load(scene);
    // ActInLobby holds here until the new scene is ready.
    SetMultiState(State::SCENECHANGE, 0);
}

bool NetSystem::HasPopup() const { return static_cast<bool>(SharedPlayPopup::Instance()); }

bool NetSystem::IsPopupOpen() const {
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    return popup && popup->bg && popup->bg->IsActive();
}

void NetSystem::OpenPopup() {
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    if (!popup) return;
    using Panel = SharedPlayPopup::PanelType;
    popup->SetPanel(multiState == MultiStates::DONE   ? Panel::CONNECTED
                    : multiState == MultiStates::JOIN ? Panel::JOIN
                                                      : Panel::DEFAULT,
                    true);
    // A scene may leave any of these parts unset, and those are passed over.
    const auto show = [](Ref<Object> part, bool shown) {
        if (part) part->SetActive(shown);
    };
    show(popup->bg, true);
    show(popup->exitButton, true);
    show(popup->voteBtnDisconnect, false);
}

void NetSystem::ClosePopup() {
    const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance();
    if (popup && popup->bg) popup->bg->SetActive(false);
}

void NetSystem::OpenWaitPopup() {
    if (const Ref<SharedPlayPopup> popup = SharedPlayPopup::Instance()) popup->OpenWaitPopup();
}

}  // namespace roam
