#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roam::wire {

/// Seconds on a clock that never jumps.
double SteadySeconds();

/// A UDP socket that carries ordered packets to and from numbered peers. Use it from one thread at a time.
class Endpoint {
public:
    struct Limits {
        int peers = 1;
        int peersPerAddress = 1;
        int timeoutMs = 10000;  ///< Silence after which a peer is given up.
    };

    struct Event {
        enum class Kind { Opened, Packet, Closed, TimedOut };
        Kind kind = Kind::Packet;
        int peer = 0;  ///< Free for another connection after `Closed`, `TimedOut` or `Drop`.
        std::string bytes{};
    };

    /// A `Latest` packet may be lost, but never arrives out of turn.
    enum class Delivery { Reliable, Latest };

    /// Takes connections at that address. Null when it cannot be bound.
    static std::unique_ptr<Endpoint> Listen(const std::string& address, int port, const Limits& limits);
    /// Only dials out. Null when the system has no socket to give.
    static std::unique_ptr<Endpoint> Open(const Limits& limits);
    /// Abandons its peers without a goodbye.
    ~Endpoint();

    int Port() const;
    /// The address that a peer's packets come from, as text; its port left out.
    std::string Address(int peer) const;
    /// Starts a connection, which `Opened` confirms. Nothing when the host is unknown or no peer is free.
    std::optional<int> Dial(const std::string& host, int port);
    void Send(int peer, std::string_view bytes, Delivery delivery = Delivery::Reliable);
    /// Says goodbye once all that was sent has arrived; `Closed` follows.
    void Close(int peer);
    /// Says goodbye now and forgets the peer; no event follows.
    void Drop(int peer);
    /// Sends what is queued and returns what has happened, waiting up to `waitMs` for something to.
    std::vector<Event> Poll(int waitMs);

private:
    struct Host;
    explicit Endpoint(const Host& host);
    void GiveUpStalledPeers(std::vector<Event>& events);

    std::unique_ptr<Host> host;
};

}  // namespace roam::wire
