/*
 * Runs tic-tac-toe as a state machine stepped once a frame: a turn counts down its clock and waits
 * for a touch, the computer or a call from the room, and `Place` puts the mark down and picks the
 * next state. A won or full board waits on `timer`, is cleared and passes to the next round, or to
 * the end once a row has three points. In a room each device plays its own move at once and then
 * sends it, and `QueueMove` applies it on the other. The master's device alone decides time-outs,
 * which `QueueTimeOut` takes on the other.
 */
#include "minigames/board/tictactoe/tictactoe_game.h"

#include <string>

#include "app/loading_screen.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/board/board_game.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_seat.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "player/player_controller.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr char kGame[] = "tictactoe";
// A mark in the grid is its player's number, and that player's row in the lobby is one less:
// player two is row 1. The rules compare the grid with the same two numbers, so both files must
// keep them equal.
constexpr int kPlayerOne = 1;
constexpr int kPlayerTwo = 2;
constexpr float kRoundEndWait = 2;
constexpr float kDrawWait = 1;
constexpr float kRoomTurnWait = 0.1f;
constexpr float kComputerAfterPlayer = 0.5f;
constexpr float kComputerThinksLeast = 1;
constexpr float kComputerThinksMost = 3;
constexpr float kSecondStarterWait = 2;  ///< Before player two opens a round.
constexpr float kEndWait = 1;
constexpr float kColumnAngle = 90;
// The square root of two. From the first to the third cell a diagonal covers two steps across and
// two down, so it is that much longer than a row or column.
constexpr float kDiagonal = 1.41421356f;
constexpr char kTimeOutText[] = "Time Out!";
constexpr int kComputerStrays = 20;  ///< Moves in a hundred where the computer takes any free cell.

// The scene's minigame sounds.
constexpr int kOSound = 0;
constexpr int kXSound = 1;
constexpr int kTimeOutSound = 2;
constexpr int kLineSound = 3;
constexpr int kWonSound = 4;
constexpr int kLostSound = 5;

Ref<MinigameStartPopup> Lobby() { return MinigameStartPopup::Instance(); }

// Points are kept on the lobby's player rows, not in the game. Without a lobby or such a row the
// point is dropped.
void AddPoint(int row) {
    if (const Ref<MinigameStartPopup> lobby = Lobby(); lobby && HasIndex(lobby->players, row)) {
        ++lobby->players[row].score;
    }
}

void SetBool(const Ref<Animator>& animator, const char* name, bool on) {
    if (animator) animator->SetBool(name, on);
}

void Trigger(const Ref<Animator>& animator, const char* name) {
    if (animator) animator->SetTrigger(name);
}

std::string LabelText(const Ref<Label>& label) { return label ? label->Text() : ""; }

/// The loading cover still hides the board, or some of it.
bool Covered() {
    const Ref<loadingscreen> loading = loadingscreen::Instance();
    return loading && !loading->IsLoadingScreenDisappeared();
}

}  // namespace

ROAM_COMPONENT(TicTacToeGame);
ROAM_COMPONENT(TicTacToePlayer);

