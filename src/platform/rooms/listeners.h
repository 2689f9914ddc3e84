#pragma once

#include <tuple>
#include <utility>
#include <vector>

#include "platform/rooms/room_types.h"
#include "platform/scene/values.h"

namespace roam {

class NetworkView;

/// Values that travel in order: one component's stream, or an object's instantiation data. They may be of any type that
/// a remote call takes.
class NetworkValues {
public:
    template <class... Values>
    static NetworkValues Of(const Values&... values) {
        NetworkValues list;
        list.Write(values...);
        return list;
    }

    /// From a `std::tie` of values, so that one list can serve the writer and `ReadAll`.
    template <class... Values>
    static NetworkValues OfAll(std::tuple<Values&...> values) {
        return std::apply([](const auto&... value) { return Of(value...); }, values);
    }

    NetworkValues() = default;
    explicit NetworkValues(std::vector<Json> items) : items(std::move(items)) {}

    template <class... Values>
    void Write(const Values&... values) {
        (items.push_back(ToJson(values)), ...);
    }

    /// Takes the next values. False, with none of them written, when they are too few or of other types.
    template <class... Values>
    [[nodiscard]] bool Read(Values&... values) {
        if (items.size() - next < sizeof...(Values)) return false;
        std::tuple<Values...> read;
        size_t index = next;
        if (!std::apply([&](auto&... value) { return (FromJson(items[index++], value) && ...); }, read)) return false;
        std::tie(values...) = std::move(read);
        next = index;
        return true;
    }

    /// The same for a `std::tie` of values, which must be all that are left.
    template <class... Values>
    [[nodiscard]] bool ReadAll(std::tuple<Values&...> values) {
        return items.size() - next == sizeof...(Values) &&
               std::apply([&](auto&... value) { return Read(value...); }, values);
    }

    bool IsEmpty() const { return items.empty(); }
    const std::vector<Json>& Items() const { return items; }

private:
    std::vector<Json> items;
    size_t next = 0;
};

/// For a component that has said `Rooms::Listen(this)`. Events come before a frame's updates, never inside a request.
class RoomListener {
public:
    /// The service is ready for a lobby or a room: after connecting, and again after leaving a room.
    virtual void OnConnected() {}
    /// Also after `Rooms::Disconnect` and after a failed attempt. The room's objects have ended by then.
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnLobbyJoined() {}
    /// The whole list right after OnLobbyJoined, in the same frame; from then on only changes.
    virtual void OnRoomListChanged(const std::vector<RoomListing>& /*rooms*/) {}
    /// The objects that stand in the room are made after this.
    virtual void OnRoomJoined() {}
    /// Creating or joining was refused. A client that was in a lobby is in it again.
    virtual void OnJoinFailed(JoinFailure /*reason*/) {}
    virtual void OnRoomLeft() {}
    virtual void OnPlayerJoined(int /*player*/) {}
    /// Comes after the change of master and the fate of the leaver's objects.
    virtual void OnPlayerLeft(int /*player*/) {}
    virtual void OnMasterChanged(int /*master*/) {}

protected:
    ~RoomListener() = default;
};

/// For a component beside a NetworkView: its owner's copy writes eight times a second, and the others read.
class StreamListener {
public:
    /// Writing nothing sends nothing.
    virtual void WriteStream(NetworkValues& stream) = 0;
    virtual void ReadStream(NetworkValues& stream) = 0;

protected:
    ~StreamListener() = default;
};

/// For a component on the root of a network template.
class InstantiationListener {
public:
    /// On every device, the maker's too, between Wake and Start.
    virtual void OnInstantiated(NetworkValues& data) = 0;

protected:
    ~InstantiationListener() = default;
};

/// For a component beside a NetworkView.
class OwnershipListener {
public:
    /// On the owner's device. Call the view's `TransferOwnership(player)`, or do nothing to keep it.
    virtual void OnOwnershipRequested(int player) = 0;

protected:
    ~OwnershipListener() = default;
};

}  // namespace roam
