#include "server/rooms/room_server.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/rooms/endpoint.h"
#include "server/rooms/switchboard.h"

namespace roam::server {

/// The socket and the thread that serves it, from start to stop.
class RoomServer::Service {
public:
    Service(const RoomServerOptions& options, std::unique_ptr<wire::Endpoint> bound)
        : port(bound->Port()),
          endpoint(std::move(bound)),
          switchboard(options, *endpoint),
          thread([this](const std::stop_token& stop) { Run(stop); }) {}

    const int port;

private:
    static constexpr int kPollMs = 20;  // A packet ends the wait at once; this only paces resends and the stop.
    // Each poll walks every connection, which at two thousand costs as much as relaying a few dozen packets. Once
    // packets have come, the next poll waits for more to gather, so that the walks do not grow with the traffic.
    static constexpr auto kLeastBetweenBusyPolls = std::chrono::microseconds(1000);

    void Run(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const auto polled = std::chrono::steady_clock::now();
            const auto events = endpoint->Poll(kPollMs);
            for (const auto& event : events) switchboard.Handle(event);
            if (!events.empty()) std::this_thread::sleep_until(polled + kLeastBetweenBusyPolls);
        }
        switchboard.DropEveryone();
    }

    std::unique_ptr<wire::Endpoint> endpoint;
    Switchboard switchboard;
    std::jthread thread;
};

RoomServer::RoomServer(RoomServerOptions options) : options(std::move(options)) {}

RoomServer::~RoomServer() = default;

bool RoomServer::Start() {
    if (service) return true;
    auto endpoint = wire::Endpoint::Listen(
        options.address, options.port, {options.maxConnections, options.maxConnectionsPerAddress, options.timeoutMs});
    if (!endpoint) return false;
    service = std::make_unique<Service>(options, std::move(endpoint));
    return true;
}

void RoomServer::Stop() { service.reset(); }

int RoomServer::Port() const { return service ? service->port : 0; }

}  // namespace roam::server