// References not marked `Required` may be left empty in the scene, as the code checks them before
// each use. `redLine` is passed to `Instantiate` without such a check.
void TicTacToeGame::Describe(Type<TicTacToeGame>& type) {
    type.Field("marks", &TicTacToeGame::marks).Required();
    type.Field("playerOneBar", &TicTacToeGame::playerOneBar);
    type.Field("playerTwoBar", &TicTacToeGame::playerTwoBar);
    type.Field("barWidth", &TicTacToeGame::barWidth);
    type.Field("playerOneScoreDisplay", &TicTacToeGame::playerOneScoreDisplay);
    type.Field("playerTwoScoreDisplay", &TicTacToeGame::playerTwoScoreDisplay);
    type.Field("playerOneName", &TicTacToeGame::playerOneName);
    type.Field("playerTwoName", &TicTacToeGame::playerTwoName);
    type.Field("redLine", &TicTacToeGame::redLine).Required();
    type.Field("centerText", &TicTacToeGame::centerText);
    type.Field("uiPlayerOne", &TicTacToeGame::uiPlayerOne);
    type.Field("uiPlayerTwo", &TicTacToeGame::uiPlayerTwo);
    type.Field("handX", &TicTacToeGame::handX);
    type.Field("handO", &TicTacToeGame::handO);
    type.Field("info", &TicTacToeGame::info);
    type.Field("playerChatButtons", &TicTacToeGame::playerChatButtons);
    type.Field("currentState", &TicTacToeGame::currentState).InspectOnly();
    type.Field("grid", &TicTacToeGame::grid).InspectOnly();
    type.Field("timer", &TicTacToeGame::timer).InspectOnly();
    type.Field("playerOneTimer", &TicTacToeGame::playerOneTimer).InspectOnly();
    type.Field("playerTwoTimer", &TicTacToeGame::playerTwoTimer).InspectOnly();
    type.Field("lastStep", &TicTacToeGame::lastStep).InspectOnly();
    type.Field("popupActive", &TicTacToeGame::popupActive).InspectOnly();
    type.Field("isMulti", &TicTacToeGame::isMulti).InspectOnly();
    type.Field("ownRow", &TicTacToeGame::ownRow).InspectOnly();
    type.Field("pendingMove", &TicTacToeGame::pendingMove).InspectOnly();
    type.Method("InGameExitPopup", &TicTacToeGame::InGameExitPopup);
}

// A duplicate stops before it touches the grid or the music, and `Update` skips it as well.
void TicTacToeGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    grid.fill(tictactoe::kEmpty);
    AudioSystem::PlayMusic(Music::TICTACTOE);
}

int TicTacToeGame::OwnRow() const { return ownRow; }

// Gives 0 whenever no turn runs: before the start, while a round closes and after the end. Callers
// use that to refuse moves and time-outs that fit no turn.
int TicTacToeGame::PlayerOfTurn() const {
    if (currentState == gameState::PLAYER_ONE) return kPlayerOne;
    if (currentState == gameState::PLAYER_TWO) return kPlayerTwo;
    return 0;
}

// Whether this device may end a turn on time. With one judge, two slightly different clocks can't
// each call their own time-out; the other device only shows the bars.
bool TicTacToeGame::Decides() const { return !isMulti || ownRow == 0; }

void TicTacToeGame::Update() {
    if (IsDuplicate()) return;
    // The clocks wait for the board to come out from under the loading cover.
    const bool paused = (popupActive && !isMulti) || Covered();
    if (timer > 0 && !paused) timer -= Time::Delta();
    // The other device's move that came while this one still closed the round.
    if (pendingMove && PlayerOfTurn() == 2 - OwnRow()) {
        const int pos = *pendingMove;
        pendingMove.reset();
        if (grid[pos] == tictactoe::kEmpty) OpponentMove(pos);
    }
    switch (currentState) {
        // Lasts until `SeatsReady` sets the first turn. Both clocks are held full, so waiting in
        // the lobby costs no one time.
        case gameState::START:
            playerOneTimer = playerTwoTimer = kMoveTime;
            if (info) info->SetActive(false);
            break;
        case gameState::PLAYER_ONE: PlayerOne(paused); break;
        case gameState::PLAYER_TWO: PlayerTwo(paused); break;
        case gameState::ROUND_END: RoundEnd(); break;
        case gameState::RESET: Draw(); break;
        case gameState::CHECK_WIN:
        case gameState::END: break;
    }
}

