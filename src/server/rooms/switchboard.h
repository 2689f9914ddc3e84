#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/protocol.h"
#include "server/rooms/name_guard.h"
#include "server/rooms/postbox.h"
#include "server/rooms/room.h"
#include "server/rooms/room_server.h"

namespace roam::server {

/// Knows every client, lobby and room, and takes each request where it belongs.
class Switchboard {
public:
    Switchboard(RoomServerOptions options, wire::Endpoint& endpoint);

    void Handle(const wire::Endpoint::Event& event);
    void DropEveryone();

private:
    /// Names of rooms and lobbies count within their region: (region, name).
    using Key = std::pair<std::string, std::string>;

    struct HostedRoom {
        Room room;
        Key lobby;
        bool listed = false;
        bool named = false;    ///< By its maker: it is listed only to those who name it.
        bool matched = false;  ///< Made by matching, which is all that may enter it by matching.
    };

    struct Client {
        int id = 0;
        double allowance = 0;  ///< Messages that it may still send just now.
        double allowanceTime = 0;
        std::string region{};  ///< Empty until it has said hello.
        std::string address{};
        std::optional<Key> lobby{};
        std::vector<std::string> named{};  ///< Rooms that it has asked its lobby for, whose changes it hears of.
        HostedRoom* hosted = nullptr;
        int player = kNoPlayer;
    };

    /// These return false when the client broke a rule.
    bool Receive(Client& client, std::string_view bytes);
    bool Charge(Client& client, size_t bytes) const;
    bool Serve(Client& client, wire::Hello& request);
    bool Serve(Client& client, wire::Ping& request);
    bool Serve(Client& client, wire::JoinLobby& request);
    bool Serve(Client& client, wire::LeaveLobby& request);
    bool Serve(Client& client, wire::EnterRoom& request);
    bool Serve(Client& client, wire::LeaveRoom& request);
    bool Serve(Client& client, wire::FindRoom& request);
    /// Streams come with the bytes that they arrived in.
    template <class RoomRequest, class... Bytes>
    bool Serve(Client& client, RoomRequest& request, Bytes... bytes);

    HostedRoom* FindRoom(const std::string& region, const wire::EnterRoom& request);
    /// Why a room may not be entered by that request, if it may not. A refusal of a name counts against the client.
    std::optional<JoinFailure> Refusal(const Client& client, const HostedRoom* hosted, const wire::EnterRoom& request);
    bool Hears(const Client& client, const HostedRoom& hosted) const;
    /// A name that found no room it could go into.
    void Miss(const Client& client, const std::string& name);
    HostedRoom& CreateRoom(const std::string& region, const wire::EnterRoom& request);
    void UpdateListing(HostedRoom& hosted);
    void LeaveLobby(Client& client);
    void LeaveRoom(Client& client);
    void Forget(Client& client);

    RoomServerOptions options;
    wire::Endpoint& endpoint;
    Postbox postbox;
    NameGuard guard;
    std::unordered_map<int, Client> clients;
    std::map<Key, std::vector<int>> lobbies;  ///< The clients in each.
    std::map<Key, HostedRoom> rooms;
    unsigned lastRoomNumber = 0;
    std::vector<int> streamViews;  ///< Of the streams being passed on; kept to spare an allocation for each.
};

}  // namespace roam::server
