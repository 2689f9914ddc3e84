/*
 * Records the shared room's state and the settings of the next minigame; nothing here acts on
 * them.
 */
#include "core/shared_room.h"

#include <utility>

#include "platform/log.h"
#include "platform/scene/values.h"

namespace roam {

void SharedRoom::SetMultiState(MultiStates state, float d) {
    // Setting the same state again logs nothing, but still restarts the delay.
    if (std::exchange(multiState, state) != state) Log::Debug("Multi state set: ", EnumName(state));
    delay = d;
}

void SharedRoom::SetMultiConnection(MultiConnection connection) {
    multiConnection = connection;
    Log::Debug("Multi connection set: ", EnumName(connection));
}

bool SharedRoom::IsEnteringRoom() const {
    // The steps around these do not count: REGIONCHANGE and PREPARESETMULTI both give false.
    return multiState == MultiStates::MAINCREATE || multiState == MultiStates::CREATE ||
           multiState == MultiStates::CREATING || multiState == MultiStates::JOIN || multiState == MultiStates::JOINING;
}

void SharedRoom::InitMinigame(eNetworkMinigameType type, const std::string& sOverrideRoomName) {
    next_type = type;
    next_roomName = sOverrideRoomName;
}

void SharedRoom::SpecifyRoom(const std::string& name, float delayBeforeAllowPublicJoin, NamedRoomRole role) {
    specifiedRoomName = name;
    // An empty name clears the whole request, whatever role and delay came with it.
    specifiedRoomRole = name.empty() ? NamedRoomRole::Either : role;
    freeJoinTimer = name.empty() ? 0 : delayBeforeAllowPublicJoin;
}

}  // namespace roam