void TicTacToeGame::PlayerOne(bool paused) {
    if (!paused) {
        playerOneTimer -= Time::Delta();
        ShowBar(playerOneBar, playerOneTimer);
        playerTwoTimer = kMoveTime;
        SetBool(uiPlayerOne, "active", true);
        SetBool(uiPlayerTwo, "active", false);
    }
    // From here on only player one's own device acts, as the master is player one. The other
    // device has updated the bars and now waits for a call.
    if (!Decides()) return;
    // The clock is judged before the touch, so a press in the frame where time runs out no longer
    // counts. It is also judged before `popupActive`, so in a room an open popup doesn't stop a
    // time-out.
    if (playerOneTimer <= 0) {
        currentState = gameState::PLAYER_TWO;
        if (isMulti) {
            playerOneTimer = kMoveTime;
            SendTimeOut();
            return;
        }
        // Alone, the clock plays her X for her where it can, says so, and the computer answers as after any move.
        return MoveForWaitingPlayer();
    }
    if (popupActive) return;
    const int pos = TouchedCell();
    if (pos < 0) return;
    if (const Ref<PlayerControlMain> own = PlayerControlMain::Local()) own->Activity(object->Position());
    // `Place` runs here before the move is sent, so the player sees the mark without waiting for
    // the network. When alone, the random one to three seconds become the time the computer seems
    // to think.
    Place(kPlayerOne, pos, isMulti ? kRoomTurnWait : Random::Real(kComputerThinksLeast, kComputerThinksMost));
    if (isMulti) Send(pos);
}

// `Place` sets the next state itself, whatever the caller set before. If this mark wins, the state
// is ROUND_END and the centre label already holds the winner's text, which "Time Out!" would
// overwrite.
void TicTacToeGame::MoveForWaitingPlayer() {
    const std::vector<int> empty = tictactoe::EmptyCells(grid);
    if (empty.empty()) return;
    AudioSystem::PlayMinigameSound(kTimeOutSound);
    Place(kPlayerOne, Random::Pick(empty), Random::Real(kComputerThinksLeast, kComputerThinksMost));
    // A move that closes the round keeps the round's words.
    if (currentState == gameState::PLAYER_TWO || currentState == gameState::RESET) ShowCentre(kTimeOutText);
}

void TicTacToeGame::PlayerTwo(bool paused) {
    if (!paused) {
        playerTwoTimer -= Time::Delta();
        ShowBar(playerTwoBar, playerTwoTimer);
        playerOneTimer = kMoveTime;
        SetBool(uiPlayerOne, "active", false);
        SetBool(uiPlayerTwo, "active", true);
    }
    // Alone, player two's clock is only for show: the computer moves when `timer` runs out, and
    // `playerTwoTimer` reaching zero ends nothing.
    if (!isMulti) return AiStep();
    // The master never moves for player two but watches the clock. It passes the turn back here
    // itself, since `QueueTimeOut` ignores the call on the master's device.
    if (Decides()) {
        if (playerTwoTimer <= 0) {
            currentState = gameState::PLAYER_ONE;
            playerTwoTimer = kMoveTime;
            SendTimeOut();
        }
        return;
    }
    if (popupActive) return;
    const int pos = TouchedCell();
    if (pos < 0) return;
    if (const Ref<PlayerControlMain> own = PlayerControlMain::Local()) own->Activity(object->Position());
    Place(kPlayerTwo, pos, kRoomTurnWait);
    Send(pos);
}

// Gives -1 for no press, a press on the UI, or one that hits no free cell. Since taken cells are
// left out here, both turn methods can pass the result straight to `Place`.
int TicTacToeGame::TouchedCell() const {
    if (!Input::PointerPressed() || gin::IsPointerOverUI()) return -1;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        for (int pos = 0; pos < tictactoe::kCells && pos < Count(marks); ++pos) {
            if (marks[pos] && hit->object == marks[pos]->object && grid[pos] == tictactoe::kEmpty) return pos;
        }
    }
    return -1;
}

