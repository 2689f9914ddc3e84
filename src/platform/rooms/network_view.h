#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rooms/listeners.h"

namespace roam {

/// Makes an object the same object on every device of a room: it has an id and an owner, and carries the remote calls
/// and streams of the components beside it. See docs/content/network.md.
///
///   view->Call(To::Others, "DropRPC", position, true);
class NetworkView final : public Component {
public:
    static void Describe(Type<NetworkView>& type);

    /// Shares an object that each device makes for itself while a scene runs: views with the same key are one view.
    std::string key;

    /// Equal on every device. 0 for a view that no other device knows, such as one made by a plain `Instantiate`.
    int Id() const { return id; }
    /// The owner's player number; `kNoPlayer` outside a room. A scene's own views belong to the master until given
    /// away.
    int Owner() const;
    /// True also outside a room, and for a view that no other device knows.
    bool IsMine() const;

    /// Runs the `RemoteCall` of that name on this object's components: reliably and in order. Where the sender is among
    /// the receivers it runs there at once. Outside a room only `To::All` does anything.
    template <class... Arguments>
    void Call(To receivers, std::string_view name, const Arguments&... arguments) {
        Send(receivers, name, {ToJson(arguments)...});
    }
    /// The same, for one player.
    template <class... Arguments>
    void CallPlayer(int player, std::string_view name, const Arguments&... arguments) {
        SendToPlayer(player, name, {ToJson(arguments)...});
    }

    /// Asks the owner, who may stay silent. `IsMine` turns true when it agrees.
    void RequestOwnership();
    /// For the owner; `IsMine` is false at once. The view comes back if that player has just left.
    void TransferOwnership(int player);

    /// Runs a call that a peer sent, on each component whose remote call of that name takes these arguments from that
    /// sender. False, with nothing run, when none does.
    bool Receive(std::string_view name, const std::vector<Json>& arguments, const CallInfo& info);

    void Wake() override;

private:
    friend class RoomObjects;

    void Send(To receivers, std::string_view name, const std::vector<Json>& arguments);
    void SendToPlayer(int player, std::string_view name, const std::vector<Json>& arguments);
    bool CheckOwnCall(std::string_view name, const std::vector<Json>& arguments) const;
    /// False when no component has a remote call of that name and shape; a peer's call also needs its sender's right.
    bool Run(std::string_view name, const std::vector<Json>& arguments, const CallInfo& info, bool fromPeer);
    bool Admits(const RemoteRule& rule, const std::vector<Json>& arguments, int sender) const;

    int id = 0;
};

}  // namespace roam
