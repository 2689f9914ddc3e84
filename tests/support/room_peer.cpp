/*
 * Speaks the room protocol over a bare link and turns what the service sends into short lines of
 * text that a test can compare. Requests go out through Send; Settle then follows them with a ping
 * and collects lines until the answer arrives or the connection ends. Heard settles once more and
 * hands over the collected lines.
 */
#include "support/room_peer.h"

#include <stdexcept>
#include <utility>

#include "platform/text.h"

namespace roam {
namespace {

constexpr int kTimeoutMs = 10000;

std::string Values(const wire::Payload& payload) {
    const auto values = wire::Unpack(payload);
    // Arguments that cannot be unpacked show as "?", so a broken payload is visible in the line
    // instead of ending the test.
    return values ? Json::Array(*values).Dump() : "?";
}

std::string Numbers(const std::vector<int>& numbers) { return Json::Array({numbers.begin(), numbers.end()}).Dump(); }

// Overload resolution prefers the exact, non-template versions below, so this one catches the
// other notices. Its empty line is left out by Settle, which is why the pongs that Settle itself
// causes are not heard.
std::string Line(const auto&) { return ""; }
std::string Line(const wire::LobbyJoined&) { return "lobby joined"; }
std::string Line(const wire::JoinFailed& m) { return ToText(m.reason); }
std::string Line(const wire::RoomLeft&) { return "room left"; }
std::string Line(const wire::PlayerJoined& m) { return Concat("player ", m.player, " joined"); }
std::string Line(const wire::PlayerLeft& m) { return Concat("player ", m.player, " left"); }
std::string Line(const wire::SetMaster& m) { return Concat("master ", m.player); }
std::string Line(const wire::Destroy& m) { return Concat("destroy ", m.view); }
std::string Line(const wire::RequestOwnership& m) { return Concat(m.player, " wants ", m.view); }
std::string Line(const wire::SetOwner& m) { return Concat(m.player, " owns ", m.view); }
std::string Line(const wire::RoomJoined& m) { return Concat("in ", m.name, " as ", m.self, ", master ", m.master); }
std::string Line(const wire::Instantiate& m) { return Concat("make ", m.view, " ", m.path, " ", Numbers(m.owners)); }
std::string Line(const wire::RemoteCall& m) { return Concat(m.name, Values(m.arguments), " from ", m.sender); }
std::string Line(const wire::RoomList& m) {
    std::string line = "list";
    // A list where "a" is open and "b" has gone reads "list +a -b".
    for (const RoomListing& room : m.rooms) line += (room.removed ? " -" : " +") + room.name;
    return line;
}
std::string Line(const wire::Streams& m) {
    std::string line = "stream";
    for (const auto& entry : m.entries) line += Concat(" ", entry.view, Values(entry.values));
    return line;
}

}  // namespace

RoomPeer::RoomPeer(int port, const std::string& region)
    : link(std::make_unique<wire::Link>("127.0.0.1", port, kTimeoutMs)) {
    Send(wire::Hello{.region = region});
    Settle();
}

void RoomPeer::Send(wire::Request request) {
    if (!link->Send(std::move(request))) throw std::logic_error("a request is out of range");
}

void RoomPeer::Create(const std::string& room, const RoomOptions& options, const std::string& lobby) {
    Send(wire::EnterRoom{wire::EnterRoom::Mode::Create, room, lobby, options});
    Settle();
}

void RoomPeer::Join(const std::string& room) {
    Send(wire::EnterRoom{wire::EnterRoom::Mode::Join, room});
    Settle();
}

// The service answers in order, so a ping's answer marks the end of all that came before it.
void RoomPeer::Settle() {
    Send(wire::Ping{});
    for (bool answered = false; !answered; std::this_thread::sleep_for(std::chrono::milliseconds(1))) {
        const wire::Link::Inbox inbox = link->Take();
        for (const auto& arrival : inbox.arrivals) {
            // Only noted here, not acted on: the rest of the batch is still turned into lines
            // before the loop ends.
            answered |= std::holds_alternative<wire::Pong>(arrival.notice);
            const std::string line = std::visit([](const auto& notice) { return Line(notice); }, arrival.notice);
            if (!line.empty()) lines.push_back(line);
        }
        if (!inbox.end) continue;
        // Settling again on an ended connection adds no second "dropped". Once Heard has emptied
        // the lines, the next call reports it afresh.
        if (lines.empty() || lines.back() != "dropped") lines.push_back("dropped");
        return;
    }
}

RoomPeer::Lines RoomPeer::Heard() {
    Settle();
    return std::exchange(lines, {});
}

}  // namespace roam
