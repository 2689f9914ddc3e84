/*
 * Runs a match as a state machine stepped by Update: a chip is spawned for one seat, that seat's
 * turn sends it to a column, the board is checked for lines, and the turn passes or the round or
 * game ends. Pointer input, the computer and a queued room move all come down to giving
 * spawnedChip a column. Land then enters the chip in the chips grid, which the line check, the
 * full check and the computer's search read. The states share the single timer waitTime, so
 * whoever enters a timed state must set it first or accept what is left of it.
 */
#include "minigames/board/match4/match4_game.h"
#include "minigames/framework/minigame_finish.h"

#include <algorithm>

#include "avatar/customization_matrix.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "minigames/board/board_game.h"
#include "minigames/board/match4/chip.h"
#include "minigames/board/match4/match4_parts.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "player/touch_data.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr char kGame[] = "match4";
constexpr float kLandedWait = 0.5f;
constexpr float kSecondSpawnWait = 1;
// The computer's turn moves on to the line check by this time alone, not by the landing. Its chip
// must have been entered by Land before the time is up, or FindMatch looks at a board without it.
constexpr float kComputerWait = 2;
constexpr float kRoundEndWait = 2.5f;
constexpr float kGameEndWait = 1.5f;
constexpr int kMostMargin = 130;  ///< The computer's later moves take columns this much below the best, less one.
constexpr int kPickSound = 1;
constexpr int kLineSound = 5;
constexpr const char* kFailedStep = "DANCE: FAILED STEP 1";
constexpr const char* kCheer = "cheer";

Ref<MinigameStartPopup> Lobby() { return MinigameStartPopup::Instance(); }

// Without a lobby entry the seat number stands in for the character, so the two sides still get
// different chip types, 0 and 1.
int Character(int seat) {
    const Ref<MinigameStartPopup> lobby = Lobby();
    return lobby && HasIndex(lobby->players, seat) ? lobby->players[seat].character : seat;
}

void SetActive(const Ref<Match4ScoreBoard>& board, bool on) {
    if (const Ref<Animator> animator = board ? board->object->Find<Animator>() : nullptr) {
        animator->SetBool("active", on);
    }
}

}  // namespace

ROAM_COMPONENT(Match4Game);

void Match4Game::Describe(Type<Match4Game>& type) {
    type.Field("columns", &Match4Game::columns).Required();
    type.Field("rows", &Match4Game::rows);
    type.Field("chipPrefab", &Match4Game::chipPrefab).Required();
    type.Field("scooterBox", &Match4Game::scooterBox).Required();
    type.Field("scooter", &Match4Game::scooter).Required();
    type.Field("playerOneBoard", &Match4Game::playerOneBoard);
    type.Field("playerTwoBoard", &Match4Game::playerTwoBoard);
    type.Field("end_text", &Match4Game::end_text);
    type.Field("info", &Match4Game::info);
    type.Field("playerChatButtons", &Match4Game::playerChatButtons);
    type.Field("dragSpeed", &Match4Game::dragSpeed);
    type.Field("gameState", &Match4Game::gameState).InspectOnly();
    type.Field("waitTime", &Match4Game::waitTime).InspectOnly();
    type.Field("gameStart", &Match4Game::gameStart).InspectOnly();
    type.Field("isMulti", &Match4Game::isMulti).InspectOnly();
    type.Field("ownSeat", &Match4Game::ownSeat).InspectOnly();
    type.Field("popupActive", &Match4Game::popupActive).InspectOnly();
    type.Field("aiTurn", &Match4Game::aiTurn).InspectOnly();
    type.Field("matchedType", &Match4Game::matchedType).InspectOnly();
    type.Field("spawnedChip", &Match4Game::spawnedChip).InspectOnly();
    type.Method("InGameExitPopup", &Match4Game::InGameExitPopup);
}

