/*
 * Takes the endpoint's events one at a time and turns packets into changes of clients, lobbies and
 * rooms, with answers sent through the postbox. A packet is charged for, then passed on whole as
 * streams or decoded and given to a Serve; when that returns false, the client is dropped. Clients
 * point at their room and lobbies list client ids, so a client must leave both before it is
 * erased. The state has no lock, so calls must not overlap.
 */
#include "server/rooms/switchboard.h"

#include <algorithm>

#include "platform/log.h"

namespace roam::server {
namespace {

constexpr size_t kBytesPerMessage = 2048;  // What counts as one message against the rate cap.
constexpr double kLobbyListCost = 20;      // A short request with a long answer.
constexpr size_t kMostNamedRooms = 4;      // That one client in a lobby hears of.

using Mode = wire::EnterRoom::Mode;

}  // namespace

Switchboard::Switchboard(RoomServerOptions options, wire::Endpoint& endpoint)
    : options(std::move(options)), endpoint(endpoint), postbox(endpoint) {}

void Switchboard::Handle(const wire::Endpoint::Event& event) {
    using Kind = wire::Endpoint::Event::Kind;
    if (event.kind == Kind::Opened) {
        clients[event.peer] = {.id = event.peer,
                               .allowance = static_cast<double>(options.messageBurst),
                               .allowanceTime = wire::SteadySeconds(),
                               .address = endpoint.Address(event.peer)};
        return;
    }
    const auto entry = clients.find(event.peer);
    if (entry == clients.end()) return;  // What a dropped client had already sent.
    if (event.kind == Kind::Packet) {
        if (Receive(entry->second, event.bytes)) return;
        endpoint.Drop(event.peer);
    }
    Forget(entry->second);
}

void Switchboard::DropEveryone() {
    for (const auto& [id, client] : clients) endpoint.Drop(id);
    clients.clear();
    lobbies.clear();
    rooms.clear();
}

bool Switchboard::Receive(Client& client, std::string_view bytes) {
    if (!Charge(client, bytes.size())) return false;
    // Nearly all that comes in is streams, of which the service reads only the views. Decoding their values as well
    // took as long as all the rest of their relay.
    if (client.hosted && wire::ReadStreamViews(bytes, streamViews) &&
        client.hosted->room.PassOnWhole(client.player, streamViews, bytes)) {
        return true;
    }
    // Streams that could not go whole, as when one view has another owner, are decoded like the
    // rest, and the room drops the entries that are not the sender's.
    auto request = wire::DecodeRequest(bytes);
    // Hello comes first, and only once.
    if (!request || std::holds_alternative<wire::Hello>(*request) != client.region.empty()) return false;
    return std::visit(
        [&]<class Message>(Message& message) {
            if constexpr (std::is_same_v<Message, wire::Streams>)
                return Serve(client, message, bytes);
            else
                return Serve(client, message);
        },
        *request);
}

bool Switchboard::Charge(Client& client, size_t bytes) const {
    const double now = wire::SteadySeconds();
    const double earned = (now - client.allowanceTime) * options.messagesPerSecond;
    client.allowance = std::min<double>(client.allowance + earned, options.messageBurst);
    client.allowanceTime = now;
    // A message costs one, and one more for each full 2048 bytes: 5000 bytes cost 3. At 600 a
    // second that is earned back in 5 ms. A client that falls below zero is dropped.
    client.allowance -= static_cast<double>(1 + bytes / kBytesPerMessage);
    return client.allowance >= 0;
}

bool Switchboard::Serve(Client& client, wire::Hello& request) {
    // The region also marks that hello has been said, so homeRegion must not be empty, or Receive
    // would take nothing but another hello.
    client.region = request.region.empty() ? options.homeRegion : request.region;
    postbox.Send(client.id, wire::Welcome{client.region, wire::SteadySeconds()});
    return true;
}

bool Switchboard::Serve(Client& client, wire::Ping& request) {
    postbox.Send(client.id, wire::Pong{request.clientTime, wire::SteadySeconds()});
    return true;
}

bool Switchboard::Serve(Client& client, wire::JoinLobby& request) {
    if (client.hosted) return false;
    // The balance is not checked here, so the list is still sent; the debt counts at the next
    // message. From 15 left it falls to -5, and 6 must be earned before another short message
    // passes.
    client.allowance -= kLobbyListCost;
    LeaveLobby(client);
    client.lobby = Key{client.region, request.lobby};
    lobbies[*client.lobby].push_back(client.id);

    postbox.Send(client.id, wire::RoomListStart{});
    wire::RoomList piece;
    for (const auto& [key, hosted] : rooms) {
        if (!hosted.listed || !Hears(client, hosted)) continue;
        piece.rooms.push_back({hosted.room.Name(), hosted.room.Options().properties});
        if (piece.rooms.size() == wire::kMaxListingsPerMessage) postbox.Send(client.id, std::exchange(piece, {}));
    }
    if (!piece.rooms.empty()) postbox.Send(client.id, std::move(piece));
    postbox.Send(client.id, wire::LobbyJoined{});
    return true;
}

bool Switchboard::Serve(Client& client, wire::LeaveLobby&) {
    LeaveLobby(client);
    return true;
}

bool Switchboard::Serve(Client& client, wire::EnterRoom& request) {
    if (client.hosted) return false;
    HostedRoom* hosted = FindRoom(client.region, request);
    // A refusal is an answer and not a breach: the client keeps its connection and its lobby.
    if (const auto refusal = Refusal(client, hosted, request)) {
        postbox.Send(client.id, wire::JoinFailed{*refusal});
        return true;
    }
    LeaveLobby(client);
    client.hosted = hosted ? hosted : &CreateRoom(client.region, request);
    client.player = client.hosted->room.Admit(client.id);
    UpdateListing(*client.hosted);
    return true;
}

std::optional<JoinFailure> Switchboard::Refusal(const Client& client, const HostedRoom* hosted,
                                                const wire::EnterRoom& request) {
    // Without a name, FindRoom gives only rooms that can be entered just now, and when it gives
    // none a new one is made.
    if (request.name.empty()) return hosted ? hosted->room.Refusal() : std::nullopt;
    // Whatever the answer, it would tell an address that is refused whether a room of that name is there.
    if (!guard.Allows(client.address, wire::SteadySeconds()))
        return request.mode == Mode::Join ? JoinFailure::NoSuchRoom : JoinFailure::NameTaken;
    const auto miss = [&](JoinFailure failure) {
        Miss(client, request.name);
        return failure;
    };
    if (!hosted) return request.mode == Mode::Join ? std::optional(miss(JoinFailure::NoSuchRoom)) : std::nullopt;
    // A room that its maker named is entered by its name alone, never by a match that happens on the name.
    if (request.mode == Mode::Create) return miss(JoinFailure::NameTaken);
    // Two players that match on a name meet only in a room that matching made, in the same lobby;
    // elsewhere the name counts as taken.
    if (request.mode == Mode::JoinOrCreate && (!hosted->matched || hosted->lobby.second != request.lobby))
        return miss(JoinFailure::NameTaken);
    // Closed or full is no miss, so waiting for a place does not count against the address.
    return hosted->room.Refusal();
}

bool Switchboard::Serve(Client& client, wire::FindRoom& request) {
    if (!client.lobby || client.hosted) return false;
    // A name asked for again moves to the end, and the oldest goes when a fifth comes: a, b, c, d
    // and then e leaves b, c, d, e.
    std::erase(client.named, request.name);
    if (client.named.size() == kMostNamedRooms) client.named.erase(client.named.begin());
    client.named.push_back(request.name);

    const bool allowed = guard.Allows(client.address, wire::SteadySeconds());
    const auto entry = rooms.find({client.region, request.name});
    const bool found = allowed && entry != rooms.end() && entry->second.listed && entry->second.lobby == *client.lobby;
    // While refused, the address hears that the room is not there and nothing more is counted, so
    // asking does not make the refusal longer.
    if (allowed && !found) Miss(client, request.name);
    postbox.Send(
        client.id,
        wire::RoomList{{{request.name, found ? entry->second.room.Options().properties : RoomProperties{}, !found}}});
    return true;
}

void Switchboard::Miss(const Client& client, const std::string& name) {
    const double seconds = guard.Miss(client.address, name, wire::SteadySeconds());
    if (seconds > 0)
        Log::Warn("Rooms named from ", client.address, " were not there too often: it is refused rooms for ", seconds,
                  " s");
}

bool Switchboard::Hears(const Client& client, const HostedRoom& hosted) const {
    return client.lobby == hosted.lobby && (!hosted.named || std::ranges::count(client.named, hosted.room.Name()) > 0);
}

bool Switchboard::Serve(Client& client, wire::LeaveRoom&) {
    LeaveLobby(client);  // Where a client still is whose join was refused a moment ago.
    LeaveRoom(client);
    postbox.Send(client.id, wire::RoomLeft{});
    return true;
}

// Takes the requests that have no Serve of their own, which are those for a room. The listing is
// looked at after each, since SetAccess can show or hide the room.
template <class RoomRequest, class... Bytes>
bool Switchboard::Serve(Client& client, RoomRequest& request, Bytes... bytes) {
    if (!client.hosted) return false;
    const bool lawful = client.hosted->room.Handle(client.player, request, bytes...);
    UpdateListing(*client.hosted);
    return lawful;
}

Switchboard::HostedRoom* Switchboard::FindRoom(const std::string& region, const wire::EnterRoom& request) {
    if (!request.name.empty()) {
        const auto entry = rooms.find({region, request.name});
        return entry == rooms.end() ? nullptr : &entry->second;
    }
    if (request.mode == Mode::Create) return nullptr;
    const Key lobby{region, request.lobby};
    for (auto& [key, hosted] : rooms) {
        // The first fit in the order of the map's names is taken, so room-10 comes before room-2.
        if (hosted.listed && hosted.lobby == lobby && !hosted.room.Refusal()) return &hosted;
    }
    return nullptr;
}

Switchboard::HostedRoom& Switchboard::CreateRoom(const std::string& region, const wire::EnterRoom& request) {
    // A given name is free here, since a room found by name is entered or refused. Made-up names
    // count up past those in use: with room-7 taken, room-8 comes next.
    std::string name = request.name;
    while (name.empty() || rooms.contains({region, name})) name = "room-" + std::to_string(++lastRoomNumber);
    HostedRoom hosted{Room(name, request.options, options.maxObjectsPerRoom, postbox), {region, request.lobby}};
    hosted.named = !request.name.empty();
    hosted.matched = request.mode == Mode::JoinOrCreate;
    // Client::hosted points into the map, whose entries stay in place while others come and go.
    return rooms.emplace(Key{region, name}, std::move(hosted)).first->second;
}

void Switchboard::UpdateListing(HostedRoom& hosted) {
    const Room& room = hosted.room;
    const bool listed = room.Options().visible && !room.IsEmpty();
    if (listed == hosted.listed) return;
    hosted.listed = listed;
    const auto lobby = lobbies.find(hosted.lobby);
    if (lobby == lobbies.end()) return;
    const wire::RoomList change{{{room.Name(), room.Options().properties, !listed}}};
    if (!hosted.named) return postbox.Send(lobby->second, change);
    for (const int id : lobby->second) {
        if (Hears(clients.at(id), hosted)) postbox.Send(id, change);
    }
}

void Switchboard::LeaveLobby(Client& client) {
    client.named.clear();
    if (!client.lobby) return;
    // A client with a lobby is always in that lobby's list, so the search cannot fail.
    const auto lobby = lobbies.find(*std::exchange(client.lobby, std::nullopt));
    std::erase(lobby->second, client.id);
    if (lobby->second.empty()) lobbies.erase(lobby);
}

void Switchboard::LeaveRoom(Client& client) {
    HostedRoom* hosted = std::exchange(client.hosted, nullptr);
    if (!hosted) return;
    hosted->room.Remove(client.player);
    // The emptied room counts as unlisted, and the lobby must hear so before the room is erased.
    UpdateListing(*hosted);
    if (hosted->room.IsEmpty()) rooms.erase({client.region, hosted->room.Name()});
}

void Switchboard::Forget(Client& client) {
    // Copied first, as erasing by client.id would pass a reference into the entry being erased.
    const int id = client.id;
    LeaveLobby(client);
    LeaveRoom(client);
    clients.erase(id);
}

}  // namespace roam::server
