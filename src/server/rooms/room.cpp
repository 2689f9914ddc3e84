/*
 * Checks each request against the room's state, changes that state and relays the outcome through
 * the postbox. Objects stand in a list with one owner for each view, and a vector sorted by root
 * view points into it, so the two change together. Scene views without an owner of their own
 * follow the master. Players are numbered by Admit, and Remove settles what they leave behind.
 */
#include "server/rooms/room.h"

#include <algorithm>
#include <utility>

namespace roam::server {
namespace {

// An object's views are numbered in a row from its root, one for each owner entry: root 3000 with
// three owners ends at 3002.
int LastView(const wire::Instantiate& object) { return object.view + static_cast<int>(object.owners.size()) - 1; }

int& OwnerEntry(wire::Instantiate& object, int view) { return object.owners[static_cast<size_t>(view - object.view)]; }

}  // namespace

Room::Room(std::string name, RoomOptions options, int maxObjects, Postbox& postbox)
    : name(std::move(name)),
      options(std::move(options)),
      maxObjects(static_cast<size_t>(maxObjects)),
      postbox(postbox) {}

std::optional<JoinFailure> Room::Refusal() const {
    // Numbers are not used again, so a room that has given out the last one stays closed, whoever
    // has left since.
    if (!options.open || lastPlayer == wire::kLastPlayer) return JoinFailure::Closed;
    if (std::ssize(clientOf) >= options.maxPlayers) return JoinFailure::Full;
    return std::nullopt;
}

int Room::Admit(int client) {
    const int player = ++lastPlayer;
    if (IsEmpty()) master = player;
    wire::RoomJoined joined{name, options, player, master};
    for (const auto& [other, otherClient] : clientOf) joined.others.push_back(other);

    // The newcomer is not in clientOf yet, so it hears nothing of itself, and RoomJoined reaches
    // it before the objects and owners that refer to its players.
    TellAll(wire::PlayerJoined{player});
    clientOf[player] = client;
    Tell(player, std::move(joined));
    for (const auto& object : objects) Tell(player, object);
    for (const auto& [view, owner] : sceneViewOwners) Tell(player, wire::SetOwner{view, owner});
    return player;
}

void Room::Remove(int player) {
    clientOf.erase(player);
    if (IsEmpty()) return;
    if (master == player) {
        // The lowest number left has been here longest: of 3 and 5, 3 takes over. This must
        // precede ReleaseViewsOf, which gives views to the new master.
        master = clientOf.begin()->first;
        TellAll(wire::SetMaster{master});
    }
    ReleaseViewsOf(player);
    TellAll(wire::PlayerLeft{player});
}

void Room::ReleaseViewsOf(int leaver) {
    std::vector<int> doomed;
    for (auto& object : objects) {
        // The root's owner decides for the whole object, whoever owns its other views. Roots are
        // only gathered here, because DestroyView erases from the list that this loop walks.
        if (options.cleanUpOnLeave && object.owners.front() == leaver) {
            doomed.push_back(object.view);
            continue;
        }
        for (int view = object.view; view <= LastView(object); ++view) {
            if (OwnerEntry(object, view) != leaver) continue;
            OwnerEntry(object, view) = master;
            TellAll(wire::SetOwner{view, master});
        }
    }
    for (const int view : doomed) {
        DestroyView(view);
        TellAll(wire::Destroy{view});
    }
    for (const auto& [view, owner] : sceneViewOwners) {
        // No owner tells the clients that the view follows the master again.
        if (owner == leaver) TellAll(wire::SetOwner{view, kNoPlayer});
    }
    std::erase_if(sceneViewOwners, [&](const auto& entry) { return entry.second == leaver; });
}

bool Room::Handle(int, wire::SetAccess& request) {
    (request.flag == wire::SetAccess::Flag::Visible ? options.visible : options.open) = request.on;
    TellAll(request);  // The sender too, so that all end on the same value when two set it at once.
    return true;
}

bool Room::Handle(int from, wire::SetMaster& request) {
    if (from != master || request.player == master || !clientOf.contains(request.player)) return true;
    master = request.player;
    TellAll(request);
    return true;
}

bool Room::Handle(int from, wire::Instantiate& request) {
    const int last = LastView(request);
    // Both ends must fall in the sender's own block of numbers, so two players cannot make the
    // same view.
    if (request.view / wire::kViewsPerPlayer != from || last / wire::kViewsPerPlayer != from) return false;
    // ObjectOf finds an object that covers the new root, next one that begins inside the new
    // range. With 3010 taken, an object from 3005 to 3011 fails on the second.
    const auto next = std::ranges::lower_bound(objectAt, request.view, {}, &ObjectEntry::first);
    const bool overlaps = ObjectOf(request.view) != objects.end() || (next != objectAt.end() && next->first <= last);
    if (overlaps || objects.size() >= maxObjects) return false;

    std::ranges::fill(request.owners, from);
    objectAt.insert(next, {request.view, objects.insert(objects.end(), request)});
    TellAll(std::move(request), from);
    return true;
}

bool Room::Handle(int from, wire::Destroy& request) {
    if (wire::IsSceneView(request.view) || OwnerOf(request.view) != from) return true;
    DestroyView(request.view);
    TellAll(request, from);
    return true;
}

bool Room::Handle(int from, wire::RequestOwnership& request) {
    const int owner = OwnerOf(request.view);
    if (owner != from) Tell(owner, wire::RequestOwnership{request.view, from});
    return true;
}

bool Room::Handle(int from, wire::SetOwner& request) {
    const int owner = OwnerOf(request.view);
    if (owner == kNoPlayer) return true;
    if (owner != from || !clientOf.contains(request.player)) {
        // The sender has let go already, so it must hear that nothing came of it.
        const bool followsMaster = wire::IsSceneView(request.view) && !sceneViewOwners.contains(request.view);
        // A scene view without an entry is reported as having no owner, so that it goes on
        // following whoever is master.
        Tell(from, wire::SetOwner{request.view, followsMaster ? kNoPlayer : owner});
        return true;
    }
    if (!wire::IsSceneView(request.view)) {
        OwnerEntry(*ObjectOf(request.view), request.view) = request.player;
    } else if (sceneViewOwners.size() < maxObjects || sceneViewOwners.contains(request.view)) {
        sceneViewOwners[request.view] = request.player;
    } else {
        return false;
    }
    TellAll(request, from);
    return true;
}

bool Room::Handle(int from, wire::RemoteCall& request) {
    // Sender and time are set here, whatever the client wrote in them.
    request.sender = from;
    request.time = wire::SteadySeconds();
    const int receiver = request.target == wire::RemoteCall::Target::Master ? master : request.receiver;
    if (request.target == wire::RemoteCall::Target::Others) {
        TellAll(std::move(request), from);
    } else {
        Tell(receiver, std::move(request));
    }
    return true;
}

bool Room::Handle(int from, wire::Streams& request, std::string_view bytes) {
    const size_t dropped =
        std::erase_if(request.entries, [&](const auto& entry) { return OwnerOf(entry.view) != from; });
    if (request.entries.empty()) return true;
    // Most streams pass whole, and encoding them again would take as long as all the rest of their relay.
    const auto notice = dropped == 0 ? wire::StreamsNotice(bytes) : std::nullopt;
    if (notice) {
        postbox.SendStreams(ClientsBut(from), *notice);
    } else {
        TellAll(std::move(request), from);
    }
    return true;
}

bool Room::PassOnWhole(int from, std::span<const int> views, std::string_view bytes) {
    // False must mean that nothing was sent, since the caller then gives the same streams to
    // Handle, which would send them twice.
    if (!std::ranges::all_of(views, [&](int view) { return OwnerOf(view) == from; })) return false;
    const auto notice = wire::StreamsNotice(bytes);
    if (notice) postbox.SendStreams(ClientsBut(from), *notice);
    return notice.has_value();
}

Room::Objects::iterator Room::ObjectOf(int view) {
    // Objects do not overlap, so only the last one that begins at or before the view can hold it.
    // With 3000 to 3002 taken, 3002 is found and 3005 is not.
    const auto after = std::ranges::upper_bound(objectAt, view, {}, &ObjectEntry::first);
    if (after == objectAt.begin()) return objects.end();
    const auto object = std::prev(after)->second;
    return view <= LastView(*object) ? object : objects.end();
}

int Room::OwnerOf(int view) {
    if (wire::IsSceneView(view)) {
        const auto entry = sceneViewOwners.find(view);
        return entry == sceneViewOwners.end() ? master : entry->second;
    }
    const auto object = ObjectOf(view);
    return object == objects.end() ? kNoPlayer : OwnerEntry(*object, view);
}

void Room::DestroyView(int view) {
    const auto object = ObjectOf(view);
    // Only a root takes its object with it. Another view just loses its owner, since its entry
    // keeps the later ones at their index.
    if (object->view != view) {
        OwnerEntry(*object, view) = kNoPlayer;
        return;
    }
    objectAt.erase(std::ranges::lower_bound(objectAt, view, {}, &ObjectEntry::first));
    objects.erase(object);
}

void Room::Tell(int player, wire::Notice notice) {
    if (const auto entry = clientOf.find(player); entry != clientOf.end())
        postbox.Send(entry->second, std::move(notice));
}

void Room::TellAll(wire::Notice notice, int except) { postbox.Send(ClientsBut(except), std::move(notice)); }

std::vector<int> Room::ClientsBut(int except) const {
    std::vector<int> clients;
    for (const auto& [player, client] : clientOf) {
        if (player != except) clients.push_back(client);
    }
    return clients;
}

}  // namespace roam::server