void Match4Game::Wake() {
    Singleton::Wake();
    // A duplicate leaves before it touches the columns or the music, and Update turns it away in
    // the same way.
    if (IsDuplicate()) return;
    popupActive = true;
    gameStart = false;
    // The board's height is fixed by its art; a scene says how many columns it has.
    rows = match4::kRows;
    cols = static_cast<int>(columns.size());
    // The index in `columns` is the number of a column everywhere: the first index of chips, the
    // index of aiColumnScore and the value sent in a room move. An empty entry is skipped but
    // keeps its place, so the numbers after it don't shift.
    for (int index = 0; index < cols; ++index) {
        if (const Ref<Column> column = columns[index] ? columns[index]->Find<Column>() : nullptr) {
            column->posInBoard = index;
        }
    }
    chips.assign(cols, std::vector<Ref<Chip>>(rows));
    gameState = state::START;
    aiColumnScore.assign(cols, match4::kFullColumn);
    aiTurn = 0;
    AudioSystem::PlayMusic(Music::MATCH4);
}

bool Match4Game::IsSolo() const { return !isMulti; }

int Match4Game::LocalScore() const { return board::Score(OwnSeat()); }

void Match4Game::Begin() {
    if (isMulti && HasIndex(playerChatButtons, OwnSeat()) && playerChatButtons[OwnSeat()]) {
        playerChatButtons[OwnSeat()]->SetActive(true);
    }
    if (playerOneBoard) playerOneBoard->ShowColour(Character(0));
    if (playerTwoBoard) playerTwoBoard->ShowColour(Character(1));
    if (info) info->SetActive(true);
    gameState = state::SPAWN_PLAYER_ONE;
}

// Each frame runs one state. An open popup holds back spawning and local turns, while the line
// check and the end timers go on running.
void Match4Game::Update() {
    if (IsDuplicate()) return;
    const float delta = Time::Delta();
    switch (gameState) {
        case state::START:
            if (gameStart) Begin();
            break;
        case state::SPAWN_PLAYER_ONE:
            if (popupActive) break;
            SpawnChip(Character(0));
            if (scooter) scooter->object->Find<Animator>()->SetTrigger("spawn_left");
            gameState = state::DROP_PLAYER_ONE;
            break;
        case state::DROP_PLAYER_ONE: DropTurn(0); break;
        case state::SPAWN_PLAYER_TWO:
            if (popupActive) break;
            // The countdown comes after the popup check, so it stands still during a pause.
            // CheckMatched sets it to one second after player one's move; after a round it has
            // already run out and the chip comes at once.
            waitTime -= delta;
            if (waitTime > 0) break;
            SpawnChip(Character(1));
            if (scooter) scooter->object->Find<Animator>()->SetTrigger("spawn_right");
            gameState = state::DROP_PLAYER_TWO;
            break;
        case state::DROP_PLAYER_TWO: DropTurn(1); break;
        case state::MATCH_PLAYER_ONE:
        case state::MATCH_PLAYER_TWO:
            waitTime -= delta;
            if (waitTime > 0) break;
            // FindMatch goes first, so a last chip that both fills the board and makes a line
            // still scores. A full board without a line is cleared with no point given, and the
            // turn passes as usual.
            FindMatch();
            CheckFull();
            break;
        case state::END_ROUND:
            waitTime -= delta;
            if (waitTime > 0) break;
            aiTurn = 0;
            ResetBoard();
            // The loser of the round begins the next one. QueueMove makes the same choice for
            // END_ROUND, so the two must change together.
            gameState = winner == roundWinner::PLAYER_ONE ? state::SPAWN_PLAYER_TWO : state::SPAWN_PLAYER_ONE;
            break;
        case state::END_GAME:
            SetActive(playerOneBoard, false);
            SetActive(playerTwoBoard, false);
            waitTime -= delta;
            // EndGame moves the state on to RESULTS, which keeps it from running again on the next
            // frame.
            if (waitTime <= 0) EndGame();
            break;
        case state::RESULTS: break;
    }
}

