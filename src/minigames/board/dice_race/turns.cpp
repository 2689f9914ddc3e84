/*
 * Drives the dice race from turn to turn as a state machine on gamePhase: CHECK_GOAL, DICE,
 * CHECK_STEP, STEP and then MOVE, which the pawns carry out and close with EndMove. In solo play a
 * roll or a choice takes effect at once; in a room it goes out through LocalNetPlayer, and the
 * Apply methods hold the changes that belong to it. activePlayer is the colour on turn and
 * playerWithActiveColor its row in the lobby. The pawns fill activePawns after ShowRoll has
 * emptied it, and the choice in STEP is made from that list.
 */
#include <algorithm>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/board/dice_race/board.h"
#include "minigames/board/dice_race/click_jump_game.h"
#include "minigames/board/dice_race/click_jump_player.h"
#include "minigames/board/dice_race/dice_rules.h"
#include "minigames/board/dice_race/sounds.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/ui/widget.h"
#include "player/touch_data.h"

namespace roam {
namespace {

using Row = MinigameStartPopup::MinigamePlayer;

constexpr float kRollShown = 0.8f;    ///< Seconds that the die rolls before its face counts.
constexpr float kThinking = 0.8f;     ///< Seconds before the next step after a roll.
constexpr float kTurnTime = 10;       ///< Seconds for a room player's turn.
constexpr float kLapsedTurnTime = 5;  ///< After a lapsed turn, until the player acts again.
constexpr float kBarPerSecond = 85;   ///< Of the turn timer's bar, below kLapsedTurnTime.
constexpr int kMaxChests = 3;         ///< More than this on the board, and none is placed.

const std::vector<std::string> kSixLines = {
    ":emoji_01:", ":emoji_02:", ":emoji_04:", ":emoji_06:", ":emoji_13:", "Yay!"};

Ref<MinigameStartPopup> Lobby() { return MinigameStartPopup::Instance(); }

/// The row of the colour whose turn it is.
Row* ActiveRow(ClickJumpGame& game) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby || !HasIndex(lobby->players, game.playerWithActiveColor)) return nullptr;
    Row& row = lobby->players[game.playerWithActiveColor];
    // GetPlayerWithActiveColor keeps the old index when no row has the colour, so the row is
    // checked again here. Callers have to expect null, for example when nobody holds the colour
    // any more.
    return row.color == static_cast<int>(game.activePlayer) ? &row : nullptr;
}

}  // namespace

void ClickJumpGame::Update() {
    if (IsDuplicate()) return;
    UpdateChat();
    switch (gamePhase) {
        case phase::START: SetUp(); break;
        case phase::CHECK_GOAL: UpdateCheckGoal(); break;
        case phase::DICE: UpdateDice(); break;
        case phase::CHECK_STEP: UpdateCheckStep(); break;
        case phase::STEP: UpdateStep(); break;
        default: break;
    }
}

void ClickJumpGame::UpdateCheckGoal() {
    // In a room nobody goes on until the syncs counted reach all players: with three others, four
    // are needed. UpdateDice sets the count back to 0 for the next round.
    if (IsRoom() && sync < OtherPlayers() + 1) return;
    CheckGoal();
    pawnsChecked = 0;
    playerCanMove = false;
    // The second child is the bar that RunTurnTimer shrinks; it gets its full width back for the
    // new turn.
    if (idleTimerDisplay && idleTimerDisplay->object->ChildCount() > 1) {
        if (const auto bar = idleTimerDisplay->object->Child(1)->Find<Widget>())
            bar->SetSize({kBarWidth, bar->Size().y});
    }
    idleTimer = idle ? kLapsedTurnTime : kTurnTime;
    // CheckGoal may just have ended the race, hence the look at the phase. In a room only the
    // master places chests, and SpawnChest sends the block and type on, so that all boards agree.
    if ((IsSolo() || Rooms::IsMaster()) && chestTimer <= 0 && chestCount <= kMaxChests && gamePhase != phase::END) {
        SpawnChest();
    }
}

