#pragma once

namespace roam {

/// How a minigame is played. Everything above Single is played in a room.
enum class eNetworkMinigameType { Unknown, Single, Multi, InviteHost, InviteJoin };

}  // namespace roam
