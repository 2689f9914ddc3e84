#pragma once

#include <map>
#include <string>

namespace roam {

/// Players are numbered from 1 in the order they entered their room; a number is never given out twice.
constexpr int kNoPlayer = 0;

/// Who runs a remote call.
enum class To { All, Others, Master };

/// Where the client stands with the room service.
enum class RoomState { Disconnected, Connecting, Ready, InLobby, Joining, InRoom, Leaving };

/// Why a room could not be created or joined.
enum class JoinFailure { NoSuchRoom, NameTaken, Full, Closed };

/// Why the connection ended.
enum class DisconnectCause { Requested, Unreachable, TimedOut, ClosedByServer };

/// What a room shows of itself in the lobby: at most 8 entries of 64 bytes a text.
using RoomProperties = std::map<std::string, std::string>;

/// How a new room behaves.
struct RoomOptions {
    int maxPlayers = 2;
    bool visible = true;         ///< Listed in its lobby, and found by matching.
    bool open = true;            ///< Lets players in.
    bool cleanUpOnLeave = true;  ///< A leaver's objects are destroyed; otherwise they pass to the master.
    RoomProperties properties{};
};

/// One entry of a lobby's room list, or of a change to it.
struct RoomListing {
    std::string name;
    RoomProperties properties{};
    bool removed = false;  ///< The room was hidden or has ended.
};

/// Words for logs and analytics.
const char* ToText(JoinFailure failure);
const char* ToText(DisconnectCause cause);

}  // namespace roam