// Returns all objects under the pointer, since pawns and the die can overlap; the callers pick
// theirs. It is empty when nothing was pressed or the press hit the interface.
std::vector<Ref<Object>> ClickJumpGame::TappedObjects() const {
    std::vector<Ref<Object>> tapped;
    if (!Input::PointerPressed() || gin::IsPointerOverUI()) return tapped;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) tapped.push_back(hit->object);
    return tapped;
}

void ClickJumpGame::UpdateDice() {
    sync = 0;
    const Row* row = ActiveRow(*this);
    // A row below kComputer has nobody to play it, so the turn passes on instead of waiting for a
    // roll.
    if (!row || row->mode < MinigameStartPopup::kComputer) return NextPlayer();
    // While the die rolls or a popup is open, neither a tap nor the computer may start another
    // roll.
    const bool free = gamePhase != phase::END && !roll && !popupActive;
    if (activePlayer == currentPlayer && row->mode == MinigameStartPopup::kHuman && IsLocalColor(row->color) && free) {
        diceBubble->SetBool("active", true);
        if (IsRoom()) RunTurnTimer();
        const std::vector<Ref<Object>> tapped = TappedObjects();
        if (std::ranges::find(tapped, diceBubble->object) != tapped.end() && gamePhase == phase::DICE) {
            if (idleTimerDisplay) idleTimerDisplay->SetBool("active", false);
            idleTimer = kTurnTime;
            idle = false;
            RollDice();
        }
    } else if (IsSolo() && row->mode == MinigameStartPopup::kComputer && free) {
        waitTime -= Time::Delta();
        if (waitTime <= 0) RollDice();
    }
    // Reached for remote players too: their roll arrives through ApplyRoll, and its timer runs
    // down here on this device as well.
    if (!roll) return;
    rollTimer -= Time::Delta();
    if (rollTimer <= 0 && currentRoll != 0) ShowRoll(currentRoll);
}

void ClickJumpGame::ShowRoll(int face) {
    // Faces count from 1 and the sprite lists from 0, so a 6 shows entry 5.
    if (HasIndex(numbers, face - 1)) rollNumber->SetSprite(numbers[face - 1]);
    if (HasIndex(diceSides, face - 1)) dice->SetSprite(diceSides[face - 1]);
    gamePhase = phase::CHECK_STEP;
    // Has to be emptied before the pawns check themselves in CHECK_STEP, or pawns from the last
    // roll could still be chosen.
    activePawns.clear();
    waitTime = kThinking;
    roll = false;
    if (face == 6 && IsPosing() && Random::Int(0, 4) == 0) FakeChat(kSixLines, static_cast<int>(activePlayer));
}

// Waits for all pawns, then opens the choice or passes the turn on. A human goes on to STEP at
// once, while the computer first waits out waitTime, which ShowRoll set to kThinking.
void ClickJumpGame::UpdateCheckStep() {
    // At least: a leaving player's pawns are counted out while the others check themselves.
    if (pawnsChecked < spawnedPawns) return;
    waitTime -= Time::Delta();
    Row* row = ActiveRow(*this);
    if (row && playerCanMove) {
        row->missedTurns = 0;
        if (row->mode == MinigameStartPopup::kHuman || waitTime <= 0) {
            gamePhase = phase::STEP;
        }
        return;
    }
    if (waitTime > 0) return;
    AudioSystem::PlayMinigameSound(DiceRaceSound::kNoMove);
    // Counted until the row has a move again; RollDice adds the number to the modifier of the
    // row's next roll.
    if (row) ++row->missedTurns;
    NextPlayer();
    // NextPlayer has set CHECK_GOAL, which in a room waits for this sync from each device.
    if (IsRoom()) SendSync();
}

