// The lane race's side of the minigame frame.

#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/rooms/rooms.h"

namespace roam {

// A single round makes its level and spawns here. Otherwise the seats are filled, up to the
// shorter of the view ID list and the player count, and the level is left to MasterStart.
void CrossRoadGame::SeatsReady(MinigameStartPopup& lobby) {
    popupActive = false;
    if (lobby.bSinglePlayer) {
        lobby.players[0].bSelf = true;
        lobby.players[0].mode = MinigameStartPopup::kHuman;
        GenerateLevel();
        SpawnSingle();
    } else {
        lobby.SetRandomCharacters();
        std::vector<Ref<prefixchatreceiver>> bubbles;
        for (int seat = 0; seat < Count(lobby.playerIDs) && seat < lobby.playerCount; ++seat) {
            lobby.FillSeat(seat);
            const Ref<CrossRoadPlayer> runner = Rooms::Find<CrossRoadPlayer>(lobby.playerIDs[seat]);
            // A seat whose runner is not found, or has no receiver, keeps the lobby's own entry or
            // null, so the new list stays in seat order with one entry for each filled seat.
            bubbles.push_back(runner && runner->chatReceiver
                                  ? runner->chatReceiver
                                  : (HasIndex(lobby.chatReceiver, seat) ? lobby.chatReceiver[seat] : nullptr));
        }
        lobby.chatReceiver = bubbles;
        SetProgressBar();
    }
    gameState = state::COUNTDOWN;
    PlayCountDownSound();
}

// Start positions and level are made first because DoStart is handed both; without a runner of its
// own this device passes nothing on.
void CrossRoadGame::MasterStart(MinigameStartPopup& lobby) {
    lobby.DrawStartPositions(playerIDs);
    GenerateLevelMulti();
    const Ref<Object> own = OwnPlayer();
    if (const Ref<CrossRoadPlayer> runner = own ? own->Find<CrossRoadPlayer>() : nullptr) {
        runner->DoStart(playerIDs, lobby.startPositions, levelGenMulti, coinGen, tileAnimShift);
    }
}

void CrossRoadGame::SetPaused(bool paused) { popupActive = paused; }

bool CrossRoadGame::Resumed(const MinigameExitPopup&) {
    // A swipe begun before the pause does not carry on after it.
    if (const Ref<CrossRoadPlayer> runner = player ? player->Find<CrossRoadPlayer>() : nullptr) {
        runner->swipeStartPos = runner->swipeEndPos = {};
    }
    return true;
}

}  // namespace roam
