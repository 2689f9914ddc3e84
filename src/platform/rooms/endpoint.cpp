#include "platform/rooms/endpoint.h"

#include <enet/enet.h>

#include <chrono>

#include "platform/rooms/protocol.h"

namespace roam::wire {
namespace {

constexpr size_t kChannels = 1;  // One channel keeps every message in order with every other.
constexpr int kSocketBufferBytes = 4 << 20;
constexpr enet_uint32 kSweepMs = 200;
// Room above the protocol's cap, so that an oversized message is seen and its sender dropped at once.
constexpr size_t kMaxPacketBytes = 4 * kMaxMessageBytes;
constexpr size_t kMaxUndeliveredBytes = 4 << 20;
// A peer that acknowledges too slowly to keep up must not make its queue grow for ever.
constexpr size_t kMaxQueuedDatagrams = 20000;

ENetHost* CreateHost(const ENetAddress* address, const Endpoint::Limits& limits) {
    static const bool ready = enet_initialize() == 0;
    ENetHost* host = ready ? enet_host_create(address, static_cast<size_t>(limits.peers), kChannels, 0, 0) : nullptr;
    if (!host) return nullptr;
    host->duplicatePeers = static_cast<size_t>(limits.peersPerAddress);
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxUndeliveredBytes;
    enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
    enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
    return host;
}

std::optional<ENetAddress> Resolve(const std::string& name, int port) {
    ENetAddress address{};
    if (port < 0 || port > UINT16_MAX || enet_address_set_host(&address, name.c_str()) != 0) return std::nullopt;
    address.port = static_cast<enet_uint16>(port);
    return address;
}

void Configure(ENetPeer* peer, enet_uint32 timeoutMs) {
    // On the side that dialled, the library has not yet noted any sign of life.
    peer->lastReceiveTime = peer->host->serviceTime;
    // The library's own time-out backs off and comes late; it is left as a second line behind the sweep.
    enet_peer_timeout(peer, 0, 2 * timeoutMs, 2 * timeoutMs);
    // By default mere jitter makes the library thin out packets that may be lost.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
}

}  // namespace

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Endpoint::Host {
    ENetHost* enet;
    enet_uint32 timeoutMs;
    enet_uint32 lastSweep = 0;

    ENetPeer* Peer(int peer) const { return &enet->peers[peer]; }
};

std::unique_ptr<Endpoint> Endpoint::Listen(const std::string& address, int port, const Limits& limits) {
    const auto resolved = Resolve(address, port);
    ENetHost* enet = resolved ? CreateHost(&*resolved, limits) : nullptr;
    if (!enet) return nullptr;
    return std::unique_ptr<Endpoint>(new Endpoint({enet, static_cast<enet_uint32>(limits.timeoutMs)}));
}

std::unique_ptr<Endpoint> Endpoint::Open(const Limits& limits) {
    ENetHost* enet = CreateHost(nullptr, limits);
    if (!enet) return nullptr;
    enet->duplicatePeers = 0;  // Refuses every incoming connection.
    return std::unique_ptr<Endpoint>(new Endpoint({enet, static_cast<enet_uint32>(limits.timeoutMs)}));
}

Endpoint::Endpoint(const Host& host) : host(std::make_unique<Host>(host)) {}

Endpoint::~Endpoint() { enet_host_destroy(host->enet); }

int Endpoint::Port() const { return host->enet->address.port; }

std::string Endpoint::Address(int peer) const {
    char text[64] = {};
    if (enet_address_get_host_ip(&host->Peer(peer)->address, text, sizeof text) != 0) return "";
    return text;
}

std::optional<int> Endpoint::Dial(const std::string& name, int port) {
    const auto address = Resolve(name, port);
    const ENetPeer* peer = address ? enet_host_connect(host->enet, &*address, kChannels, 0) : nullptr;
    if (!peer) return std::nullopt;
    return peer->incomingPeerID;
}

void Endpoint::Send(int peer, std::string_view bytes, Delivery delivery) {
    const enet_uint32 flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : 0;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
    if (packet && enet_peer_send(host->Peer(peer), 0, packet) != 0) enet_packet_destroy(packet);
}

void Endpoint::Close(int peer) { enet_peer_disconnect_later(host->Peer(peer), 0); }

void Endpoint::Drop(int peer) { enet_peer_disconnect_now(host->Peer(peer), 0); }

std::vector<Endpoint::Event> Endpoint::Poll(int waitMs) {
    std::vector<Event> events;
    ENetEvent event;
    // Servicing walks every peer, so it is done once and the events that it gathered are then drained.
    int status = enet_host_service(host->enet, &event, static_cast<enet_uint32>(waitMs));
    for (; status > 0; status = enet_host_check_events(host->enet, &event)) {
        const int peer = event.peer->incomingPeerID;
        if (event.type == ENET_EVENT_TYPE_CONNECT) {
            Configure(event.peer, host->timeoutMs);
            events.push_back({Event::Kind::Opened, peer});
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            events.push_back({Event::Kind::Closed, peer});
        } else {
            events.push_back(
                {Event::Kind::Packet, peer, {event.packet->data, event.packet->data + event.packet->dataLength}});
            enet_packet_destroy(event.packet);
        }
    }
    GiveUpStalledPeers(events);
    return events;
}

void Endpoint::GiveUpStalledPeers(std::vector<Event>& events) {
    const enet_uint32 now = host->enet->serviceTime;
    if (now - host->lastSweep < kSweepMs) return;
    host->lastSweep = now;
    for (size_t i = 0; i < host->enet->peerCount; ++i) {
        ENetPeer* peer = &host->enet->peers[i];
        if (peer->state != ENET_PEER_STATE_CONNECTED) continue;
        const bool silent = now - peer->lastReceiveTime > host->timeoutMs;
        if (!silent && enet_list_size(&peer->outgoingCommands) <= kMaxQueuedDatagrams) continue;
        enet_peer_disconnect_now(peer, 0);
        events.push_back({Event::Kind::TimedOut, static_cast<int>(i)});
    }
}

}  // namespace roam::wire
