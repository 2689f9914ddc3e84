/*
 * Keeps the ids and owners of a room's views in step with the other players. An object made here
 * gets a free run of ids, is registered and then announced; a notice of one made elsewhere builds
 * the same template and registers it under the ids it brings. From then on calls, streams and
 * ownership changes find their target by id, and ownership decides who streams a view and who may
 * destroy it for the room. Messages go out through RoomClient::SendToRoom, so nothing is sent
 * outside a room.
 */
#include "platform/rooms/room_objects.h"

#include <algorithm>

#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/endpoint.h"
#include "platform/rooms/room_client.h"
#include "platform/scene/template.h"

namespace roam {
namespace {

// Of real time: a scripted run, whose frames race, must not flood the service.
constexpr double kStreamSeconds = 1.0 / 8;
// A message that fits one datagram is lost or arrives as a whole, and holds nothing else up.
constexpr size_t kStreamBatchBytes = 1200;
constexpr size_t kStreamEntryBytes = 10;  // What an entry takes beyond its values.

Asset<Template> NetworkTemplate(const std::string& path) {
    const Asset<Template> source = Load<Template>(path);
    return source && source->Has("NetworkView") ? source : nullptr;
}

template <class Listener>
void Tell(Ref<Object> object, const char* what, const std::function<void(Listener&)>& event) {
    for (const Ref<Listener> listener : object->FindAll<Listener>()) {
        listener.template As<Component>()->RunGuarded(what, [&] { event(*listener); });
    }
}

/// Makes the objects, and lets `number` give their views ids before anything wakes.
Ref<Object> Build(const Asset<Template>& source, Vec3 position,
                  const std::function<void(const std::vector<Ref<NetworkView>>&)>& number) {
    // Inactive views are numbered too, so the count and order do not depend on what happens to be
    // switched on.
    const auto prepare = [&](Object& root) { number(root.FindAllInChildren<NetworkView>(Inactive::Include)); };
    return roam::Instantiate(source, {.position = position, .prepare = prepare});
}

void HandOverData(Ref<Object> object, const NetworkValues& data) {
    Tell<InstantiationListener>(object, "OnInstantiated", [&](InstantiationListener& listener) {
        NetworkValues own = data;
        listener.OnInstantiated(own);
    });
}

/// One list of values for each listener; nothing when none of them wrote.
std::optional<wire::Payload> WriteStream(NetworkView& view) {
    std::vector<Json> lists;
    bool written = false;
    Tell<StreamListener>(view.object, "WriteStream", [&](StreamListener& listener) {
        lists.push_back(Json::Array());  // Keeps the listener's place even if it fails.
        NetworkValues stream;
        listener.WriteStream(stream);
        written |= !stream.IsEmpty();
        lists.back() = Json::Array(stream.Items());
    });
    return written ? std::optional(wire::Pack(lists)) : std::nullopt;
}

void ReadStream(NetworkView& view, const std::vector<Json>& lists) {
    int next = 0;
    Tell<StreamListener>(view.object, "ReadStream", [&](StreamListener& listener) {
        if (!HasIndex(lists, next)) return;
        // The index moves on before the listener runs, so lists and listeners stay matched by
        // position: with [[5], [], [7]] the second listener is passed over and the third still
        // gets 7.
        NetworkValues stream(lists[next++].Items());
        if (!stream.IsEmpty()) listener.ReadStream(stream);
    });
}

}  // namespace

Ref<NetworkView> RoomObjects::Find(int view) const {
    const auto entry = views.find(view);
    return entry == views.end() ? nullptr : entry->second;
}

int RoomObjects::OwnerOf(int view) const {
    if (view == 0) return client.Room().self;
    if (const auto entry = owners.find(view); entry != owners.end()) return entry->second;
    return wire::IsSceneView(view) ? client.Room().master : kNoPlayer;
}

void RoomObjects::AddSceneView(NetworkView& view, int id) {
    view.id = id;
    views[id] = &view;
}

Ref<Object> RoomObjects::Instantiate(const std::string& path, Vec3 position, const NetworkValues& data) {
    const Asset<Template> source = NetworkTemplate(path);
    if (!source) {
        Log::Error("\"", path, "\" is not a template with a NetworkView on its root");
        return nullptr;
    }
    const Ref<Object> object = Build(source, position, [&](const std::vector<Ref<NetworkView>>& parts) {
        // Outside a room the views get no ids, and the object stays on this device alone.
        if (!client.InRoom()) return;
        const std::vector<int> partOwners(parts.size(), client.Room().self);
        const wire::Instantiate made{ReserveViews(Count(parts)), path, position, wire::Pack(data.Items()), partOwners};
        Adopt(made, parts);
        client.SendToRoom(made);  // Before it wakes, and so before any call that it makes.
    });
    HandOverData(object, data);
    return object;
}

int RoomObjects::ReserveViews(int count) {
    const int base = client.Room().self * wire::kViewsPerPlayer;
    // After a very long stay the numbers start over, stepping past the objects that still stand.
    while (true) {
        if (nextView + count > wire::kViewsPerPlayer) nextView = 1;
        const int first = base + nextView;
        // Objects do not overlap, so of those that start before the run's end the last reaches
        // furthest, and takenUntil is one past its views. With base 2000, nextView 1, count 3 and
        // an object of four views at 2002, takenUntil is 2006: nextView becomes 6, and the second
        // round returns 2006.
        const auto after = viewCounts.lower_bound(first + count);
        const int takenUntil = after == viewCounts.begin() ? 0 : std::prev(after)->first + std::prev(after)->second;
        nextView = std::max(nextView, takenUntil - base);
        if (takenUntil > first) continue;
        nextView += count;
        return first;
    }
}

void RoomObjects::Adopt(const wire::Instantiate& made, const std::vector<Ref<NetworkView>>& parts) {
    // The whole announced range is recorded, even if the template here has fewer views than there
    // are owners. Ids without a part stay out of the other two tables.
    viewCounts[made.view] = Count(made.owners);
    for (int i = 0; i < std::min(Count(parts), Count(made.owners)); ++i) {
        parts[i]->id = made.view + i;
        views[made.view + i] = parts[i];
        owners[made.view + i] = made.owners[i];
    }
}

void RoomObjects::Destroy(Ref<Object> object) {
    const Ref<NetworkView> view = object->Find<NetworkView>();
    // An object without a view, one of the scene's, or one not registered under its id is
    // destroyed on this device only. A registered object that belongs to somebody else is left
    // standing.
    if (!view || wire::IsSceneView(view->id) || Find(view->id) != view) {
        object->Destroy();
    } else if (view->IsMine()) {
        client.SendToRoom(wire::Destroy{view->id});
        DestroyHere(view->id);
    }
}

void RoomObjects::DestroyHere(int view) {
    // Taken out before anything is destroyed, so the loop in Clear moves on. A view that is not a
    // root has no count and stands for itself alone.
    const auto root = viewCounts.extract(view);
    // Parts may have been moved out from under their root since.
    for (int id = view; id < view + (root ? root.mapped() : 1); ++id) {
        if (const Ref<NetworkView> part = Find(id)) part->object->Destroy();
        views.erase(id);
        owners.erase(id);
    }
}

void RoomObjects::Clear() {
    while (!viewCounts.empty()) DestroyHere(viewCounts.begin()->first);
    owners.clear();
    nextView = 1;
}

// Letting go at once means that whoever believes it owns a view does own it, as far as the service knows.
void RoomObjects::GiveAway(int view, int player) {
    if (!Includes(client.Room().others, player)) return;
    owners[view] = player;
    client.SendToRoom(wire::SetOwner{view, player});
}

void RoomObjects::SendStreams() {
    const double now = wire::SteadySeconds();
    if (client.Room().others.empty() || now < nextStreamTime) return;
    // Adding to the planned time keeps the pace when a frame is late: due at 10.000 and reached at
    // 10.016, the next is due at 10.125. After a long pause the second term wins, so 12.000 gives
    // 12.0625 and missed rounds are not made up.
    nextStreamTime = std::max(nextStreamTime + kStreamSeconds, now + kStreamSeconds / 2);

    wire::Streams batch;
    size_t batchBytes = 0;
    // A copy, since a listener that writes may make or destroy objects and so change the table.
    for (const auto& [id, view] : std::map(views)) {
        if (!view || !view->IsActiveAndEnabled() || !view->IsMine()) continue;
        std::optional<wire::Payload> values = WriteStream(*view);
        if (!values) continue;
        const size_t bytes = values->size() + kStreamEntryBytes;
        // With 1000 bytes waiting, an entry of 260 would make 1260, so the batch goes out first.
        // An entry above the limit by itself still goes, in a batch of its own.
        if (batchBytes > 0 && batchBytes + bytes > kStreamBatchBytes) {
            client.SendToRoom(std::exchange(batch, {}));
            batchBytes = 0;
        }
        batchBytes += bytes;
        batch.entries.push_back({id, std::move(*values)});
    }
    if (batchBytes > 0) client.SendToRoom(std::move(batch));
}

void RoomObjects::Handle(const wire::Instantiate& notice) {
    const Asset<Template> source = NetworkTemplate(notice.path);
    std::optional<std::vector<Json>> data = wire::Unpack(notice.data);
    if (!source || !data) {
        Log::Warn("Ignored a network object made from \"", notice.path, "\"");
        return;
    }
    const Ref<Object> object = Build(source, notice.position, [&](const auto& parts) { Adopt(notice, parts); });
    HandOverData(object, NetworkValues(std::move(*data)));
    // Parts without an owner are removed only now, because the object must be whole while it is
    // numbered for the ids to match. If the root is one of them, the whole object goes.
    for (int i = 0; i < Count(notice.owners); ++i) {
        if (notice.owners[i] == kNoPlayer) DestroyHere(notice.view + i);
    }
}

void RoomObjects::Handle(const wire::Destroy& notice) {
    if (owners.contains(notice.view)) DestroyHere(notice.view);
}

void RoomObjects::Handle(const wire::RequestOwnership& notice) {
    const Ref<NetworkView> view = Find(notice.view);
    if (!view || !view->IsMine()) return;
    Tell<OwnershipListener>(view->object, "OnOwnershipRequested",
                            [&](auto& listener) { listener.OnOwnershipRequested(notice.player); });
}

void RoomObjects::Handle(const wire::SetOwner& notice) {
    // A view that is unknown or already destroyed must not gain an entry, since the handler of
    // Destroy takes an entry to mean that there is something to destroy.
    if (OwnerOf(notice.view) == kNoPlayer) return;
    if (notice.player == kNoPlayer) {
        owners.erase(notice.view);
    } else {
        owners[notice.view] = notice.player;
    }
}

void RoomObjects::Handle(const wire::RemoteCall& notice) {
    const Ref<NetworkView> view = Find(notice.view);
    if (!view) return;  // It was destroyed while the call was on its way.
    const std::optional<std::vector<Json>> arguments = wire::Unpack(notice.arguments);
    if (!arguments || !view->Receive(notice.name, *arguments, {notice.sender, notice.time})) {
        Log::Warn("Dropped the remote call \"", notice.name, "\" from player ", notice.sender);
    }
}

void RoomObjects::Handle(const wire::Streams& notice) {
    for (const auto& entry : notice.entries) {
        const Ref<NetworkView> view = Find(entry.view);
        // A former owner's stream may still arrive after the view has become this player's, and
        // must not overwrite what is now decided here.
        if (!view || !view->IsActiveAndEnabled() || view->IsMine()) continue;
        if (const auto lists = wire::Unpack(entry.values)) ReadStream(*view, *lists);
    }
}

}  // namespace roam