// The one way a mark gets on the board, for touches, the computer, time-outs and the room. A cell
// outside the grid or already taken changes nothing. `nextDelay` is used only if the round goes
// on; a closing round sets its own wait.
bool TicTacToeGame::Place(int player, int pos, float nextDelay) {
    if (!tictactoe::IsCell(pos) || grid[pos] != tictactoe::kEmpty) return false;
    const Ref<Animator> mark = HasIndex(marks, pos) ? marks[pos] : nullptr;
    SetBool(mark, "x", player == kPlayerOne);
    Trigger(mark, "appear");
    AudioSystem::PlayMinigameSound(player == kPlayerOne ? kXSound : kOSound);
    // The mark must be in the grid before the checks below, which read only the grid.
    grid[pos] = player;
    const int row = player - 1;
    // A win is tested before a full board, so a ninth mark that completes a line scores a point
    // and isn't a draw.
    if (CheckWin(player, false)) {
        currentState = gameState::ROUND_END;
        AudioSystem::PlayMinigameSound(kLineSound);
        AddPoint(row);
        Trigger(handX, player == kPlayerOne ? "win" : "clap");
        Trigger(handO, player == kPlayerOne ? "clap" : "win");
        // Shown as the board clears, when the round closes.
        if (centerText)
            centerText->SetText(LabelText(player == kPlayerOne ? playerOneName : playerTwoName) + " wins the round!");
        timer = kRoundEndWait;
    } else if (CheckFull()) {
        currentState = gameState::RESET;
        timer = kDrawWait;
    } else {
        currentState = player == kPlayerOne ? gameState::PLAYER_TWO : gameState::PLAYER_ONE;
        timer = nextDelay;
    }
    lastStep = player;
    if (player == kPlayerOne) {
        playerOneTimer = kMoveTime;
        ShowBar(playerOneBar, playerOneTimer);
    } else {
        playerTwoTimer = kMoveTime;
        ShowBar(playerTwoBar, playerTwoTimer);
    }
    return true;
}

// Runs every frame of player two's turn when alone, but acts only once `timer` has run out. That
// wait comes from `Place` after her move, or from `NextRound` when the computer opens.
void TicTacToeGame::AiStep() {
    // The delay may end exactly at 0 with even frames.
    if (timer > 0 || currentState != gameState::PLAYER_TWO) return;
    const std::vector<int> empty = tictactoe::EmptyCells(grid);
    if (empty.empty()) return;
    int choice = tictactoe::ComputerCell(grid, Random::Pick(empty));
    // A stray pick replaces the computed cell even when that would win or block, which leaves the
    // player a chance.
    if (Random::Int(0, 100) < kComputerStrays) choice = Random::Pick(empty);
    Place(kPlayerTwo, choice, kComputerAfterPlayer);
    // `Place` has just refilled the clock to ten seconds, so this shows a full bar, 10 / 10 = 1.
    if (const Ref<Image> bar = playerTwoBar ? playerTwoBar->Find<Image>() : nullptr) {
        bar->SetFillAmount(playerTwoTimer / kMoveTime);
    }
}

// With `test` set it only answers. Otherwise it also removes any earlier line and lays a new one
// from the line's first cell; if that cell has no mark in the scene, the win still counts but
// nothing is drawn.
bool TicTacToeGame::CheckWin(int player, bool test) {
    const std::optional<tictactoe::Line> line = tictactoe::FindLine(grid, player);
    if (!line || test) return line.has_value();
    const Ref<Animator> first = HasIndex(marks, line->first) ? marks[line->first] : nullptr;
    if (fadingLine) fadingLine->Destroy();
    if (redLineSpawned) redLineSpawned->Destroy();
    if (!first) return true;
    redLineSpawned =
        Instantiate(redLine, {.parent = object, .position = first->object->Position(), .angle = line->angle});
    // A diagonal runs through the same three cells over a longer way.
    if (redLineSpawned && line->angle != 0 && line->angle != kColumnAngle) {
        redLineSpawned->SetLocalScale({kDiagonal, 1, 1});
    }
    return true;
}