// Turns a tap, or the computer's pick, into a chosen pawn. In a room the tap is only sent with
// DoStep; the phase changes in ApplyStep, so the choice stays open until then.
void ClickJumpGame::UpdateStep() {
    if (popupActive) return;
    const Row* row = ActiveRow(*this);
    if (!row || row->mode < MinigameStartPopup::kComputer) return NextPlayer();
    if (activePlayer == currentPlayer && row->mode == MinigameStartPopup::kHuman && IsLocalColor(row->color)) {
        if (IsRoom()) RunTurnTimer();
        Ref<ClickJumpPawn> pawn;  // Of pawns over each other, the one that may move.
        for (const Ref<Object>& hit : TappedObjects()) {
            const Ref<ClickJumpPawn> candidate = hit->tag == "clickjump_pawn" ? hit->Find<ClickJumpPawn>() : nullptr;
            if (!pawn && candidate && candidate->active && candidate->Color() == static_cast<int>(activePlayer)) {
                pawn = candidate;
            }
        }
        if (!pawn || gamePhase != phase::STEP) return;
        // Leaving home costs the whole six for a single step onto the entry block; elsewhere the
        // pawn goes the full roll.
        const int steps = pawn->currentStep->stepType == ClickJumpStep::type::START ? 1 : currentRoll;
        if (IsSolo()) return ChoosePawn(*pawn, steps);
        if (idleTimerDisplay) idleTimerDisplay->SetBool("active", false);
        idle = false;
        if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoStep(pawn->pawnID, steps);
        return;
    }
    if (IsSolo() && row->mode == MinigameStartPopup::kComputer) ComputerChoice();
}

void ClickJumpGame::ChoosePawn(ClickJumpPawn& pawn, int steps) {
    AudioSystem::PlayMinigameSound(DiceRaceSound::kFirstVoice + pawn.pawnType);
    pawn.steps = steps;
    rollNumber->SetSprite(nullptr);
    gamePhase = phase::MOVE;
}

// Prefers a last hop into the lane, then leaving home, a capture and a plain move, with chance in
// between so that the computer is not fully predictable. Only pawns that passed their check are in
// activePawns, so each pick is a legal move.
void ClickJumpGame::ComputerChoice() {
    std::vector<Ref<ClickJumpPawn>> home, goal, capture, plain;
    for (const Ref<ClickJumpPawn>& pawn : activePawns) {
        if (!pawn || !pawn->currentStep) continue;
        const bool atHome = pawn->currentStep->stepType == ClickJumpStep::type::START;
        if (atHome) home.push_back(pawn);
        if (pawn->bEntersGoalArea) goal.push_back(pawn);
        // A pawn at home that would capture on the entry block stays in the home group, as it
        // needs 1 step and not the roll.
        if (pawn->knockOut && !atHome) capture.push_back(pawn);
        if (pawn->currentStep->stepType == ClickJumpStep::type::NORMAL && !pawn->knockOut) plain.push_back(pawn);
    }
    if (!goal.empty()) return ChoosePawn(*Random::Pick(goal), currentRoll);
    for (const Ref<ClickJumpPawn>& pawn : home) {
        // With nothing on the track to move, the first pawn at home goes for certain; otherwise
        // each one goes only when the draw is 0.
        if ((!capture.empty() || !plain.empty()) && Random::Int(0, 3) != 0) continue;
        return ChoosePawn(*pawn, 1);
    }
    for (const Ref<ClickJumpPawn>& pawn : capture) {
        // Without plain moves the first capture is certain, so falling past this loop with
        // captures left means that plain is not empty.
        if (plain.empty() || Random::Int(0, 2) == 1) return ChoosePawn(*pawn, currentRoll);
    }
    if (!plain.empty()) return ChoosePawn(*Random::Pick(plain), currentRoll);
    // Only pawns inside their lane can move: any of them will do.
    std::vector<Ref<ClickJumpPawn>> any;
    std::ranges::copy_if(activePawns, std::back_inserter(any),
                         [](const Ref<ClickJumpPawn>& p) { return p && p->currentStep; });
    if (!any.empty()) return ChoosePawn(*Random::Pick(any), currentRoll);
    NextPlayer();
}

// A six keeps activePlayer, so the same colour rolls again after the goal check; another roll
// passes the turn on. The roll is cleared last, because it decides between the two.
void ClickJumpGame::EndMove() {
    if (currentRoll == 6) {
        waitTime = 1;
        gamePhase = phase::CHECK_GOAL;
    } else {
        NextPlayer();
        waitTime = 1;
    }
    if (IsRoom()) SendSync();
    currentRoll = 0;
}

