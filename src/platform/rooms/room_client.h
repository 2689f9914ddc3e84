#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rooms/listeners.h"
#include "platform/rooms/protocol.h"
#include "platform/rooms/room_objects.h"

namespace roam {

namespace wire {
class Link;
}

/// The connection's states, the lobby and the room behind the `Rooms` facade, which documents each request. For the
/// rooms module and the engine only.
class RoomClient {
public:
    /// HOST:PORT, or empty when there is no service. A connection that wants no region asks for `nearestRegion`.
    explicit RoomClient(std::string address, std::string nearestRegion = "");
    ~RoomClient();
    static RoomClient& Current();

    /// Before a frame's updates: acts on all that has arrived.
    void Pump();

    RoomState State() const { return state == RoomState::Ready && lobbyJoined ? RoomState::InLobby : state; }
    const std::string& Region() const { return region; }
    double Now() const;
    /// All defaults outside a room.
    const wire::RoomJoined& Room() const { return room; }
    bool InRoom() const { return state == RoomState::InRoom; }
    bool IsMaster() const { return InRoom() && room.master == room.self; }

    void Listen(Ref<RoomListener> listener);
    void Connect(const std::string& wantedRegion);
    void Disconnect();
    void JoinLobby(const std::string& name);
    void LeaveLobby();
    void Enter(wire::EnterRoom::Mode mode, const std::string& name, const RoomOptions& options);
    void FindRoom(const std::string& name);
    void Match(wire::EnterRoom request);
    void LeaveRoom();
    void SetAccess(const wire::SetAccess& access);
    /// Does nothing outside a room, or in a local one.
    void SendToRoom(wire::Request request);
    /// Runs at the start of the next frame.
    void Defer(std::function<void()> call) { deferred.push_back(std::move(call)); }

    RoomObjects objects{*this};

private:
    bool Dial(const std::string& wantedRegion);
    bool Send(wire::Request request);
    void Receive();
    void AdvanceMatch();
    void SyncClock();
    void VacateRoom();
    void ForgetLobby();
    void EndConnection(DisconnectCause cause);
    void Notify(const std::function<void(RoomListener&)>& event);
    void NotifyLater(std::function<void(RoomListener&)> event);

    void Handle(const wire::Welcome& notice);
    void Handle(const wire::Pong& notice);
    void Handle(const wire::RoomListStart& notice);
    void Handle(const wire::RoomList& notice);
    void Handle(const wire::LobbyJoined& notice);
    void Handle(const wire::RoomJoined& notice);
    void Handle(const wire::JoinFailed& notice);
    void Handle(const wire::RoomLeft& notice);
    void Handle(const wire::PlayerJoined& notice);
    void Handle(const wire::PlayerLeft& notice);
    void Handle(const wire::SetAccess& notice);
    void Handle(const wire::SetMaster& notice);
    template <class AboutObjects>
    void Handle(const AboutObjects& notice);

    std::string address;
    std::string nearestRegion;
    std::unique_ptr<wire::Link> link;
    std::vector<std::unique_ptr<wire::Link>> closingLinks;  ///< Kept until their goodbye is through.
    RoomState state = RoomState::Disconnected;              ///< Never InLobby: see `lobbyJoined`.
    bool connectAsked = false;                              ///< By Connect, rather than for a match.
    std::string region;

    std::optional<std::string> lobby;
    bool lobbyJoined = false;
    int lobbyAnswersDue = 0;
    std::vector<RoomListing> gatheredRooms;

    std::optional<wire::EnterRoom> match;  ///< Until it has ended in a room or a refusal.
    wire::RoomJoined room;

    double arrivalTime = 0;  ///< Of the notice being handled.
    double clockOffset = 0;
    double bestRoundTrip = 0;
    double nextPingTime = 0;

    std::vector<Ref<RoomListener>> listeners;
    std::vector<std::function<void()>> deferred;
};

}  // namespace roam