bool TicTacToeGame::CheckFull() const { return tictactoe::IsFull(grid); }

void TicTacToeGame::Reset() {
    for (int pos = 0; pos < tictactoe::kCells; ++pos) {
        if (grid[pos] == tictactoe::kEmpty) continue;
        if (HasIndex(marks, pos)) Trigger(marks[pos], "reset");
        grid[pos] = tictactoe::kEmpty;
    }
    if (redLineSpawned) {
        // The line isn't destroyed at once, so that its fading can be seen. `fadingLine` holds it
        // until the next winning line is drawn or cleared, which then destroys it.
        Trigger(redLineSpawned->Find<Animator>(), "disappear");
        if (fadingLine) fadingLine->Destroy();
        fadingLine = redLineSpawned;
        redLineSpawned = nullptr;
    }
}

// Called every frame until `timer` runs out, so nothing before that check may be a one-time step.
// The scores, cleared board and winner's text then appear together, and the final score is tested
// before a new round can open.
void TicTacToeGame::RoundEnd() {
    SetBool(uiPlayerOne, "active", false);
    SetBool(uiPlayerTwo, "active", false);
    if (timer > 0) return;
    if (playerOneScoreDisplay) playerOneScoreDisplay->SetText(std::to_string(board::Score(0)));
    if (playerTwoScoreDisplay) playerTwoScoreDisplay->SetText(std::to_string(board::Score(1)));
    Reset();
    if (centerText) Trigger(centerText->object->Find<Animator>(), "go");
    if (board::Score(0) >= kWinningPoints || board::Score(1) >= kWinningPoints) return EndGame(true);
    NextRound();
}

void TicTacToeGame::Draw() {
    SetBool(uiPlayerOne, "active", false);
    SetBool(uiPlayerTwo, "active", false);
    if (timer > 0) return;
    Reset();
    ShowCentre("Draw!");
    NextRound();
}

// Whoever did not make the last move opens. If X wins with her third mark, `lastStep` is 1 and
// player two begins, after two seconds when that is the computer.
void TicTacToeGame::NextRound() {
    if (lastStep == kPlayerOne) {
        currentState = gameState::PLAYER_TWO;
        timer = kSecondStarterWait;
    } else {
        currentState = gameState::PLAYER_ONE;
    }
}

// The first caller ends the game; a later call, such as everyone else leaving after the last
// round, finds END and does nothing. Winning depends only on the own points: with 2 of 3 `won` is
// false, whoever left.
void TicTacToeGame::EndGame(bool paid) {
    if (currentState == gameState::END) return;
    const int own = board::Score(OwnRow());
    const bool won = own >= kWinningPoints;
    AudioSystem::PlayMinigameSound(won ? kWonSound : kLostSound);
    currentState = gameState::END;
    timer = kEndWait;
    pendingMove.reset();
    board::FinishPair(kGame, own, isMulti, won, paid);
}

void TicTacToeGame::EndWithoutOthers() { EndGame(false); }

void TicTacToeGame::OpponentMove(int pos) {
    // The master is player one, so the other device's mover is player two there.
    Place(ownRow == 0 ? kPlayerTwo : kPlayerOne, pos, kRoomTurnWait);
}

// Passes the turn by swapping the two turn states, so it may be called only while one of them
// runs, which `QueueTimeOut` checks. Grid and `lastStep` stay as they are.
void TicTacToeGame::TimeOut() {
    ShowCentre(kTimeOutText);
    AudioSystem::PlayMinigameSound(kTimeOutSound);
    currentState = currentState == gameState::PLAYER_ONE ? gameState::PLAYER_TWO : gameState::PLAYER_ONE;
}

