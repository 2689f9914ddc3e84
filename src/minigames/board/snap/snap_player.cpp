// The least that the minigame frame calls of this game; the game itself is still to come.

#include "minigames/board/snap/snap_player.h"
#include "minigames/framework/start_call.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(SnapPlayer);

void SnapPlayer::Describe(Type<SnapPlayer>& type) { type.RemoteCall("SnapStart", &SnapPlayer::SnapStart).ByMaster(); }

void SnapPlayer::Wake() { view = object->Find<NetworkView>(); }

void SnapPlayer::DoStart() { SendStartCall(view, "SnapStart"); }

void SnapPlayer::SnapStart(const CallInfo& info) { RunStartCall(info); }

}  // namespace roam
