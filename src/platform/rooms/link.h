#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/protocol.h"

namespace roam::wire {

/// One connection to the room service. A thread of its own sends, receives and keeps it alive, frames or no frames.
class Link {
public:
    struct Arrival {
        Notice notice;
        double time = 0;  ///< `SteadySeconds` when it came in.
    };

    /// What has come in since the last look, and then why the connection ended, if it has.
    struct Inbox {
        std::vector<Arrival> arrivals;
        std::optional<DisconnectCause> end;
    };

    Link(std::string host, int port, int timeoutMs);
    /// Closes, and waits a moment for what was sent to arrive.
    ~Link();

    /// Goes out within a few milliseconds, or once connected. False, and not sent, when a field is out of range.
    bool Send(Request request);
    /// Says goodbye after all that was sent. Does not wait.
    void Close() { closing = true; }
    Inbox Take();

private:
    struct Packet {
        std::string bytes;
        Endpoint::Delivery delivery;
    };

    void Run(const std::string& host, int port, int timeoutMs);
    bool AwaitOpening(Endpoint& endpoint);
    DisconnectCause Exchange(Endpoint& endpoint, int peer);
    void SendQueued(Endpoint& endpoint, int peer);
    std::optional<DisconnectCause> Receive(Endpoint& endpoint);

    std::mutex mutex;  ///< Guards `outbox` and `inbox`.
    std::vector<Packet> outbox;
    Inbox inbox;
    std::atomic<bool> closing = false;
    std::thread thread;
};

}  // namespace roam::wire
