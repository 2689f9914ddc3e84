#pragma once

#include "core/singleton.h"

namespace roam {

/// The manager of a scene that can be played in.
class NetworkRoomManager : public Singleton<NetworkRoomManager> {
public:
    bool bSinglePlayer = true;
    bool isDollhouse = false;
};

}  // namespace roam
