#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace roam {

class NetworkView;
struct CallInfo;

// The master's call that starts a room game on every device. Each game's network part sends it from its own object and
// hands what arrives to `AcceptStartCall`.

/// Sends the call to all, the sender included, from the local player's own object only.
void SendStartCall(Ref<NetworkView> view, std::string_view name);
/// Whether the call came from the master, or from this device outside a room. The start is logged, or the refusal.
bool AcceptStartCall(const CallInfo& info);
/// Accepts the call and runs the lobby's start.
void RunStartCall(const CallInfo& info);

}  // namespace roam