// The row test also drops this device's own moves, should a call to all come back, since `Place`
// has already run for them.
void TicTacToeGame::QueueMove(int row, int pos) {
    const int player = row + 1;
    // Only the other device's player moves here, and only into the grid.
    if (!isMulti || row != 1 - OwnRow() || !tictactoe::IsCell(pos)) return;
    if (PlayerOfTurn() == player) {
        if (grid[pos] == tictactoe::kEmpty) OpponentMove(pos);
        return;
    }
    // Example: player one wins on the master, and the other device clears its board first. Player
    // two opens there while the master is still in ROUND_END; `lastStep` is 1, so the starter is 2
    // and the cell is kept. Only the first such move is held, and one from the player who doesn't
    // open is dropped.
    const bool closing = currentState == gameState::ROUND_END || currentState == gameState::RESET;
    const int starter = lastStep == kPlayerOne ? kPlayerTwo : kPlayerOne;
    if (closing && starter == player && !pendingMove) pendingMove = pos;
}

void TicTacToeGame::QueueTimeOut(int row) {
    // The master is player one, and decides the clocks of both.
    if (!isMulti || ownRow == 0 || row != 0 || PlayerOfTurn() == 0) return;
    TimeOut();
}

// The popup blocks touches on the board until `SetPaused(false)` comes.
void TicTacToeGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    popupActive = true;
}

// At the default 43.5 a full clock of ten seconds is 435 wide. A clock may fall below zero within
// its last frame, so it is held at 0 to avoid a negative width.
void TicTacToeGame::ShowBar(const Ref<Object>& bar, float clock) const {
    if (const Ref<Widget> widget = bar ? bar->Find<Widget>() : nullptr)
        widget->SetWidth(std::max(clock, 0.0f) * barWidth);
}

void TicTacToeGame::ShowCentre(const std::string& text) {
    if (!centerText) return;
    centerText->SetText(text);
    Trigger(centerText->object->Find<Animator>(), "go");
}

void TicTacToeGame::Send(int pos) const {
    const Ref<Object> own = OwnPlayer();
    if (const Ref<TicTacToePlayer> player = own ? own->Find<TicTacToePlayer>() : nullptr) player->DoMove(pos);
}

void TicTacToeGame::SendTimeOut() const {
    const Ref<Object> own = OwnPlayer();
    if (const Ref<TicTacToePlayer> player = own ? own->Find<TicTacToePlayer>() : nullptr) player->DoTimeOut();
}

// The range given here, 0 to the last cell, covers what comes in from the room; turn and free cell
// depend on the game's state and are judged in `QueueMove`.
void TicTacToePlayer::Describe(Type<TicTacToePlayer>& type) {
    type.RemoteCall("TicTacToeMove", &TicTacToePlayer::TicTacToeMove).ByOwner().Int(0, tictactoe::kCells - 1);
    type.RemoteCall("TicTacToeTimeOut", &TicTacToePlayer::TicTacToeTimeOut).ByMaster();
}

void TicTacToePlayer::Wake() { view = object->Find<NetworkView>(); }

// Sends only from the device that owns this object, which is why the game looks the component up
// on its own player.
void TicTacToePlayer::DoMove(int pos) {
    if (view && view->IsMine()) view->Call(To::All, "TicTacToeMove", pos);
}

void TicTacToePlayer::DoTimeOut() {
    if (view && view->IsMine()) view->Call(To::All, "TicTacToeTimeOut");
}

// The row comes from who sent the call, not from an argument, so a player can't move for the
// other. A negative row, or no running game, drops it.
void TicTacToePlayer::TicTacToeMove(int pos, const CallInfo& info) {
    const int row = MinigameSeat::SenderRow(view, info);
    if (const Ref<TicTacToeGame> game = TicTacToeGame::Instance(); game && row >= 0) game->QueueMove(row, pos);
}

void TicTacToePlayer::TicTacToeTimeOut(const CallInfo& info) {
    const int row = MinigameSeat::SenderRow(view, info);
    if (const Ref<TicTacToeGame> game = TicTacToeGame::Instance(); game && row >= 0) game->QueueTimeOut(row);
}

}  // namespace roam
