/*
 * Gives an object its id in a room and carries remote calls between devices and the components
 * beside the view. An outgoing call is first checked against the object's own components, then
 * sent through the current `RoomClient`, and also run here when the sender is among the receivers.
 * A peer's call enters through `Receive`. Both ways end in `Run`, which applies the sender rules
 * to peers' calls only. The owner is not kept here but looked up by id in the client's `objects`.
 */
#include "platform/rooms/network_view.h"

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/room_client.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

using Target = wire::RemoteCall::Target;

constexpr int kKeyedViews = 1 << 30;  // Their ids lie below those that come from instance ids.

void SendCall(int view, std::string_view name, const std::vector<Json>& arguments, Target target, int player) {
    // No other device knows view 0, so there is nobody to send to; the caller's local run still
    // happens.
    if (view == 0) return;
    const wire::Payload packed = wire::Pack(arguments);
    RoomClient::Current().SendToRoom(wire::RemoteCall{view, std::string(name), packed, target, player});
}

CallInfo OwnCall() { return {RoomClient::Current().Room().self, RoomClient::Current().Now()}; }

}  // namespace

ROAM_COMPONENT(NetworkView);

void NetworkView::Describe(Type<NetworkView>& type) {
    type.Order(kPlatformOrder);
    type.Field("key", &NetworkView::key);
    type.Field("id", &NetworkView::id).InspectOnly();
    type.Property("owner", &NetworkView::Owner);
    type.Property("isMine", &NetworkView::IsMine);
}

void NetworkView::Wake() {
    if (id != 0) return;  // Made through the room.
    RoomObjects& objects = RoomClient::Current().objects;
    if (!key.empty()) {
        // The id depends on the key alone, not on the order in which objects are made. A remainder
        // of 5 gives -1073741829, and the largest, 2^30 - 1, gives -(2^31 - 1), which still fits
        // an int.
        objects.AddSceneView(*this, -kKeyedViews - static_cast<int>(StableHash(key) % kKeyedViews));
    } else if (object->InstanceId() > 0) {
        objects.AddSceneView(*this, -object->InstanceId());
    }
}

int NetworkView::Owner() const { return RoomClient::Current().objects.OwnerOf(id); }

bool NetworkView::IsMine() const { return Owner() == RoomClient::Current().Room().self; }

void NetworkView::RequestOwnership() {
    if (!IsMine()) RoomClient::Current().SendToRoom(wire::RequestOwnership{id});
}

void NetworkView::TransferOwnership(int player) {
    // `IsMine` is also true for view 0, which has no owner to change, hence the separate test.
    if (id != 0 && IsMine()) RoomClient::Current().objects.GiveAway(id, player);
}

void NetworkView::Send(To receivers, std::string_view name, const std::vector<Json>& arguments) {
    if (!CheckOwnCall(name, arguments)) return;
    // A master calling the master needs no trip through the service.
    const bool toSelfAlone = receivers == To::Master && RoomClient::Current().IsMaster();
    // Sent first, so that whatever the local run sends in turn arrives after it.
    if (!toSelfAlone)
        SendCall(id, name, arguments, receivers == To::Master ? Target::Master : Target::Others, kNoPlayer);
    if (toSelfAlone || receivers == To::All) Run(name, arguments, OwnCall(), false);
}

void NetworkView::SendToPlayer(int player, std::string_view name, const std::vector<Json>& arguments) {
    const wire::RoomJoined& room = RoomClient::Current().Room();
    if (!CheckOwnCall(name, arguments)) return;
    if (Includes(room.others, player)) SendCall(id, name, arguments, Target::Player, player);
    // Outside a room `self` is `kNoPlayer` too, so without the first test a call to nobody would
    // run here.
    if (player != kNoPlayer && player == room.self) Run(name, arguments, OwnCall(), false);
}

// The receivers would only drop a mistaken call, so the mistake is reported where it is made.
bool NetworkView::CheckOwnCall(std::string_view name, const std::vector<Json>& arguments) const {
    for (const auto& component : object->OwnedComponents()) {
        const MethodInfo* method = component->GetType().FindRemoteCall(name);
        // One component that takes the call is enough. The rule's senders are not looked at here,
        // only its ranges.
        if (method && method->Accepts(arguments) && method->rule.Holds(arguments)) return true;
    }
    Log::Error(object->Path(), " has no remote call \"", name, "\" that takes ", Json::Array(arguments).Dump(),
               " within its ranges");
    return false;
}

bool NetworkView::Receive(std::string_view name, const std::vector<Json>& arguments, const CallInfo& info) {
    return Run(name, arguments, info, true);
}

bool NetworkView::Admits(const RemoteRule& rule, const std::vector<Json>& arguments, int sender) const {
    // Ownership is judged as this device knows it when the call runs, not when it was sent.
    if (rule.senders == Senders::Owner && sender != Owner()) return false;
    if (rule.senders == Senders::Master && sender != RoomClient::Current().Room().master) return false;
    return rule.Holds(arguments);
}

bool NetworkView::Run(std::string_view name, const std::vector<Json>& arguments, const CallInfo& info, bool fromPeer) {
    bool found = false;
    for (const Ref<Component> component : object->FindAll<Component>()) {
        const MethodInfo* method = component->GetType().FindRemoteCall(name);
        // Components that lack the method or take other arguments are passed over, so one call can
        // run on several components.
        if (!method || !method->Accepts(arguments)) continue;
        if (fromPeer && !Admits(method->rule, arguments, info.sender)) continue;
        // Set before the call, so true means that a method was chosen, not that it succeeded.
        found = true;
        component->RunGuarded(method->name.c_str(), [&] { method->Invoke(*component, arguments, info); });
    }
    return found;
}

}  // namespace roam
