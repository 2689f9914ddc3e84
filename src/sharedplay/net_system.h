#pragma once

#include <optional>

#include "core/shared_room.h"
#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "platform/rooms/listeners.h"

namespace roam {

class NetRPCManager;
class RandomClothingController;

/// The connection to the room service and the life of a two-player room: opening or joining it by its code, putting
/// shared twins in place of the scene's dolls and items, and giving the scene back afterwards. Kept across scenes.
class NetSystem : public Singleton<NetSystem>, public RoomListener, public SharedRoom {
public:
    static constexpr int kRoomCodeLength = 5;

    static void Describe(Type<NetSystem>& type);

    // The connection and the room (net_system.cpp)

    std::string sceneName;  ///< The scene that the room was made in.
    bool isMaster = false;
    bool bJoin = false;        ///< The player chose to join.
    bool bDisconnect = false;  ///< The player gave up waiting: the next success is dropped.
    bool bConnection = true;
    bool multiStartNight = false;  ///< The host's time of day differs.
    Ref<Object> popupNonet;
    Ref<NetRPCManager> netRPCManager;  ///< This player's hub; null outside a room.

    void Connect(bool bRecon);
    void LeaveRoom(bool bLeft, bool sceneChange) override;
    bool AskToComeAlong(const std::string& scene, const std::string& req, int startPos) override;
    Ref<NetworkView> HubView() const override;
    /// Stops waiting for a connection, and forgets the room.
    void GiveUp();
    void ShowNonet();
    void CloseNonet();

    // The shared scene (room_setup.cpp, twin_copy.cpp, room_leaving.cpp)

    std::vector<Ref<RandomClothingController>> random_clothing_controllers;

    void CopyMultiItem(Ref<Object> local, Ref<Object> twin) override;

    bool HasPopup() const override;
    bool IsPopupOpen() const override;
    void OpenPopup() override;
    void ClosePopup() override;
    void OpenWaitPopup() override;

    // Minigame entry

    /// From a shared room with the other player there, asks it to play that minigame together. False when alone.
    bool AskToPlayTogether(const std::string& scene) override;
    /// Both players, once agreed: they leave the shared room for a minigame room named after it, and meet in the shared
    /// room again when they are back in a shared scene.
    void PlayMinigameTogether(const std::string& scene);
    /// After an invitation both agreed to: the player leaves any shared room and meets the other in the game's room.
    void PlayInvitedMinigame(const std::string& scene, const std::string& room, NamedRoomRole role);
    /// Leaves any shared room for good, handing everything over, before the scene of a minigame is loaded.
    void LeaveRoomForMinigame() override;

    void Wake() override;
    void End() override;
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

    float reconnectTimer = 0;
    std::optional<double> droppedAt;  ///< When the room was lost with its code kept; unset once it is back.
    bool waitGivenUp = false;         ///< The player has been told that the room cannot be reached; it is still tried.
    void ForgetDropOut();
    bool bSceneChange = false;  ///< The room is being made or joined again in a new scene.
    bool isCodeFresh = false;   ///< The room code was drawn for this attempt, and not kept from an earlier room.
    std::vector<RoomListing> cachedRoomList;  ///< The rooms that this player asked the lobby for.
    std::string askedRoomName;                ///< The room asked for in this lobby, whose answer is awaited or came.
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
