#pragma once

#include <list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rooms/protocol.h"
#include "server/rooms/postbox.h"

namespace roam::server {

/// One room: its players, its master, its objects and who owns them, and the relay between the players.
class Room {
public:
    Room(std::string name, RoomOptions options, int maxObjects, Postbox& postbox);

    const std::string& Name() const { return name; }
    const RoomOptions& Options() const { return options; }
    bool IsEmpty() const { return clientOf.empty(); }
    /// Why nobody can come in just now, if that is so.
    std::optional<JoinFailure> Refusal() const;

    /// Lets a client in, tells it everything that stands in the room, and returns its player number.
    int Admit(int client);
    /// Passes on the leaver's role and objects, then tells the rest that it has gone.
    void Remove(int player);

    /// Each acts on a request of the player `from`. False means that it broke a rule and must be dropped. A request
    /// that an honest client can make a moment too late is ignored instead.
    bool Handle(int from, wire::SetAccess& request);
    bool Handle(int from, wire::SetMaster& request);
    bool Handle(int from, wire::Instantiate& request);
    bool Handle(int from, wire::Destroy& request);
    bool Handle(int from, wire::RequestOwnership& request);
    bool Handle(int from, wire::SetOwner& request);
    bool Handle(int from, wire::RemoteCall& request);
    /// `bytes` are those that the request came in, passed on as they are when every entry may be.
    bool Handle(int from, wire::Streams& request, std::string_view bytes);
    /// Passes on streams of these views as they came, if the sender owns every one, and says whether it did. Those
    /// that it did not pass on are for `Handle`, which drops the entries of others.
    bool PassOnWhole(int from, std::span<const int> views, std::string_view bytes);

private:
    using Objects = std::list<wire::Instantiate>;
    using ObjectEntry = std::pair<int, Objects::iterator>;

    /// `objects.end()` when the view is not one of an object's.
    Objects::iterator ObjectOf(int view);
    int OwnerOf(int view);
    void DestroyView(int view);
    void ReleaseViewsOf(int leaver);
    void Tell(int player, wire::Notice notice);
    void TellAll(wire::Notice notice, int except = kNoPlayer);
    std::vector<int> ClientsBut(int except) const;

    std::string name;
    RoomOptions options;
    size_t maxObjects;
    Postbox& postbox;

    std::map<int, int> clientOf;  ///< By player number.
    int lastPlayer = kNoPlayer;
    int master = kNoPlayer;

    Objects objects;  ///< In the order they were made, with their present owners.
    /// By root view, in order. Streams look a view up here for each entry, and a short list is quicker than a tree.
    std::vector<ObjectEntry> objectAt;
    std::map<int, int> sceneViewOwners;  ///< A scene's view that is not here belongs to the master.
};

}  // namespace roam::server