void Match4Game::DropTurn(int seat) {
    SetActive(playerOneBoard, seat == 0);
    SetActive(playerTwoBoard, seat == 1);
    // A move of the other device waits here for the chip of its turn, whether or not this device is paused.
    if (pendingMove && pendingSeat == seat) {
        const int column = *pendingMove;
        // The slot is emptied before the move is tried. A move into a full column is dropped, the
        // turn stays open and another move can be queued.
        pendingMove.reset();
        if (CanTake(column)) OpponentMove(column);
        return;
    }
    if (popupActive) return;
    if (isMulti) {
        if (seat != OwnSeat()) return;
        if (Input::PointerPressed()) return PickUp(seat == 0);
        return Release();
    }
    if (seat == 0) {
        if (Input::PointerPressed()) return PickUp(true);
        return Release();
    }
    // The computer waits for the scooter as a player does: InPos sets drag when the chip is
    // delivered.
    if (!spawnedChip || !spawnedChip->drag) return;
    waitTime -= Time::Delta();
    if (waitTime > 0) return;
    // The order matters: the scores are worked out from the copied board, and the choice from the
    // scores.
    aiMakeSearchBoard();
    aiCheckSteps();
    aiDropChip();
    scooterWaiting = false;
    gameState = state::MATCH_PLAYER_TWO;
    waitTime = kComputerWait;
}

void Match4Game::PickUp(bool sound) {
    if (gin::IsPointerOverUI()) return;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        const Ref<Chip> chip = hit->object->Find<Chip>();
        // Passes over chips not yet delivered, chips already dropping, and chips that OpponentMove
        // or aiDropChip has sent off, which carry isAi.
        if (!chip || !chip->drag || chip->drop || chip->isAi) continue;
        pickedChip = chip;
        chip->pickedUp = true;
        if (sound) AudioSystem::PlayMinigameSound(kPickSound);
        return;
    }
}

void Match4Game::Release() {
    if (!Input::PointerReleased() || !pickedChip) return;
    // A chip let go with no column under it keeps drag, so it can be picked up again and the turn
    // goes on.
    pickedChip->pickedUp = false;
    // Let go over a column, the chip is on its way and can no longer be taken.
    if (pickedChip->column) pickedChip->drag = false;
    // Only the column number is sent. This device's own chip is already on its way, and QueueMove
    // ignores moves of its own seat.
    if (isMulti && pickedChip->column) {
        const Ref<Column> column = pickedChip->column->Find<Column>();
        const Ref<Object> own = OwnPlayer();
        if (const Ref<Match4Player> player = own ? own->Find<Match4Player>() : nullptr; player && column) {
            player->DoMove(column->posInBoard);
        }
    }
    pickedChip = nullptr;
}

void Match4Game::SpawnChip(int _color) {
    // A chip that was never played (the computer found no room) gives way to the new one.
    if (spawnedChip && !spawnedChip->drop) spawnedChip->object->Destroy();
    const Ref<Object> made =
        scooterBox ? Instantiate(chipPrefab, {.parent = scooterBox, .position = scooterBox->Position()}) : nullptr;
    const Ref<Chip> chip = made ? made->Find<Chip>() : nullptr;
    spawnedChip = chip;
    if (!chip) return;
    chip->type = _color;
    chip->SetColor();
    chip->chipHolder = scooterBox;
    chip->isAi = false;
    chip->dragSpeed = dragSpeed;
    // InPos delivers whatever chip the scooter holds. Without this link drag would stay false, and
    // neither a local player nor the computer could play the chip.
    if (scooter) scooter->chip = chip;
}

// Looking at the top cell is enough, because Land fills a column from the bottom without gaps. A
// number off the board gives false.
bool Match4Game::CanTake(int column) const {
    return HasIndex(chips, column) && !chips[column].empty() && !chips[column].back();
}

bool Match4Game::Land(Chip& chip, int column, int& row) {
    if (!HasIndex(chips, column)) return false;
    // Row 0 is the bottom, so the first empty entry is the lowest free cell: with rows 0 and 1
    // taken, the chip gets row 2. When the column is full or unknown, `row` and the turn are left
    // as they were.
    const auto free = std::ranges::find(chips[column], nullptr);
    if (free == chips[column].end()) return false;
    *free = Ref<Chip>(&chip);
    row = static_cast<int>(free - chips[column].begin());
    // Only a turn still in its drop state is moved on here. The computer's turn is already in
    // MATCH_PLAYER_TWO when its chip lands, and its timer must not be disturbed.
    if (gameState == state::DROP_PLAYER_ONE) {
        gameState = state::MATCH_PLAYER_ONE;
        waitTime = kLandedWait;
    } else if (gameState == state::DROP_PLAYER_TWO) {
        gameState = state::MATCH_PLAYER_TWO;
    }
    return true;
}