void ClickJumpGame::RollDice() {
    Row* row = ActiveRow(*this);
    if (!row) return;
    // Missed turns raise the modifier and sixes in a row lower it: two missed turns and no six
    // give 2, one six and no missed turn gives -1.
    DiceRoll rule{.modifier = row->missedTurns - row->rolledSix};
    for (const Ref<ClickJumpStep>& start : startPositions) {
        // An empty start block of the row's colour means that at least one of its pawns has left
        // home.
        if (start && static_cast<int>(start->stepColor) == row->color && !start->currentPawn) rule.pawnsOut = true;
    }
    for (const Ref<ClickJumpPawn>& pawn : Pawns()) {
        if (pawn->Color() == row->color && pawn->currentStep &&
            pawn->currentStep->stepType == ClickJumpStep::type::NORMAL) {
            rule.pawnOnTrack = true;
        }
    }
    const int face = rule.Draw();
    diceBubble->SetBool("active", false);
    // Sixes in a row are counted; another face starts again at 0.
    row->rolledSix = face == 6 ? row->rolledSix + 1 : 0;
    if (IsSolo()) return ApplyRoll(face);
    if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoDiceRoll(face);
    // The call to all runs here at once; without a network object the die would never roll.
    if (!roll) ApplyRoll(face);
}

// Starts the roll but does not act on the face yet: UpdateDice waits kRollShown seconds and then
// calls ShowRoll.
void ClickJumpGame::ApplyRoll(int face) {
    diceBubble->SetTrigger("roll");
    currentRoll = face;
    rollTimer = kRollShown;
    roll = true;
    AudioSystem::PlayMinigameSound(DiceRaceSound::kRoll);
}

// Applies a choice only if the pawn is in activePawns and the steps match its place. With a roll
// of 6, a pawn at home is accepted with 1 step and one on the track with 6.
void ClickJumpGame::ApplyStep(int pawnID, int steps) {
    bool chosen = false;
    for (const Ref<ClickJumpPawn>& pawn : activePawns) {
        if (!pawn || pawn->pawnID != pawnID) continue;
        // A pawn leaves home by one step, and goes the roll otherwise: what its check found it can do.
        if (steps != (pawn->currentStep->stepType == ClickJumpStep::type::START ? 1 : currentRoll)) continue;
        AudioSystem::PlayMinigameSound(DiceRaceSound::kFirstVoice + pawn->pawnType);
        pawn->steps = steps;
        chosen = true;
    }
    if (!chosen) return;  // Not a pawn that can move: the choice is still open.
    rollNumber->SetSprite(nullptr);
    gamePhase = phase::MOVE;
}

// Ends a turn without a move. NextPlayer leaves the phase at CHECK_GOAL, so DICE has to be set
// after it; the new turn then starts without the wait for syncs.
void ClickJumpGame::ApplyNextPlayer() {
    pawnsChecked = 0;
    NextPlayer();
    diceBubble->SetBool("active", false);
    idleTimer = idle ? kLapsedTurnTime : kTurnTime;
    waitTime = kThinking;
    currentRoll = 0;
    roll = false;
    gamePhase = phase::DICE;
}

void ClickJumpGame::ApplySync() {
    // The count stops one above what UpdateCheckGoal needs, so repeated syncs cannot drive it up
    // without end.
    if (sync <= OtherPlayers() + 1) ++sync;
    Log::Debug("sync", sync);
}

void ClickJumpGame::SendSync() {
    if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoSync();
}

// Counts the turn down for the player on this device and shows the bar for the last
// kLapsedTurnTime seconds. With 2 seconds left the bar is 170 wide.
void ClickJumpGame::RunTurnTimer() {
    idleTimer -= Time::Delta();
    if (!idleTimerDisplay) return;
    if (idleTimer <= kLapsedTurnTime) {
        if (idleTimerDisplay->object->ChildCount() > 1) {
            if (const auto bar = idleTimerDisplay->object->Child(1)->Find<Widget>()) {
                bar->SetSize({std::max(idleTimer, 0.0f) * kBarPerSecond, bar->Size().y});
            }
        }
        idleTimerDisplay->SetBool("active", true);
    }
    if (idleTimer > 0) return;
    idleTimerDisplay->SetBool("active", false);
    // Makes the next turn the short one, until the player rolls or picks a pawn in time.
    idle = true;
    diceBubble->SetBool("active", false);
    if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoNextPlayer();
}

