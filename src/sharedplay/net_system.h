#pragma once

#include <optional>

#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "platform/rooms/listeners.h"
#include "sharedplay/minigame_type.h"

namespace roam {

class ActionIcon;
class DollhouseSurface;
class NetRPCManager;
class RandomClothingController;

/// The connection to the room service and the life of a two-player room: opening or joining it by its code, putting
/// shared twins in place of the scene's dolls and items, and giving the scene back afterwards. Kept across scenes.
class NetSystem : public Singleton<NetSystem>, public RoomListener {
public:
    enum class MultiConnection { DISCONNECTED, CONNECTING, CONNECTEDTOMASTER, INLOBBY, INROOM, FAILED };
    enum class MultiStates {
        IDLE,
        REGIONCHANGE,
        MAINCREATE,
        CREATE,
        CREATING,
        JOIN,
        JOINING,
        PREPARESETMULTI,
        SETMULTI,
        SETMULTIITEMS,
        SETMASTERSURFACES,
        DONE,
        SCENECHANGE
    };

    /// Where an item's twin last was. The local scene is restored from these when the room ends.
    struct DollhouseItemsData {
        std::string uniqueName;
        Vec3 targetPosition;
        std::string surfaceID;  ///< "" for none.
    };
    struct DollhouseDollsData : DollhouseItemsData {
        std::vector<int> parts;
        std::string hairId;
        int hairColor = 0;
        bool hairReplaced = false;
        int dollmenuIndex = 0;
        int emotionIndex = 0;
    };

    static constexpr int kRoomCodeLength = 5;

    static void Describe(Type<NetSystem>& type);

    // The connection and the room (net_system.cpp)

    MultiConnection multiConnection = MultiConnection::DISCONNECTED;
    MultiStates multiState = MultiStates::IDLE;
    std::string roomName;       ///< The room code; "" when no shared room is wanted.
    std::string sceneName;      ///< The scene that the room was made in.
    std::string sceneNameMain;  ///< The room's scene, when it has to be loaded first.
    bool isMaster = false;
    bool isCreatedRoom = false;  ///< Was the master on entering the room.
    bool bCreate = false;        ///< The player chose to host.
    bool bJoin = false;          ///< The player chose to join.
    bool bMainJoin = false;      ///< A join from the title waits for start-up to load the room's scene.
    bool bLeave = false;         ///< Leaving, as soon as everything is handed over.
    bool bDisconnect = false;    ///< The player gave up waiting: the next success is dropped.
    bool bConnection = true;
    bool multiStartNight = false;  ///< The host's time of day differs.
    Ref<Object> popupNonet;
    Ref<NetRPCManager> netRPCManager;  ///< This player's hub; null outside a room.

    void SetMultiState(MultiStates state, float d);
    void SetMultiConnection(MultiConnection connection);
    void Connect(bool bRecon);
    /// `bLeft`: for good. `sceneChange`: to meet again under the same code in the next scene. With neither, the player
    /// stays but hands everything over.
    void LeaveRoom(bool bLeft, bool sceneChange);
    /// A room is being made or found, and the player is not yet in it.
    bool IsEnteringRoom() const;
    /// Stops waiting for a connection, and forgets the room.
    void GiveUp();
    void ShowNonet();
    void CloseNonet();

    // The shared scene (room_setup.cpp, twin_copy.cpp, room_leaving.cpp)

    std::vector<Ref<Object>> netDolls;
    std::vector<Ref<Object>> localDolls;  ///< Hidden while twins stand in for them.
    std::vector<Ref<Object>> netDhItems;
    std::vector<Ref<Object>> localDhItems;
    std::vector<std::string> otherPlayerDolls;
    std::vector<Ref<ActionIcon>> actionIcons;  ///< A hotspot's index here names it in remote calls.
    std::vector<Ref<DollhouseSurface>> surfaces;
    std::vector<Ref<RandomClothingController>> random_clothing_controllers;
    std::vector<DollhouseItemsData> dhItemsData;
    std::vector<DollhouseDollsData> dhDollsData;

    /// Copies what the scene gave the local object `go` onto its twin `obj`.
    void CopyMultiItem(Ref<Object> go, Ref<Object> obj);

    // Minigame entry

