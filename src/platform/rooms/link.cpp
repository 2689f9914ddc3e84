/*
 * Carries messages between the caller's thread and a socket that the link's own thread alone
 * touches. `Send` leaves encoded packets in `outbox` and `Take` empties `inbox`, both under
 * `mutex`; the atomic `closing` tells the thread to stop. That thread dials, awaits the opening,
 * then sends and polls by turns until the connection ends. It records the cause last, so once
 * `Take` shows an `end`, no arrivals follow.
 */
#include "platform/rooms/link.h"

#include <utility>

namespace roam::wire {
namespace {

// Nothing wakes a poll early for a new packet or for `closing`, so this bounds how long either
// waits.
constexpr int kPollMs = 4;
constexpr double kConnectSeconds = 4;
constexpr double kGoodbyeSeconds = 1;

using Kind = Endpoint::Event::Kind;

}  // namespace

// `thread` is the last member declared, so the mutex, the queues and `closing` exist before `Run`
// uses them.
Link::Link(std::string host, int port, int timeoutMs)
    : thread([this, host = std::move(host), port, timeoutMs] { Run(host, port, timeoutMs); }) {}

Link::~Link() {
    Close();
    thread.join();
}

bool Link::Send(Request request) {
    const auto delivery =
        std::holds_alternative<Streams>(request) ? Endpoint::Delivery::Latest : Endpoint::Delivery::Reliable;
    auto bytes = EncodeRequest(std::move(request));
    if (!bytes) return false;
    const std::lock_guard lock(mutex);
    outbox.push_back({std::move(*bytes), delivery});
    return true;
}

Link::Inbox Link::Take() {
    const std::lock_guard lock(mutex);
    // `end` is copied, not cleared, so later calls report it again.
    return {std::exchange(inbox.arrivals, {}), inbox.end};
}

void Link::Run(const std::string& host, int port, int timeoutMs) {
    const auto endpoint = Endpoint::Open({.timeoutMs = timeoutMs});
    const auto peer = endpoint ? endpoint->Dial(host, port) : std::nullopt;
    // There is a peer only when there is an endpoint, so testing `peer` covers both dereferences.
    const auto cause = peer && AwaitOpening(*endpoint) ? Exchange(*endpoint, *peer) : DisconnectCause::Unreachable;
    if (peer) endpoint->Drop(*peer);
    const std::lock_guard lock(mutex);
    inbox.end = cause;
}

bool Link::AwaitOpening(Endpoint& endpoint) {
    const double deadline = SteadySeconds() + kConnectSeconds;
    while (!closing && SteadySeconds() < deadline) {
        const auto events = endpoint.Poll(kPollMs);
        if (!events.empty()) return events.back().kind == Kind::Opened;
    }
    return false;
}

DisconnectCause Link::Exchange(Endpoint& endpoint, int peer) {
    while (!closing) {
        SendQueued(endpoint, peer);
        if (const auto cause = Receive(endpoint)) return *cause;
    }
    // Packets may have been queued between the last round and `closing`; this sends them before
    // the goodbye.
    SendQueued(endpoint, peer);
    endpoint.Close(peer);
    const double deadline = SteadySeconds() + kGoodbyeSeconds;
    while (SteadySeconds() < deadline && !Receive(endpoint)) {
    }
    return DisconnectCause::Requested;
}

void Link::SendQueued(Endpoint& endpoint, int peer) {
    std::vector<Packet> packets;
    {
        const std::lock_guard lock(mutex);
        // Swapping keeps the lock short: callers of `Send` never wait for the socket.
        packets.swap(outbox);
    }
    for (const Packet& packet : packets) endpoint.Send(peer, packet.bytes, packet.delivery);
}

std::optional<DisconnectCause> Link::Receive(Endpoint& endpoint) {
    for (const auto& event : endpoint.Poll(kPollMs)) {
        if (event.kind == Kind::Closed) return DisconnectCause::ClosedByServer;
        if (event.kind == Kind::TimedOut) return DisconnectCause::TimedOut;
        auto notice = DecodeNotice(event.bytes);
        if (!notice) return DisconnectCause::Unreachable;  // Whatever answers there is not our service.
        const std::lock_guard lock(mutex);
        inbox.arrivals.push_back({std::move(*notice), SteadySeconds()});
    }
    return std::nullopt;
}

}  // namespace roam::wire
