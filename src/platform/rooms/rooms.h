#pragma once

#include <string>
#include <vector>

#include "platform/rooms/network_view.h"

namespace roam {

/// The room service, as the game sees it. A request that does not fit the present state does nothing; answers come to
/// each RoomListener in a later frame. What is sent goes out at once, so there is nothing to flush.
class Rooms {
public:
    /// `Rooms::Listen(this)`, in a component that is a RoomListener. It lasts as long as the component.
    static void Listen(Ref<RoomListener> listener);

    static RoomState State();
    /// From the start of connecting until the connection ends, or in a local room.
    static bool IsConnected() { return State() != RoomState::Disconnected; }
    /// Connected, and not on the way into or out of anything.
    static bool IsReady();
    static bool InLobby() { return State() == RoomState::InLobby; }
    static bool InRoom() { return State() == RoomState::InRoom; }

    // The connection

    /// To that region, or to the service's own. Harmless when connected already.
    static void Connect(const std::string& region = "");
    /// Leaves the room and the lobby too, after delivering all that was sent.
    static void Disconnect();
    /// Such as "eu"; empty until connected.
    static const std::string& Region();
    /// Room time: seconds on a clock that all players of a room share. Only differences mean anything.
    static double Now();

    // Lobbies and rooms

    static void JoinLobby(const std::string& lobby);
    static void LeaveLobby();
    /// The room is listed in the lobby that this client is in.
    static void CreateRoom(const std::string& name, const RoomOptions& options);
    static void JoinRoom(const std::string& name);
    /// Asks the lobby for the room of that name, which it lists to nobody who has not named it. OnRoomListChanged
    /// answers with that room, marked removed when there is none to join, and then with its changes.
    static void FindRoom(const std::string& name);
    /// For a minigame, from any state: leaves any room, connects if need be, and joins a visible room of that lobby
    /// that has a free place (or the room of that name), or else creates one. With no service to reach, it opens a
    /// local room that nobody else can enter. OnRoomJoined follows without an OnConnected; only a named room can
    /// refuse.
    /// How a match goes into a room of a given name.
    enum class Entry { JoinOrCreate, Create, Join };
    static void Match(const std::string& lobby, const RoomOptions& options, const std::string& name = "",
                      Entry entry = Entry::JoinOrCreate);
    /// Destroys every network object on this device. It also calls off a join or match that is under way.
    static void LeaveRoom();

    // The present room. Outside one there are no players, nobody is master and the name is empty.

    static const std::string& RoomName();
    static bool IsVisible();
    static void SetVisible(bool visible);
    static void SetOpen(bool open);

    static int LocalPlayer();
    /// In the order they entered.
    static std::vector<int> OtherPlayers();
    static int PlayerCount();
    static int Master();
    static bool IsMaster();
    /// For the master: hands the role over. OnMasterChanged confirms it.
    static void SetMaster(int player);

    // Network objects

    /// Makes a network template, one with a NetworkView on its root, here at once and then on every other device, also
    /// for those who join later. Outside a room it is made here only. Null, with an error, for any other template.
    static Ref<Object> Instantiate(const std::string& templatePath, Vec3 position, const NetworkValues& data = {});
    /// Destroys an object on every device. One that is another player's stays; one that is not shared goes here alone.
    static void Destroy(Ref<Object> object);
    /// Null when there is no such view. Safe with any id that a peer sends.
    static Ref<NetworkView> FindView(int id);
    /// The component of that type beside the view, or null.
    template <class T>
    static Ref<T> Find(int viewId) {
        const Ref<NetworkView> view = FindView(viewId);
        return view ? view->object->Find<T>() : nullptr;
    }
};

}  // namespace roam
