/*
 * Carries a room's race decisions between devices as remote calls. A Do method sends a call under
 * a string name, and the method that Describe registers under that name runs on the receiving
 * devices. Each receiver checks the sender, and the values where there are some, against the
 * present state of the race and the lobby before it passes them to ClickJumpGame. A device
 * therefore applies its own roll or step on the same path as everyone else's, while the master
 * drops its own chest and coin calls.
 */
#include "minigames/board/dice_race/click_jump_player.h"

#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ClickJumpPlayer);

void ClickJumpPlayer::Describe(Type<ClickJumpPlayer>& type) {
    // These names must match the strings passed to Call below. The ranges here are fixed; limits
    // that depend on the scene or the turn, such as the number of steps, are tested in the
    // receivers.
    type.RemoteCall("ClickJumpStart", &ClickJumpPlayer::ClickJumpStart).ByMaster().Int(0, 3).Views(4);
    type.RemoteCall("ClickJumpDiceRoll", &ClickJumpPlayer::ClickJumpDiceRoll).ByOwner().Int(1, 6);
    type.RemoteCall("ClickJumpStep", &ClickJumpPlayer::ClickJumpStep).ByOwner().Int(0, 15).Int(1, 6);
    type.RemoteCall("ClickJumpNextPlayer", &ClickJumpPlayer::ClickJumpNextPlayer).ByOwner();
    type.RemoteCall("ClickJumpSync", &ClickJumpPlayer::ClickJumpSync).ByOwner();
    type.RemoteCall("ClickJumpSpawnChest", &ClickJumpPlayer::ClickJumpSpawnChest).ByMaster().Int(0, 999).Int(0, 1);
    type.RemoteCall("ClickJumpSpawnCoin", &ClickJumpPlayer::ClickJumpSpawnCoin)
        .ByMaster()
        .Position(1000)
        .Ints(9, 0, 999);
}

Ref<NetworkView> ClickJumpPlayer::View() const { return object->Find<NetworkView>(); }

void ClickJumpPlayer::DoStart(int _randomStart, const std::vector<int>& _playerIDs) {
    // On a device that does not own this object the method does nothing, so calling it there sends
    // no second start.
    if (View()->IsMine()) View()->Call(To::All, "ClickJumpStart", _randomStart, _playerIDs);
}

void ClickJumpPlayer::DoDiceRoll(int _rollNumber) {
    if (View()->IsMine()) View()->Call(To::All, "ClickJumpDiceRoll", _rollNumber);
}

void ClickJumpPlayer::DoStep(int _pawnID, int _steps) { View()->Call(To::All, "ClickJumpStep", _pawnID, _steps); }

void ClickJumpPlayer::DoNextPlayer() { View()->Call(To::All, "ClickJumpNextPlayer"); }

void ClickJumpPlayer::DoSync() {
    if (View()->IsMine()) View()->Call(To::All, "ClickJumpSync");
}

void ClickJumpPlayer::DoSpawnChest(int _step, int _type) { View()->Call(To::All, "ClickJumpSpawnChest", _step, _type); }

void ClickJumpPlayer::DoSpawnCoin(Vec3 _startStep, const std::vector<int>& _targetStep) {
    View()->Call(To::All, "ClickJumpSpawnCoin", _startStep, _targetStep);
}

bool ClickJumpPlayer::FromOwner(const CallInfo& info) const { return info.sender == View()->Owner(); }

// Three things must agree: the sender owns this object, the active table row carries this object's
// view id, and that row's colour is the active colour. A row index that no longer matches the
// active colour thus refuses the call too.
bool ClickJumpPlayer::FromActivePlayer(const CallInfo& info) const {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!game || !lobby || !FromOwner(info) || !HasIndex(lobby->players, game->playerWithActiveColor)) return false;
    const MinigameStartPopup::MinigamePlayer& row = lobby->players[game->playerWithActiveColor];
    return row.viewID == View()->Id() && row.color == static_cast<int>(game->activePlayer);
}

void ClickJumpPlayer::ClickJumpStart(int randomStart, const std::vector<int>& playerIDs, const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    // A start counts only in TITLE, so one that arrives during a race changes nothing.
    if (!game || !lobby || info.sender != Rooms::Master() || game->gamePhase != ClickJumpGame::phase::TITLE) return;
    // An id of 0 marks an empty seat. With ids {5, 0, 7, 0} two are seated, so randomStart may be
    // 0 or 1; with no one seated every start is refused.
    const long long seated = std::ranges::count_if(playerIDs, [](int id) { return id != 0; });
    if (playerIDs.size() != lobby->players.size() || randomStart < 0 || randomStart >= seated) {
        return Log::Warn("A dice race start with ", playerIDs.size(), " seats was not taken");
    }
    game->StartMultiplayer(randomStart, playerIDs);
}

void ClickJumpPlayer::ClickJumpDiceRoll(int face, const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (game && face >= 1 && face <= 6 && FromActivePlayer(info)) game->ApplyRoll(face);
}

void ClickJumpPlayer::ClickJumpStep(int pawnID, int steps, const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (!game || game->gamePhase != ClickJumpGame::phase::STEP || !FromActivePlayer(info)) return;
    // With a current roll of 4, steps of 1 or 4 pass and 3 is dropped.
    if (!HasIndex(game->startPositions, pawnID) || (steps != 1 && steps != game->currentRoll)) return;
    game->ApplyStep(pawnID, steps);
}

void ClickJumpPlayer::ClickJumpNextPlayer(const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (game && FromActivePlayer(info)) game->ApplyNextPlayer();
}

void ClickJumpPlayer::ClickJumpSync(const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    // Players report here whether or not it is their turn, so only ownership is tested.
    if (game && FromOwner(info)) game->ApplySync();
}

void ClickJumpPlayer::ClickJumpSpawnChest(int step, int type, const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    // The master's call also reaches the master itself and stops here, because SpawnChestMulti
    // rebuilds what another device decided.
    if (!game || Rooms::IsMaster() || info.sender != Rooms::Master()) return;
    if (HasIndex(game->normalSteps, step) && (type == 0 || type == 1)) game->SpawnChestMulti(step, type);
}

void ClickJumpPlayer::ClickJumpSpawnCoin(Vec3 startStep, const std::vector<int>& targetSteps, const CallInfo& info) {
    const Ref<ClickJumpGame> game = ClickJumpGame::Instance();
    if (!game || Rooms::IsMaster() || info.sender != Rooms::Master()) return;
    // One index outside normalSteps drops the whole call, so no partial set of coins appears; an
    // empty list passes.
    if (std::ranges::all_of(targetSteps, [&](int step) { return HasIndex(game->normalSteps, step); })) {
        game->SpawnCoins(startStep, targetSteps);
    }
}

}  // namespace roam
