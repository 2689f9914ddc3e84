#include "bench/rooms_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "platform/rooms/endpoint.h"
#include "platform/rooms/protocol.h"

namespace roam::bench {
namespace {

using wire::Endpoint;

constexpr int kItemsPerRoom = 20;
constexpr int kItemsPerPlayer = kItemsPerRoom / 2;
constexpr double kStreamsPerSecond = 8;
constexpr double kSeconds = 5;
constexpr double kSetUpSecondsPerRoom = 0.04;
constexpr double kDrainSeconds = 0.5;

double CpuSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// The service's thread is the only one beside this.
double ServiceCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

/// Every player of every room, each with a connection of its own, driven from one thread.
class Crowd {
public:
    explicit Crowd(int rooms) : rooms(rooms) {}

    /// Connects, pairs the players up and has each make its items. False when that takes too long.
    bool Gather(int port) {
        for (int i = 0; i < players; ++i) endpoint->Dial("127.0.0.1", port);
        const double deadline = wire::SteadySeconds() + kSetUpSecondsPerRoom * rooms + 10;
        while (itemsSeen < rooms * kItemsPerRoom && wire::SteadySeconds() < deadline) Poll();
        return itemsSeen == rooms * kItemsPerRoom;
    }

    /// The players' turns are spread evenly, as those of separate devices would be.
    void Stream() {
        const double start = wire::SteadySeconds();
        for (double elapsed = 0; elapsed < kSeconds + kDrainSeconds; elapsed = wire::SteadySeconds() - start) {
            while (sent < std::min(elapsed, kSeconds) * kStreamsPerSecond * players) SendStream(sent++ % players);
            Poll();
        }
    }

    int sent = 0;
    std::vector<double> delays;  ///< From one player's sending to the other's reading.

private:
    void Send(int peer, wire::Request request, Endpoint::Delivery delivery = Endpoint::Delivery::Reliable) {
        endpoint->Send(peer, *wire::EncodeRequest(std::move(request)), delivery);
    }

    void SendStream(int peer) {
        wire::Streams streams;
        for (int i = 0; i < kItemsPerPlayer; ++i) streams.entries.push_back({firstViews[peer] + i, itemValues});
        streams.entries[0].values = wire::Pack({wire::SteadySeconds()});
        Send(peer, std::move(streams), Endpoint::Delivery::Latest);
    }

    void Poll() {
        for (const Endpoint::Event& event : endpoint->Poll(1)) {
            if (event.kind == Endpoint::Event::Kind::Opened) {
                Send(event.peer, wire::Hello{});
                Send(event.peer, wire::EnterRoom{wire::EnterRoom::Mode::JoinOrCreate, std::to_string(event.peer / 2)});
            } else if (const auto notice = wire::DecodeNotice(event.bytes)) {
                Hear(event.peer, *notice);
            }
        }
    }

    void Hear(int peer, const wire::Notice& notice) {
        if (const auto* joined = std::get_if<wire::RoomJoined>(&notice)) {
            firstViews[peer] = joined->self * wire::kViewsPerPlayer + 1;
            for (int i = 0; i < kItemsPerPlayer; ++i) {
                Send(peer, wire::Instantiate{firstViews[peer] + i, "food/apple", {}, itemValues, {joined->self}});
            }
        } else if (const auto* streams = std::get_if<wire::Streams>(&notice)) {
            delays.push_back(wire::SteadySeconds() - wire::Unpack(streams->entries[0].values)->at(0).AsDouble());
        }
        itemsSeen += std::holds_alternative<wire::Instantiate>(notice);
    }

    const int rooms;
    const int players = 2 * rooms;
    std::unique_ptr<Endpoint> endpoint = Endpoint::Open({.peers = players});
    std::vector<int> firstViews = std::vector<int>(players);
    int itemsSeen = 0;
    /// As large as a dollhouse item's: position, elevation, surface, holder and scale.
    const wire::Payload itemValues = wire::Pack(
        {Json::Array({Json::Array({12.4f, -3.4f, 0.f}), 1.5f, "kitchen_table_01", "", Json::Array({0.f, 0.f, 0.f})})});
};

/// Two-player rooms, each streaming 20 items eight times a second. The aim is a p99 under 20 ms on one core; the delays
/// include the time that the crowd's own thread takes.
void RoomRelay(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    server::RoomServer service({.port = 0, .maxConnections = 2 * rooms, .maxConnectionsPerAddress = 2 * rooms});
    Crowd crowd(rooms);
    if (!service.Start() || !crowd.Gather(service.Port())) return state.SkipWithError("the rooms did not fill");
    const double cpuBefore = ServiceCpuSeconds();
    for ([[maybe_unused]] auto iteration : state) crowd.Stream();
    if (crowd.delays.empty()) return state.SkipWithError("nothing was relayed");

    std::ranges::sort(crowd.delays);
    const size_t received = crowd.delays.size();
    state.counters["p50_ms"] = crowd.delays[received / 2] * 1000;
    state.counters["p99_ms"] = crowd.delays[received * 99 / 100] * 1000;
    state.counters["sent"] = crowd.sent;
    state.counters["lost"] = crowd.sent - static_cast<double>(received);
    state.counters["core_share"] = (ServiceCpuSeconds() - cpuBefore) / kSeconds;
}

}  // namespace

void RegisterRoomRelay(const std::vector<int>& roomCounts) {
    benchmark::internal::Benchmark* relay = benchmark::RegisterBenchmark("RoomRelay", RoomRelay);
    relay->ArgName("rooms")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
    for (const int rooms : roomCounts) relay->Arg(rooms);
}

}  // namespace roam::bench
