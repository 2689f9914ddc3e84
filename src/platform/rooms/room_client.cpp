/*
 * Runs a player's connection to the room service as a state machine. Requests check the state,
 * send a message and at most mark the change as under way; the service's answers, taken from the
 * link in Pump and passed to the Handle overloads, complete it and tell the listeners. A stored
 * match is carried through these states by AdvanceMatch, which opens a local room when there is no
 * connection. Events from leaving a room or losing the connection wait in the deferred list for
 * the next Pump.
 */
#include "platform/rooms/room_client.h"

#include <limits>
#include <stdexcept>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/link.h"
#include "platform/scene/time.h"

namespace roam {
namespace {

constexpr int kTimeoutMs = 10000;
constexpr double kPingSeconds = 2;
constexpr int kOnlyPlayer = 1;
constexpr const char* kLocalRoomName = "local";

RoomClient* current = nullptr;

}  // namespace

RoomClient::RoomClient(std::string address, std::string nearestRegion)
    : address(std::move(address)), nearestRegion(std::move(nearestRegion)) {
    current = this;
}

RoomClient::~RoomClient() { current = nullptr; }

RoomClient& RoomClient::Current() {
    if (!current) throw std::logic_error("there is no engine");
    return *current;
}

void RoomClient::Pump() {
    std::erase_if(closingLinks, [](const auto& closing) { return closing->Take().end.has_value(); });
    // The list is emptied before its calls run, so a call that defers another leaves it for the
    // next Pump and cannot disturb this loop.
    for (const auto& call : std::exchange(deferred, {})) call();
    if (link) Receive();
    AdvanceMatch();
    SyncClock();
}

double RoomClient::Now() const { return link ? wire::SteadySeconds() + clockOffset : Time::UnscaledNow(); }

// Requests

void RoomClient::Listen(Ref<RoomListener> listener) {
    std::erase_if(listeners, [](Ref<RoomListener> known) { return !known; });
    if (!Includes(listeners, listener)) listeners.push_back(listener);
}

void RoomClient::Connect(const std::string& wantedRegion) {
    if (state != RoomState::Disconnected) return;
    connectAsked = true;
    if (!Dial(wantedRegion)) EndConnection(DisconnectCause::Unreachable);
}

void RoomClient::Disconnect() {
    // Otherwise AdvanceMatch would find the match in the Disconnected state and open a local room.
    match.reset();
    if (state != RoomState::Disconnected) EndConnection(DisconnectCause::Requested);
}

void RoomClient::JoinLobby(const std::string& name) {
    if (state != RoomState::Ready || lobby == name || !Send(wire::JoinLobby{name})) return;
    lobby = name;
    lobbyJoined = false;
    // Joining "a" and then "b" before any answer makes this 2: the first LobbyJoined lowers it to
    // 1 and is passed over, the second counts for "b". LeaveLobby leaves the count alone, as the
    // answer is still to come.
    ++lobbyAnswersDue;
}

void RoomClient::LeaveLobby() {
    if (lobby) Send(wire::LeaveLobby{});
    ForgetLobby();
}

void RoomClient::Enter(wire::EnterRoom::Mode mode, const std::string& name, const RoomOptions& options) {
    if (state != RoomState::Ready) return;
    if (Send(wire::EnterRoom{mode, name, lobby.value_or(""), options})) state = RoomState::Joining;
}

void RoomClient::FindRoom(const std::string& name) {
    if (State() == RoomState::InLobby) Send(wire::FindRoom{name});
}

void RoomClient::Match(wire::EnterRoom request) {
    // Comes first because it clears any stored match. From a room on the service the state becomes
    // Leaving, and the new match waits for RoomLeft; from a local room it becomes Disconnected, so
    // the service is dialled again.
    LeaveRoom();
    match = std::move(request);
    if (state == RoomState::Disconnected) Dial("");
}

void RoomClient::LeaveRoom() {
    match.reset();
    if (state != RoomState::InRoom && state != RoomState::Joining) return;
    // Needs the state to be InRoom still, so it comes before the change below. From Joining it
    // does nothing, and a RoomJoined already on its way is ignored once the state is Leaving.
    VacateRoom();
    ForgetLobby();
    Send(wire::LeaveRoom{});
    state = link ? RoomState::Leaving : RoomState::Disconnected;
}

void RoomClient::SetAccess(const wire::SetAccess& access) {
    Handle(access);
    SendToRoom(access);
}

void RoomClient::SendToRoom(wire::Request request) {
    if (InRoom()) Send(std::move(request));
}

// Steps

bool RoomClient::Dial(const std::string& wantedRegion) {
    if (address.empty()) return false;
    const size_t colon = address.rfind(':');
    const std::optional<int> port = colon == address.npos ? std::nullopt : ParseInt(address.substr(colon + 1));
    if (!port) {
        Log::Warn("The room service's address \"", address, "\" is not HOST:PORT");
        return false;
    }
    link = std::make_unique<wire::Link>(address.substr(0, colon), *port, kTimeoutMs);
    state = RoomState::Connecting;
    return Send(wire::Hello{.region = wantedRegion.empty() ? nearestRegion : wantedRegion});
}

bool RoomClient::Send(wire::Request request) {
    if (!link) return false;
    const size_t kind = request.index();
    if (link->Send(std::move(request))) return true;
    Log::Error("A request to the room service (kind ", kind, ") is too long or out of range");
    return false;
}

void RoomClient::Receive() {
    // A handler that disconnects moves the link to closingLinks, which keeps it alive until a
    // later Pump. A link dialled in the same handler therefore has another address, and the
    // comparison below tells them apart.
    const wire::Link* source = link.get();
    const wire::Link::Inbox inbox = link->Take();
    for (const auto& arrival : inbox.arrivals) {
        arrivalTime = arrival.time;
        std::visit([this](const auto& notice) { Handle(notice); }, arrival.notice);
        if (link.get() != source) return;  // A listener has disconnected.
    }
    if (inbox.end) EndConnection(*inbox.end);
}

void RoomClient::AdvanceMatch() {
    // What is still to be told of the last room must not come after the news of this one.
    if (!match || !deferred.empty()) return;
    if (state == RoomState::Ready) {
        if (Send(*match)) {
            state = RoomState::Joining;
        } else {
            match.reset();
        }
    } else if (state == RoomState::Disconnected) {
        // The RoomJoined handler accepts a notice only while Joining, so the local room passes
        // through that state and is announced just like one on the service.
        state = RoomState::Joining;
        Handle(wire::RoomJoined{kLocalRoomName, match->options, kOnlyPlayer, kOnlyPlayer});
    }
}

void RoomClient::SyncClock() {
    const double now = wire::SteadySeconds();
    if (state == RoomState::Connecting || now < nextPingTime) return;
    if (Send(wire::Ping{now})) nextPingTime = now + kPingSeconds;
}

void RoomClient::VacateRoom() {
    if (!InRoom()) return;
    objects.Clear();
    room = {};
    NotifyLater([](RoomListener& listener) { listener.OnRoomLeft(); });
}

void RoomClient::ForgetLobby() {
    lobby.reset();
    lobbyJoined = false;
}

void RoomClient::EndConnection(DisconnectCause cause) {
    // A match that finds no service goes on in a local room, and has lost nothing that anybody knew of.
    const bool unnoticed = state == RoomState::Connecting && !connectAsked;
    // Queues OnRoomLeft ahead of OnDisconnected, the order in which listeners hear them. The match
    // is kept, so a connection lost while it was joining leads to a local room.
    VacateRoom();
    ForgetLobby();
    if (link) {
        link->Close();
        closingLinks.push_back(std::move(link));
    }
    state = RoomState::Disconnected;
    connectAsked = false;
    lobbyAnswersDue = 0;
    region.clear();
    if (!unnoticed) NotifyLater([cause](RoomListener& listener) { listener.OnDisconnected(cause); });
}

void RoomClient::Notify(const std::function<void(RoomListener&)>& event) {
    // A copy, since a listener may call Listen and change the vector. The null check covers a
    // listener destroyed by an earlier one in the same round.
    for (const Ref<RoomListener> listener : std::vector(listeners)) {
        if (listener) listener.As<Component>()->RunGuarded("room event", [&] { event(*listener); });
    }
}

void RoomClient::NotifyLater(std::function<void(RoomListener&)> event) {
    Defer([this, event = std::move(event)] { Notify(event); });
}

// Notices

void RoomClient::Handle(const wire::Welcome& notice) {
    if (state != RoomState::Connecting) return;
    state = RoomState::Ready;
    region = notice.region;
    clockOffset = notice.time - arrivalTime;
    bestRoundTrip = std::numeric_limits<double>::max();
    nextPingTime = 0;
    if (!match) Notify([](RoomListener& listener) { listener.OnConnected(); });
}

// The quickest exchange leaves the least doubt about when the service read its clock.
void RoomClient::Handle(const wire::Pong& notice) {
    const double roundTrip = arrivalTime - notice.clientTime;
    if (roundTrip >= bestRoundTrip) return;
    bestRoundTrip = roundTrip;
    // With a ping sent at 100.0, a service time of 500.0 and arrival at 100.2, half the trip is
    // 0.1 and the offset is 500.0 + 0.1 - 100.2 = 399.9.
    clockOffset = notice.time + roundTrip / 2 - arrivalTime;
}

void RoomClient::Handle(const wire::RoomListStart&) { gatheredRooms.clear(); }

void RoomClient::Handle(const wire::RoomList& notice) {
    if (lobbyJoined) {
        Notify([&](RoomListener& listener) { listener.OnRoomListChanged(notice.rooms); });
    } else if (lobby) {
        gatheredRooms.insert(gatheredRooms.end(), notice.rooms.begin(), notice.rooms.end());
    }
}

void RoomClient::Handle(const wire::LobbyJoined&) {
    if (--lobbyAnswersDue > 0 || !lobby) return;
    lobbyJoined = true;
    Notify([](RoomListener& listener) { listener.OnLobbyJoined(); });
    // With lobbyJoined set, the gathered rooms go out as one list. If a listener has just left the
    // lobby, the flag is false again and nobody is told.
    Handle(wire::RoomList{std::exchange(gatheredRooms, {})});
}

void RoomClient::Handle(const wire::RoomJoined& notice) {
    if (state != RoomState::Joining) return;
    state = RoomState::InRoom;
    room = notice;
    // Cleared before the listeners run, so a match that one of them starts is not lost.
    match.reset();
    ForgetLobby();
    Notify([](RoomListener& listener) { listener.OnRoomJoined(); });
}

void RoomClient::Handle(const wire::JoinFailed& notice) {
    if (state != RoomState::Joining) return;
    state = RoomState::Ready;
    match.reset();
    Notify([&](RoomListener& listener) { listener.OnJoinFailed(notice.reason); });
}

void RoomClient::Handle(const wire::RoomLeft&) {
    if (state != RoomState::Leaving) return;
    state = RoomState::Ready;
    if (!match) Notify([](RoomListener& listener) { listener.OnConnected(); });
}

void RoomClient::Handle(const wire::PlayerJoined& notice) {
    if (!InRoom()) return;
    room.others.push_back(notice.player);
    Notify([&](RoomListener& listener) { listener.OnPlayerJoined(notice.player); });
}

void RoomClient::Handle(const wire::PlayerLeft& notice) {
    // Outside a room the list of others is empty, so this also does the work of an InRoom check.
    if (std::erase(room.others, notice.player) == 0) return;
    Notify([&](RoomListener& listener) { listener.OnPlayerLeft(notice.player); });
}

void RoomClient::Handle(const wire::SetAccess& notice) {
    if (InRoom())
        (notice.flag == wire::SetAccess::Flag::Visible ? room.options.visible : room.options.open) = notice.on;
}

void RoomClient::Handle(const wire::SetMaster& notice) {
    if (!InRoom()) return;
    room.master = notice.player;
    Notify([&](RoomListener& listener) { listener.OnMasterChanged(notice.player); });
}

// The visit in Receive lands here for notice kinds without an overload of their own. RoomObjects
// must have a matching Handle, or the code does not compile.
template <class AboutObjects>
void RoomClient::Handle(const AboutObjects& notice) {
    if (InRoom()) objects.Handle(notice);
}

}  // namespace roam
