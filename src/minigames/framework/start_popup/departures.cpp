// Players who leave a room game, and the end of a room game that everybody else has left.

#include "items/room_manager.h"
#include "minigames/framework/lobby_player_display.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/player_color_select.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/rooms/rooms.h"
#include "sharedplay/net_system.h"

namespace roam {

// Starts from all known ids and strikes out those whose player object still exists; what remains
// has left. With ids {11, 12, 13} and objects for 11 and 13, `gone` is {12}.
void MinigameStartPopup::DetectDisconnectedPlayer() {
    // Destroyed objects have to go first, because the loop below calls into each entry.
    std::erase_if(playerObjects, [](const Ref<Object>& player) { return !player; });
    std::vector<int> gone = playerIDs;
    for (const Ref<Object>& player : playerObjects) {
        if (const Ref<PlayerColorSelect> select = player->Find<PlayerColorSelect>()) std::erase(gone, select->ViewID());
    }

    const Ref<PlayerColorSelect> own = Rooms::Find<PlayerColorSelect>(OwnViewID());
    for (const int id : gone) {
        disconnectedPlayerID = id;
        Log::Debug("disconnectedPlayerID: ", id);
        if (own) own->DoPlayerDisconnected(id);
        if (!bStart) SetPlayerDisplays();
        // The lowered count ends the check in `RunRoom` that led here. If no id is missing yet,
        // the count stays and the search repeats on the next frame.
        currentPlayerCount = OtherPlayers() + 1;
    }
}

// Turns a room game whose other players have all left into a solo one. `leftRoom` and
// `bSinglePlayer` keep `RunRoom` from coming here again.
void MinigameStartPopup::CloseMulti() {
    Log::Debug("close multi");
    LeaveGameRoom();
    if (const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance()) {
        room->bSinglePlayer = true;
        room->SpawnSingleCharacter();
    }
    // Once the results are up there is no play left to interrupt, so neither the game nor the
    // player is told.
    if (!bResults) {
        if (const Ref<Minigame> game = Minigame::InScene()) game->OthersLeft();
        disconnectPopup->SetActive(true);
        if (fader) fader->SetBool("active", true);
    }
    leftRoom = true;
    bSinglePlayer = true;
}

void MinigameStartPopup::DisconnectToEnd() {
    if (const Ref<Minigame> game = Minigame::InScene()) game->EndWithoutOthers();
    disconnectPopup->SetActive(false);
}

// The connection is already gone, so unlike `CloseMulti` this leaves no room and spawns nothing.
// Setting `bSinglePlayer` stops `Update` before its connection check, so this runs once.
void MinigameStartPopup::Disconnected() {
    if (NetworkRoomManager::Instance()) NetworkRoomManager::Instance()->bSinglePlayer = true;
    if (fader) fader->SetBool("active", true);
    leftRoom = true;
    bSinglePlayer = true;
}

}  // namespace roam
