/*
 * Forwards the game's static calls to the current RoomClient, which holds the connection state,
 * the room and the network objects; nothing is kept here. Creating, joining and matching differ by
 * the wire mode they pass on, and queries read the client's room record afresh. Little is decided
 * here beyond readiness, the mode, the player count and who may hand over the master role.
 */
#include "platform/rooms/rooms.h"

#include "platform/lists.h"
#include "platform/rooms/room_client.h"

namespace roam {
namespace {

using Flag = wire::SetAccess::Flag;
using Mode = wire::EnterRoom::Mode;

RoomClient& Client() { return RoomClient::Current(); }

}  // namespace

void Rooms::Listen(Ref<RoomListener> listener) { Client().Listen(listener); }

RoomState Rooms::State() { return Client().State(); }
// Disconnected, Connecting, Joining and Leaving all give false.
bool Rooms::IsReady() { return State() == RoomState::Ready || InLobby() || InRoom(); }

void Rooms::Connect(const std::string& region) { Client().Connect(region); }
void Rooms::Disconnect() { Client().Disconnect(); }
const std::string& Rooms::Region() { return Client().Region(); }
double Rooms::Now() { return Client().Now(); }

void Rooms::JoinLobby(const std::string& lobby) { Client().JoinLobby(lobby); }
void Rooms::LeaveLobby() { Client().LeaveLobby(); }
void Rooms::CreateRoom(const std::string& name, const RoomOptions& options) {
    Client().Enter(Mode::Create, name, options);
}
void Rooms::JoinRoom(const std::string& name) { Client().Enter(Mode::Join, name, {}); }
void Rooms::FindRoom(const std::string& name) { Client().FindRoom(name); }
void Rooms::Match(const std::string& lobby, const RoomOptions& options, const std::string& name, Entry entry) {
    // Whatever is neither Create nor Join becomes JoinOrCreate.
    const Mode mode = entry == Entry::Create ? Mode::Create : entry == Entry::Join ? Mode::Join : Mode::JoinOrCreate;
    Client().Match({mode, name, lobby, options});
}
void Rooms::LeaveRoom() { Client().LeaveRoom(); }

const std::string& Rooms::RoomName() { return Client().Room().name; }
// Options are visible by default, so being in a room is tested first.
bool Rooms::IsVisible() { return InRoom() && Client().Room().options.visible; }
void Rooms::SetVisible(bool visible) { Client().SetAccess({Flag::Visible, visible}); }
void Rooms::SetOpen(bool open) { Client().SetAccess({Flag::Open, open}); }

int Rooms::LocalPlayer() { return Client().Room().self; }
std::vector<int> Rooms::OtherPlayers() { return Client().Room().others; }
// The list leaves out the local player: two others make 3, and being alone makes 1.
int Rooms::PlayerCount() { return InRoom() ? Count(Client().Room().others) + 1 : 0; }
int Rooms::Master() { return Client().Room().master; }
bool Rooms::IsMaster() { return Client().IsMaster(); }
void Rooms::SetMaster(int player) {
    // The list of others lacks the local player, so naming oneself or an unknown number sends
    // nothing. The master is not changed here; the request is only sent.
    if (IsMaster() && Includes(Client().Room().others, player)) Client().SendToRoom(wire::SetMaster{player});
}

Ref<Object> Rooms::Instantiate(const std::string& templatePath, Vec3 position, const NetworkValues& data) {
    return Client().objects.Instantiate(templatePath, position, data);
}
void Rooms::Destroy(Ref<Object> object) { Client().objects.Destroy(object); }
Ref<NetworkView> Rooms::FindView(int id) { return Client().objects.Find(id); }

}  // namespace roam
