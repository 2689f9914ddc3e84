#include "bench/rooms_bench.h"

#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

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
/// The players are driven by this many threads, each with a socket of its own, so that the service is measured and not
/// the one thread that would otherwise serve two thousand connections.
constexpr int kCrowds = 4;

double CpuSeconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
}

/// The service's thread keeps a core to itself, and the players' threads share the others, so that neither takes the
/// other's time and the figure is the service's. Pinning alone still lets other programs onto the service's core, and
/// on a machine that they keep busy, the service waiting there for its turn was most of its p99. So where the bench
/// may, its threads also run above every ordinary program: they wait in each poll, and leave the cores to others
/// between packets. Nothing is pinned on a machine of one core.
class Cores {
public:
    Cores() {
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2) return;
        players = allowed;
        CPU_ZERO(&service);
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
            if (!CPU_ISSET(cpu, &allowed)) continue;
            CPU_SET(cpu, &service);
            CPU_CLR(cpu, &players);
            break;
        }
        pinned = true;
    }
    /// This thread goes back to being an ordinary one.
    ~Cores() {
        if (held) Prioritise(false);
    }
    Cores(const Cores&) = delete;
    Cores& operator=(const Cores&) = delete;

    /// Starts the service on its core, leaving this thread, and those that it starts after, on the players' cores.
    bool Start(server::RoomServer& server) {
        if (!pinned) return server.Start();
        Pin(service);
        held = Prioritise(true);
        const bool started = server.Start();
        Pin(players);
        return started;
    }

    /// Whether the threads are above other programs, or only pinned.
    bool Held() const { return held; }

private:
    static void Pin(const cpu_set_t& cores) { pthread_setaffinity_np(pthread_self(), sizeof cores, &cores); }
    /// Threads that this one starts take the same priority.
    static bool Prioritise(bool above) {
        const sched_param priority{.sched_priority = above ? sched_get_priority_min(SCHED_FIFO) : 0};
        return pthread_setschedparam(pthread_self(), above ? SCHED_FIFO : SCHED_OTHER, &priority) == 0;
    }

    bool pinned = false;
    bool held = false;
    cpu_set_t service{};
    cpu_set_t players{};
};

/// The players of some of the rooms, each with a connection of its own, driven from one thread.
class Crowd {
public:
    /// Its rooms' names begin with `prefix`, so that no two crowds share one.
    Crowd(int rooms, std::string prefix) : rooms(rooms), prefix(std::move(prefix)) {}

    /// Connects, pairs the players up and has each make its items. False when that takes too long.
    bool Gather(int port) {
        for (int i = 0; i < players; ++i) endpoint->Dial("127.0.0.1", port);
        const double deadline = wire::SteadySeconds() + kSetUpSecondsPerRoom * rooms + 10;
        while (itemsSeen < rooms * kItemsPerRoom && wire::SteadySeconds() < deadline) Poll();
        return itemsSeen == rooms * kItemsPerRoom;
    }

    /// The players' turns are spread evenly, as those of separate devices would be.
    void Stream() {
        const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double start = wire::SteadySeconds();
        for (double elapsed = 0; elapsed < kSeconds + kDrainSeconds; elapsed = wire::SteadySeconds() - start) {
            while (sent < std::min(elapsed, kSeconds) * kStreamsPerSecond * players) SendStream(sent++ % players);
            Poll();
        }
        cpuSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    }

    int sent = 0;
    double cpuSeconds = 0;
    bool gathered = false;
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
                Send(event.peer,
                     wire::EnterRoom{wire::EnterRoom::Mode::JoinOrCreate, prefix + std::to_string(event.peer / 2)});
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
    const std::string prefix;
    const int players = 2 * rooms;
    std::unique_ptr<Endpoint> endpoint = Endpoint::Open({.peers = players});
    std::vector<int> firstViews = std::vector<int>(players);
    int itemsSeen = 0;
    /// As large as a dollhouse item's: position, elevation, surface, holder and scale.
    const wire::Payload itemValues = wire::Pack(
        {Json::Array({Json::Array({12.4f, -3.4f, 0.f}), 1.5f, "kitchen_table_01", "", Json::Array({0.f, 0.f, 0.f})})});
};

/// Runs `work` on each crowd at once, each on a thread of its own.
void Together(std::vector<Crowd>& crowds, const std::function<void(Crowd&)>& work) {
    std::vector<std::jthread> threads;
    for (Crowd& crowd : crowds) threads.emplace_back([&] { work(crowd); });
}

/// Two-player rooms, each streaming 20 items eight times a second. The aim is a p99 under 20 ms on one core, with the
/// players on other cores; the delays include the time that the players' threads take.
void RoomRelay(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    server::RoomServer service({.port = 0, .maxConnections = 2 * rooms, .maxConnectionsPerAddress = 2 * rooms});
    std::vector<Crowd> crowds;
    crowds.reserve(kCrowds);
    for (int i = 0; i < kCrowds; ++i) {
        crowds.emplace_back(rooms / kCrowds + (i < rooms % kCrowds), std::to_string(i) + "-");
    }
    Cores cores;
    bool gathered = cores.Start(service);
    if (gathered) Together(crowds, [&](Crowd& crowd) { crowd.gathered = crowd.Gather(service.Port()); });
    if (!gathered || !std::ranges::all_of(crowds, &Crowd::gathered))
        return state.SkipWithError("the rooms did not fill");
    const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    for ([[maybe_unused]] auto iteration : state) Together(crowds, &Crowd::Stream);

    std::vector<double> delays;
    double sent = 0;
    double crowdCpuSeconds = 0;
    for (const Crowd& crowd : crowds) {
        delays.insert(delays.end(), crowd.delays.begin(), crowd.delays.end());
        sent += crowd.sent;
        crowdCpuSeconds += crowd.cpuSeconds;
    }
    if (delays.empty()) return state.SkipWithError("nothing was relayed");
    std::ranges::sort(delays);
    const size_t received = delays.size();
    state.counters["p50_ms"] = delays[received / 2] * 1000;
    state.counters["p99_ms"] = delays[received * 99 / 100] * 1000;
    state.counters["sent"] = sent;
    state.counters["lost"] = sent - static_cast<double>(received);
    if (!cores.Held()) state.SetLabel("sharing its cores with other programs");
    // The service's thread is the only one beside the crowds'.
    state.counters["core_share"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore - crowdCpuSeconds) / kSeconds;
}

}  // namespace

void RegisterRoomRelay(const std::vector<int>& roomCounts) {
    benchmark::internal::Benchmark* relay = benchmark::RegisterBenchmark("RoomRelay", RoomRelay);
    relay->ArgName("rooms")->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
    for (const int rooms : roomCounts) relay->Arg(rooms);
}

}  // namespace roam::bench
