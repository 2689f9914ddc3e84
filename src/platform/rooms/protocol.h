#pragma once

#include <climits>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/vector.h"
#include "platform/rooms/room_types.h"
#include "platform/storage/json.h"

/// What the game and the room service say to each other. A message travels as one MessagePack array: its place in
/// `Request` or `Notice`, then its fields. `Fields` names each field once, with its range, for both writing and
/// reading.
namespace roam::wire {

constexpr int kVersion = 2;  ///< Goes up with every change to this file.
/// The oldest client that the service still takes. One of version 1 knows no `FindRoom`, and so finds no room by its
/// code, since lobbies no longer list the rooms that their makers named.
constexpr int kOldestVersion = 1;

constexpr size_t kMaxMessageBytes = 64 * 1024;
constexpr size_t kMaxArgumentBytes = 60 * 1024;
constexpr size_t kMaxDataBytes = 8 * 1024;  ///< Of one object's instantiation data, or one view's stream.
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxPathBytes = 200;
constexpr int kMaxProperties = 8;
constexpr int kMaxListingsPerMessage = 50;
constexpr int kMaxStreamsPerMessage = 256;
constexpr int kMaxPlayers = 16;
constexpr int kMaxViewsPerObject = 128;

/// The n-th view that a player makes has the id `player * kViewsPerPlayer + n`. A scene's own views have ids below 0.
constexpr int kViewsPerPlayer = 100000;
constexpr int kLastPlayer = INT_MAX / kViewsPerPlayer - 1;
constexpr bool IsSceneView(int view) { return view < 0; }

/// The game's own values, packed. The service passes them on unread.
using Payload = std::string;
Payload Pack(const std::vector<Json>& values);
/// Safe on any bytes. Nothing when a number in them is not finite or a text is not UTF-8.
std::optional<std::vector<Json>> Unpack(const Payload& payload);

void Fields(auto& f, RoomOptions& options) {
    f.Int(options.maxPlayers, 1, kMaxPlayers);
    f.Bool(options.visible);
    f.Bool(options.open);
    f.Bool(options.cleanUpOnLeave);
    f.Properties(options.properties);
}

void Fields(auto& f, RoomListing& listing) {
    f.Name(listing.name);
    f.Properties(listing.properties);
    f.Bool(listing.removed);
}

// From the client

struct Hello {
    int version = kVersion;
    std::string region{};  ///< Empty for the service's home region.
};
void Fields(auto& f, Hello& m) {
    f.Int(m.version, kOldestVersion, kVersion);
    f.Name(m.region);
}

struct Ping {
    double clientTime = 0;
};
void Fields(auto& f, Ping& m) { f.Real(m.clientTime); }

struct JoinLobby {
    std::string lobby;
};
void Fields(auto& f, JoinLobby& m) { f.Name(m.lobby); }

struct LeaveLobby {};
void Fields(auto&, LeaveLobby&) {}

struct EnterRoom {
    enum class Mode { Create, Join, JoinOrCreate };
    Mode mode = Mode::Create;
    std::string name{};  ///< Empty: any room of the lobby with a free place, or a new one that the service names.
    std::string lobby{};
    RoomOptions options{};
};
void Fields(auto& f, EnterRoom& m) {
    f.Enum(m.mode, EnterRoom::Mode::JoinOrCreate);
    f.Name(m.name);
    f.Name(m.lobby);
    Fields(f, m.options);
}

struct LeaveRoom {};
void Fields(auto&, LeaveRoom&) {}

/// Asks the lobby for one room by its name: a lobby lists no room that its maker named to anybody who has not named
/// it, so that a room's code is known only to those who were told it. The answer is a `RoomList` of that one room,
/// `removed` when the lobby has no such room to join; later changes to it follow, as to a whole list.
struct FindRoom {
    std::string name;
};
void Fields(auto& f, FindRoom& m) { f.Name(m.name); }

// Both ways: a client asks, and the service tells the room once it has agreed

struct SetAccess {
    enum class Flag { Visible, Open };
    Flag flag = Flag::Visible;
    bool on = true;
};
void Fields(auto& f, SetAccess& m) {
    f.Enum(m.flag, SetAccess::Flag::Open);
    f.Bool(m.on);
}

struct SetMaster {
    int player = kNoPlayer;
};
void Fields(auto& f, SetMaster& m) { f.Player(m.player); }

struct Instantiate {
    int view = 0;  ///< Of the object's root. The views below it follow in order.
    std::string path{};
    Vec3 position{};
    Payload data{};
    std::vector<int> owners{};  ///< One per view; `kNoPlayer` for a part that has been destroyed since.
};
void Fields(auto& f, Instantiate& m) {
    f.Int(m.view, kViewsPerPlayer + 1, (kLastPlayer + 1) * kViewsPerPlayer - 1);
    f.Text(m.path, kMaxPathBytes);
    f.Position(m.position);
    f.Bytes(m.data, kMaxDataBytes);
    f.List(m.owners, 1, kMaxViewsPerObject, [](auto& item, int& owner) { item.Player(owner); });
}

/// A root takes all the views of its object with it.
struct Destroy {
    int view = 0;
};
void Fields(auto& f, Destroy& m) { f.View(m.view); }

struct RequestOwnership {
    int view = 0;
    int player = kNoPlayer;  ///< Who asks. The service fills it in.
};
void Fields(auto& f, RequestOwnership& m) {
    f.View(m.view);
    f.Player(m.player);
}

struct SetOwner {
    int view = 0;
    int player = kNoPlayer;  ///< `kNoPlayer` returns a scene's view to whoever is master.
};
void Fields(auto& f, SetOwner& m) {
    f.View(m.view);
    f.Player(m.player);
}

struct RemoteCall {
    enum class Target { Others, Master, Player };
    int view = 0;
    std::string name{};
    Payload arguments{};
    Target target = Target::Others;
    int receiver = kNoPlayer;  ///< For `Target::Player`.
    int sender = kNoPlayer;    ///< The service stamps the sender and the time.
    double time = 0;
};
void Fields(auto& f, RemoteCall& m) {
    f.View(m.view);
    f.Name(m.name);
    f.Bytes(m.arguments, kMaxArgumentBytes);
    f.Enum(m.target, RemoteCall::Target::Player);
    f.Player(m.receiver);
    f.Player(m.sender);
    f.Real(m.time);
}

/// The only message that may be lost: the next one replaces it.
struct Streams {
    struct Entry {
        int view = 0;
        Payload values{};
    };
    std::vector<Entry> entries;
};
void Fields(auto& f, Streams& m) {
    f.List(m.entries, 1, kMaxStreamsPerMessage, [](auto& item, Streams::Entry& entry) {
        item.View(entry.view);
        item.Bytes(entry.values, kMaxDataBytes);
    });
}

// From the service

struct Welcome {
    std::string region;
    double time = 0;
};
void Fields(auto& f, Welcome& m) {
    f.Name(m.region);
    f.Real(m.time);
}

struct Pong {
    double clientTime = 0;
    double time = 0;
};
void Fields(auto& f, Pong& m) {
    f.Real(m.clientTime);
    f.Real(m.time);
}

struct RoomListStart {};
void Fields(auto&, RoomListStart&) {}

/// Between `RoomListStart` and `LobbyJoined`, a piece of the whole list; after that, a change.
struct RoomList {
    std::vector<RoomListing> rooms;
};
void Fields(auto& f, RoomList& m) {
    f.List(m.rooms, 1, kMaxListingsPerMessage, [](auto& item, RoomListing& room) { Fields(item, room); });
}

struct LobbyJoined {};
void Fields(auto&, LobbyJoined&) {}

struct RoomJoined {
    std::string name;
    RoomOptions options{};
    int self = kNoPlayer;
    int master = kNoPlayer;
    std::vector<int> others{};
};
void Fields(auto& f, RoomJoined& m) {
    f.Name(m.name);
    Fields(f, m.options);
    f.Int(m.self, 1, kLastPlayer);
    f.Int(m.master, 1, kLastPlayer);
    f.List(m.others, 0, kMaxPlayers - 1, [](auto& item, int& player) { item.Int(player, 1, kLastPlayer); });
}

struct JoinFailed {
    JoinFailure reason = JoinFailure::NoSuchRoom;
};
void Fields(auto& f, JoinFailed& m) { f.Enum(m.reason, JoinFailure::Closed); }

struct RoomLeft {};
void Fields(auto&, RoomLeft&) {}

struct PlayerJoined {
    int player = kNoPlayer;
};
void Fields(auto& f, PlayerJoined& m) { f.Int(m.player, 1, kLastPlayer); }

struct PlayerLeft {
    int player = kNoPlayer;
};
void Fields(auto& f, PlayerLeft& m) { f.Int(m.player, 1, kLastPlayer); }

using Request = std::variant<Hello, Ping, JoinLobby, LeaveLobby, EnterRoom, LeaveRoom, SetAccess, SetMaster,
                             Instantiate, Destroy, RequestOwnership, SetOwner, RemoteCall, Streams, FindRoom>;
using Notice = std::variant<Welcome, Pong, RoomListStart, RoomList, LobbyJoined, RoomJoined, JoinFailed, RoomLeft,
                            PlayerJoined, PlayerLeft, SetAccess, SetMaster, Instantiate, Destroy, RequestOwnership,
                            SetOwner, RemoteCall, Streams>;

/// Nothing when a field is out of its range.
std::optional<std::string> EncodeRequest(Request message);
std::optional<std::string> EncodeNotice(Notice message);

/// Safe on any bytes. Nothing unless they are exactly one message with every field in its range.
std::optional<Request> DecodeRequest(std::string_view bytes);
std::optional<Notice> DecodeNotice(std::string_view bytes);

/// The views of a client's `Streams`, read straight from the bytes that `EncodeRequest` gave, leaving the values
/// unread. False for any other request and for bytes that `DecodeRequest` refuses; bytes in a form that `EncodeRequest`
/// never writes may be refused as well, and are then to be decoded whole. Safe on any bytes.
bool ReadStreamViews(std::string_view request, std::vector<int>& views);

/// The notice that passes on a client's `Streams` as they came: from the bytes of `EncodeRequest`, those that
/// `EncodeNotice` gives, without encoding the entries again. Nothing when they are not a request's streams in that
/// form. It checks nothing else, so the bytes must have decoded.
std::optional<std::string> StreamsNotice(std::string_view request);

}  // namespace roam::wire