// Cells without a chip keep the empty value from EmptyBoard. The others hold the chip's type, the
// same number that Character gives for a seat.
match4::Board Match4Game::Colours() const {
    match4::Board board = match4::EmptyBoard(cols, rows);
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (chips[c][r]) board[c][r] = chips[c][r]->type;
        }
    }
    return board;
}

void Match4Game::FindMatch() {
    // The rules return marks in the same [column][row] layout as chips. They are copied to the
    // chips as inMatch, the only thing CheckMatched goes by.
    const std::vector<std::vector<bool>> marked = match4::LineCells(Colours());
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (chips[c][r] && marked[c][r]) chips[c][r]->inMatch = true;
        }
    }
    CheckMatched();
}

void Match4Game::CheckMatched() {
    bool any = false;
    for (int c = 0; c < cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            const Ref<Chip>& chip = chips[c][r];
            if (!chip || !chip->inMatch) continue;
            // The check follows each move, so the marked chips are of one colour and it doesn't
            // matter which of them is written last.
            matchedType = chip->type;
            if (const Ref<Animator> animator = chip->object->Find<Animator>()) animator->SetTrigger("match");
            any = true;
        }
    }
    // With a line, AddScore chooses the next state. Without one the turn passes, and only player
    // two's spawn gets a wait, since SPAWN_PLAYER_ONE doesn't look at the timer.
    if (any) {
        AddScore();
        AudioSystem::PlayMinigameSound(kLineSound);
    } else if (gameState == state::MATCH_PLAYER_ONE) {
        gameState = state::SPAWN_PLAYER_TWO;
        waitTime = kSecondSpawnWait;
    } else {
        gameState = state::SPAWN_PLAYER_ONE;
    }
}

void Match4Game::AddScore() {
    const Ref<MinigameStartPopup> lobby = Lobby();
    if (!lobby || lobby->players.size() < 2) return;
    // The winner is found by the colour of the line, not by whose turn it was. With characters 2
    // and 5 in the lobby, a line of type 5 gives the round to seat 1.
    const int seat = lobby->players[0].character == matchedType ? 0 : 1;
    const int score = ++lobby->players[seat].score;
    if (const Ref<Match4ScoreBoard> board = seat == 0 ? playerOneBoard : playerTwoBoard) board->SetScoreDisplay(score);
    winner = seat == 0 ? roundWinner::PLAYER_ONE : roundWinner::PLAYER_TWO;
    // The score is already raised here, so a player with two rounds reaches three and ends the
    // game. SetCharacterAnimsAndRewards reads the same scores and has to come after that.
    if (score >= kWinningRounds) {
        gameState = state::END_GAME;
        waitTime = kGameEndWait;
        SetCharacterAnimsAndRewards();
    } else {
        gameState = state::END_ROUND;
        waitTime = kRoundEndWait;
    }
}

void Match4Game::CheckFull() {
    for (const auto& column : chips) {
        if (std::ranges::find(column, nullptr) != column.end()) return;
    }
    ResetBoard();
}

void Match4Game::ResetBoard() {
    for (auto& column : chips) {
        for (Ref<Chip>& chip : column) {
            if (!chip) continue;
            if (const Ref<Animator> animator = chip->object->Find<Animator>()) {
                animator->SetTrigger("kill");
            } else {
                chip->Kill();
            }
            // The cell is freed at once, while the chip may still be playing its "kill" animation.
            // The grid is therefore empty for the next move without waiting for the chips to go.
            chip = nullptr;
        }
    }
}

