#pragma once

#include <optional>

#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "sharedplay/minigame_type.h"

namespace roam {

class ActionIcon;
class DollhouseSurface;
class NetRPCManager;
class RandomClothingController;

/// The connection to the room service and the life of a two-player room: opening or joining it by its code, putting
/// shared twins in place of the scene's dolls and items, and giving the scene back afterwards. Kept across scenes.
class NetSystem : public Singleton<NetSystem> {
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

    // The connection and the room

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
    Ref<Object> popupNonetQuit;
    Ref<NetRPCManager> netRPCManager;  ///< This player's hub; null outside a room.

    void SetMultiState(MultiStates state, float d);
    void SetMultiConnection(MultiConnection connection);
    void Connect(bool bRecon);
    /// `bLeft`: for good. `sceneChange`: to meet again under the same code in the next scene. With neither, the player
    /// stays but hands everything over.
    void LeaveRoom(bool bLeft, bool sceneChange);
    void ShowNonet();
    void CloseNonet();

    // The shared scene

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
    void ClearRetryTimer() { retryTimer = 0; }
};

}  // namespace roam
