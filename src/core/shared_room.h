#pragma once

#include <string>
#include <vector>

#include "core/minigame_type.h"
#include "core/registered.h"
#include "platform/math/vector.h"
#include "platform/scene/ref.h"

namespace roam {

class DollhouseSurface;
class NetworkView;
class Object;
class Pressable;

/// What the rest of the game knows of a room for two players and may ask of it: whether one is being entered or is
/// ready, which dolls and items of the scene stand in for each other while it lasts, and how the next minigame is
/// played. The room system derives from it, keeps it up to date and registers itself as it wakes; without one, there
/// is no room, and what is asked of it does nothing. `Current()` is null while no room system runs.
class SharedRoom : public Registered<SharedRoom> {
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

    // The connection and the room

    MultiConnection multiConnection = MultiConnection::DISCONNECTED;
    MultiStates multiState = MultiStates::IDLE;
    std::string roomName;        ///< The room code; "" when no shared room is wanted.
    std::string sceneNameMain;   ///< The room's scene, when it has to be loaded first.
    bool isCreatedRoom = false;  ///< Was the master on entering the room.
    bool bCreate = false;        ///< The player chose to host.
    bool bMainJoin = false;      ///< A join from the title waits for start-up to load the room's scene.
    bool bLeave = false;         ///< Leaving, as soon as everything is handed over.

    /// `d`: seconds before the state's action may run.
    void SetMultiState(MultiStates state, float d);
    void SetMultiConnection(MultiConnection connection);
    /// A room is being made or found, and the player is not yet in it.
    bool IsEnteringRoom() const;
    /// The shared scene is set up, and both play in it.
    bool IsSharedSceneReady() const { return multiState == MultiStates::DONE; }

    /// `bLeft`: for good. `sceneChange`: to meet again under the same code in the next scene. With neither, the player
    /// stays but hands everything over.
    virtual void LeaveRoom(bool bLeft, bool sceneChange) = 0;
    /// With the other player in the room, asks it to come along to `scene`, and answers true; false when alone. `req`
    /// is "actionIcon" or "leave".
    virtual bool AskToComeAlong(const std::string& scene, const std::string& req, int startPos) = 0;
    /// The view of this player's hub, which carries the calls that belong to no one item; null outside a room.
    virtual Ref<NetworkView> HubView() const = 0;
    /// Copies what the scene gave the local object `local` onto its twin.
    virtual void CopyMultiItem(Ref<Object> local, Ref<Object> twin) = 0;
    /// From a shared room with the other player there, asks it to play that minigame together, and answers true; false
    /// when alone.
    virtual bool AskToPlayTogether(const std::string& scene) = 0;
    /// Leaves any shared room for good, handing everything over, before the scene of a minigame is loaded.
    virtual void LeaveRoomForMinigame() = 0;

    // The popup of shared play, in a scene that has one (`SharedPlayPopup`, sharedplay/shared_play_popup.h)

    virtual bool HasPopup() const = 0;
    virtual bool IsPopupOpen() const = 0;
    /// On the panel that the room's state calls for: its code once in the room, the digits while joining, else the
    /// choice between inviting and visiting.
    virtual void OpenPopup() = 0;
    virtual void ClosePopup() = 0;
    /// While the other player is awaited in the next scene.
    virtual void OpenWaitPopup() = 0;

    // The shared scene

    std::vector<Ref<Object>> netDolls;
    std::vector<Ref<Object>> localDolls;  ///< Hidden while twins stand in for them.
    std::vector<Ref<Object>> netDhItems;
    std::vector<Ref<Object>> localDhItems;
    std::vector<std::string> otherPlayerDolls;
    std::vector<Ref<Pressable>> actionIcons;  ///< A hotspot's index here names it in remote calls.
    std::vector<Ref<DollhouseSurface>> surfaces;
    std::vector<DollhouseItemsData> dhItemsData;
    std::vector<DollhouseDollsData> dhDollsData;

    // Minigame entry

    eNetworkMinigameType next_type = eNetworkMinigameType::Unknown;
    std::string next_roomName;
    float retryTimer = 0;
    /// How the next minigame's lobby goes into its named room.
    enum class NamedRoomRole {
        Either,  ///< Joins it, or makes it when it is not there yet, as both players of a rematch do.
        Make,    ///< Makes it, and never goes into one of that name that somebody else made.
        Enter,   ///< Joins it once the other player has made it, and never makes it.
    };
    std::string specifiedRoomName;  ///< The room that the next minigame's lobby looks for first, as for a rematch.
    float freeJoinTimer = 0;        ///< Seconds before that lobby lets anyone else in.
    NamedRoomRole specifiedRoomRole = NamedRoomRole::Either;

    /// Records how the next minigame scene is played.
    void InitMinigame(eNetworkMinigameType type, const std::string& sOverrideRoomName);
    void ResetMinigame() { InitMinigame(eNetworkMinigameType::Unknown, ""); }
    eNetworkMinigameType GetNetworkMinigameType() const { return next_type; }
    const std::string& GetNetworkMinigameRoomName() const { return next_roomName; }
    void ClearRetryTimer() { retryTimer = 0; }
    void SpecifyRoom(const std::string& name, float delayBeforeAllowPublicJoin,
                     NamedRoomRole role = NamedRoomRole::Either);

protected:
    SharedRoom() = default;
    ~SharedRoom() = default;
    SharedRoom(const SharedRoom&) = delete;
    SharedRoom& operator=(const SharedRoom&) = delete;

    float delay = 0;  ///< Seconds before the state's action may run.
};

}  // namespace roam