// Looks for the next colour that somebody plays, wrapping from the last to 0. The final try is the
// current colour, so a lone player gets the turn again; if no colour is held, activePlayer stays.
void ClickJumpGame::NextPlayer() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    for (int tries = 1; lobby && tries <= kColors; ++tries) {
        const int color = (static_cast<int>(activePlayer) + tries) % kColors;
        const bool held = std::ranges::any_of(lobby->players, [&](const Row& row) {
            return row.color == color && row.mode >= MinigameStartPopup::kComputer;
        });
        if (!held) continue;
        activePlayer = static_cast<player>(color);
        break;
    }
    ShowActiveColor();
    rollNumber->SetSprite(nullptr);
    gamePhase = phase::CHECK_GOAL;
    // Chests are timed in turns, not in seconds.
    --chestTimer;
    GetPlayerWithActiveColor();
    if (activePlayer != currentPlayer) waitTime = 0.5f;
}

void ClickJumpGame::GetPlayerWithActiveColor() {
    if (const int row = RowOfColor(static_cast<int>(activePlayer)); row >= 0) playerWithActiveColor = row;
}

// Counts the scores afresh from the goal blocks, so calling it again adds nothing twice. A row
// with kPawnsHome pawns there ends the race; otherwise the next roll begins.
void ClickJumpGame::CheckGoal() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby) return;
    for (Row& row : lobby->players) {
        if (row.mode > 0) row.score = 0;
    }
    for (const Ref<ClickJumpStep>& goal : goalSteps) {
        if (!goal || !goal->currentPawn) continue;
        for (Row& row : lobby->players) {
            if (row.mode > 0 && row.color == static_cast<int>(goal->stepColor)) ++row.score;
        }
    }
    if (std::ranges::any_of(lobby->players, [](const Row& row) { return row.mode > 0 && row.score >= kPawnsHome; })) {
        return CallResults();
    }
    gamePhase = phase::DICE;
    waitTime = 0.5f;
}

void ClickJumpGame::CallResults() {
    // The phase is set before the results open, so a second call ends here and they are shown and
    // logged once.
    if (gamePhase == phase::END) return;
    const Ref<MinigameStartPopup> lobby = Lobby();
    gamePhase = phase::END;
    if (diceBubble) diceBubble->SetBool("active", false);
    if (lobby) {
        if (const int row = RowOfColor(static_cast<int>(currentPlayer)); row >= 0) {
            currentPlayerScore = lobby->players[row].score;
        }
        lobby->Results();
    }
    if (const Ref<BackendHub> hub = BackendHub::Instance())
        hub->Analytics_LogMinigameScore("click_and_jump", currentPlayerScore);
}

// Puts a chest on a random free block of the track and winds chestTimer up again. With no free
// block nothing changes, the timer included, so the next goal check tries again.
void ClickJumpGame::SpawnChest() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(normalSteps.size()); ++i) {
        if (normalSteps[i] && normalSteps[i]->IsFree()) free.push_back(i);
    }
    if (free.empty()) return;
    AudioSystem::PlayMinigameSound(DiceRaceSound::kChestPlaced);
    const int number = Random::Pick(free);
    const Ref<ClickJumpStep> step = normalSteps[number];
    const Ref<Object> made = Instantiate(chest, {.parent = step->object, .position = step->object->Position()});
    step->chest = made->Find<ClickJumpChest>();
    const int type = Random::Int(0, 2);
    step->normalChest = type == 1;
    if (const Ref<Animator> animator = made->Find<Animator>()) animator->SetBool("normal", step->normalChest);
    if (IsRoom()) {
        if (const Ref<ClickJumpPlayer> sender = LocalNetPlayer()) sender->DoSpawnChest(number, type);
    }
    chestTimer = Random::Int(20, 30);
    ++chestCount;
}

}  // namespace roam