void Match4Game::QueueMove(int seat, int column) {
    // Only the player whose turn is now, or comes next while this device still checks the last chip, may move.
    int expected = -1;
    // Example: while this device is still in MATCH_PLAYER_ONE, a move of seat 1 is kept until
    // DROP_PLAYER_TWO. That holds even if player one has just made a line, because the loser
    // begins the next round. Before the start and after the end no seat is expected, and moves are
    // dropped.
    switch (gameState) {
        case state::SPAWN_PLAYER_ONE:
        case state::DROP_PLAYER_ONE:
        case state::MATCH_PLAYER_TWO: expected = 0; break;
        case state::SPAWN_PLAYER_TWO:
        case state::DROP_PLAYER_TWO:
        case state::MATCH_PLAYER_ONE: expected = 1; break;
        case state::END_ROUND: expected = winner == roundWinner::PLAYER_ONE ? 1 : 0; break;
        default: break;
    }
    // There is one slot, so a second move that comes before the first is used is dropped. Whether
    // the column has room is decided later, in DropTurn, when the board is up to date.
    if (seat != expected || seat == OwnSeat() || pendingMove || column < 0 || column >= cols) return;
    pendingMove = column;
    pendingSeat = seat;
}

void Match4Game::OpponentMove(int column) {
    if (!spawnedChip || !HasIndex(columns, column)) return;
    // isAi keeps PickUp from taking the chip. Unlike the computer's turn, this doesn't wait for
    // drag, so the move can follow right after the spawn.
    spawnedChip->isAi = true;
    spawnedChip->pickedUp = false;
    spawnedChip->column = columns[column];
}

void Match4Game::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    popupActive = true;
}

void Match4Game::SetCharacterAnimsAndRewards() {
    // Fixes the result at the moment of the win. EndGame then keeps this localWon instead of
    // comparing the scores again.
    rewardsSet = true;
    const int own = board::Score(OwnSeat());
    const int other = board::Score(1 - OwnSeat());
    localWon = own > other;
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    if (const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance()) {
        looks->SetEmotion(localWon ? CustomizationMatrix::Emotion::SMILE : CustomizationMatrix::Emotion::CRY);
    }
    if (!rooms) return;
    const Ref<PlayerControlMain> mine =
        rooms->localMinigameCharacter ? rooms->localMinigameCharacter->Find<PlayerControlMain>() : nullptr;
    if (mine) mine->PlaySpecialAnim(localWon ? kCheer : kFailedStep, true);
    if (!isMulti) return;
    // The other avatars in the room get the opposite animation: they cheer when the local player
    // lost.
    for (const Ref<PlayerControlMain>& avatar : Scenes::FindAll<PlayerControlMain>()) {
        if (avatar != mine) avatar->PlaySpecialAnim(localWon ? kFailedStep : kCheer, true);
    }
}

void Match4Game::EndGame() {
    ResetBoard();
    pendingMove.reset();
    gameState = state::RESULTS;
    const int own = board::Score(OwnSeat());
    // Reached without a decided game only through EndWithoutOthers. The scores so far then count,
    // so 2 to 1 is a win and 1 to 1 is not.
    if (!rewardsSet) localWon = own > board::Score(1 - OwnSeat());
    if (!localWon && end_text) end_text->SetText(Terms::Get("REWARD_LOSE"));
    // A game that everybody else left ends without a reward.
    board::FinishPair(kGame, own, isMulti, localWon, rewardsSet);
}

void Match4Game::aiMakeSearchBoard() { aiSearchBoard = Colours(); }

// The colours must be those SpawnChip gave the chips, so both come from Character: seat 1 is the
// computer and seat 0 the player.
void Match4Game::aiCheckSteps() { aiColumnScore = match4::ColumnScores(aiSearchBoard, Character(1), Character(0)); }

void Match4Game::aiDropChip() {
    const int margin = Random::Int(0, kMostMargin);
    const std::vector<int> picked = match4::Candidates(aiColumnScore, aiTurn, margin);
    // Counts the computer's moves of the round, which Candidates uses to turn from strict to
    // looser play. END_ROUND sets it back to 0.
    ++aiTurn;
    if (picked.empty() || !spawnedChip) return;
    const int column = picked[Random::Int(0, static_cast<int>(picked.size()))];
    // On a full board all scores are equal at kFullColumn and every column becomes a candidate, so
    // room is checked once more before the chip is sent.
    if (!CanTake(column)) return;
    spawnedChip->column = columns[column];
    spawnedChip->isAi = true;
    waitTime = kComputerWait;
}

}  // namespace roam