    eNetworkMinigameType next_type = eNetworkMinigameType::Unknown;
    std::string next_roomName;
    std::string specifiedRoomName;
    float freeJoinTimer = 0;
    float retryTimer = 0;

    /// Records how the next minigame scene is played.
    void InitMinigame(eNetworkMinigameType type, const std::string& sOverrideRoomName);
    void ResetMinigame() { InitMinigame(eNetworkMinigameType::Unknown, ""); }
    eNetworkMinigameType GetNetworkMinigameType() const { return next_type; }
    const std::string& GetNetworkMinigameRoomName() const { return next_roomName; }
    void SpecifyRoom(const std::string& name, float delayBeforeAllowPublicJoin);
    /// From a shared room with the other player there, asks it to play that minigame together. False when alone.
    bool AskToPlayTogether(const std::string& scene);
    /// Both players, once agreed: they leave the shared room for a minigame room named after it, and meet in the shared
    /// room again when they are back in a shared scene.
    void PlayMinigameTogether(const std::string& scene);
    /// After an invitation both agreed to: the player leaves any shared room and meets the other in the game's room.
    void PlayInvitedMinigame(const std::string& scene, const std::string& room);
    /// Leaves any shared room for good, handing everything over, before the scene of a minigame is loaded.
    void LeaveRoomForMinigame();
    void ClearRetryTimer() { retryTimer = 0; }

    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override { OnPause(!focused); }
    void OnPause(bool paused) override;

    void OnConnected() override;
    void OnLobbyJoined() override;
    void OnRoomListChanged(const std::vector<RoomListing>& rooms) override;
    void OnJoinFailed(JoinFailure reason) override;
    void OnRoomJoined() override;
    void OnPlayerJoined(int player) override;
    void OnPlayerLeft(int player) override;
    void OnMasterChanged(int master) override;
    void OnDisconnected(DisconnectCause cause) override;

private:
    /// False also in a minigame's room, which is none of this component's business.
    bool IsInSharedRoom() const { return multiConnection == MultiConnection::INROOM; }
    bool DropIfGivenUp();
    int SecondsInRoom() const;

    // net_system.cpp
    void AnswerFailure();
    void ActInLobby();
    void ActDisconnected();
    void RunState();
    void CreateRoom();
    void JoinByCode();
    void TravelTo(const std::string& scene);
    void LogJoinFailure(const std::string& why) const;

    // room_setup.cpp
    void LogEntry();
    void PrepareGuestScene();
    void SetMulti();
    void SetMultiItems();
    void ShareHostItems();
    void PairGuestItems();
    void ShowRoomIsReady();
    void SendDollhouse(int player) const;
    void SendLooks(int player) const;
    void SwitchSceneToLoadActionIcons() const;

    // room_leaving.cpp
    /// Leaving before the room was entered: for good, or to make or find it again in the next scene.
    void GiveUpEntry(bool bLeft, bool sceneChange);
    std::vector<Ref<NetworkView>> OwnTwins() const;
    void SwitchOwnerOfItems();
    void Depart();
    void RestoreDecorations();
    void RestoreItems();
    void RestoreDolls(bool sceneChange);
    void RemoveOtherPlayersDolls();
    /// `unreachable`: the connection never came, which the player is told of.
    void RestoreInterface(bool unreachable);
    void ForgetSharedScene();

    float delay = 0;  ///< Seconds before the state's action may run.
    float reconnectTimer = 0;
    bool bSceneChange = false;  ///< The room is being made or joined again in a new scene.
    bool isCodeFresh = false;   ///< The room code was drawn for this attempt, and not kept from an earlier room.
    std::vector<RoomListing> cachedRoomList;
    std::string currentRegion;
    std::string roomRegion;  ///< To connect to, during a change of region.
    std::optional<DateTime> last_multi_play_time;
    std::vector<std::string> savedLocalRedDots;  ///< A guest's own decorations, by slot.
    std::string roomAfterMinigame;               ///< The shared room's code, while both are away in a minigame.
    bool hostAfterMinigame = false;

    void ComeBackFromMinigame();
    /// Out of the shared room: whatever room comes next is a minigame's, none of this component's business.
    void StepAside();
};

}  // namespace roam
