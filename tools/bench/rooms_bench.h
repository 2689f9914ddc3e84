#pragma once

#include <vector>

#include "server/rooms/room_server.h"

namespace roam::bench {

/// As many two-player rooms as one room service can hold.
inline constexpr int kMostRooms = server::RoomServerOptions::kMostConnections / 2;

/// Adds the benchmark of the room service's relay, once for each number of rooms.
void RegisterRoomRelay(const std::vector<int>& roomCounts);

}  // namespace roam::bench
