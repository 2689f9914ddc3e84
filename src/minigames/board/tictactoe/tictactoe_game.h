#pragma once

#include <optional>
#include <vector>

#include "core/singleton.h"
#include "minigames/board/tictactoe/tictactoe_rules.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Label;
class NetworkView;
class Template;
struct CallInfo;

/// Tic-tac-toe "tictactoe": X for player one, O for player two, ten seconds a move; three in a row is a point and
/// three points the game. Alone, player two is the computer; in a room the master is player one, and each device runs
/// its own grid, to which only the cell of each move travels (`TicTacToePlayer`).
class TicTacToeGame : public Singleton<TicTacToeGame>, public Minigame {
public:
    static void Describe(Type<TicTacToeGame>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override { popupActive = paused; }
    void EndWithoutOthers() override;

    enum class gameState { START, PLAYER_ONE, PLAYER_TWO, CHECK_WIN, ROUND_END, RESET, END };

    static constexpr int kWinningPoints = 3;
    static constexpr float kMoveTime = 10;  ///< Seconds a player has for a move.

    void Wake() override;
    void Update() override;

    /// Whether `player` has three in a row; unless `test`, the line is drawn through them.
    bool CheckWin(int player, bool test);
    bool CheckFull() const;
    void AiStep();
    void Reset();
    /// The other device's move into `pos`, applied as that player's.
    void OpponentMove(int pos);
    /// The master's word that the player whose turn it was took too long.
    void TimeOut();
    void InGameExitPopup();

    /// A move that came from the player of `row`: taken in their turn into an empty cell, kept for their turn while
    /// this device still shows the end of a round, and otherwise dropped.
    void QueueMove(int row, int pos);
    /// A time-out from the master, taken only while a player's turn runs.
    void QueueTimeOut(int row);

    gameState currentState = gameState::START;
    std::vector<Ref<Animator>> marks;  ///< The nine cells, row by row; bool "x", triggers "appear" and "reset".
    tictactoe::Grid grid{};
    float timer = 0;
    float playerOneTimer = kMoveTime;
    float playerTwoTimer = kMoveTime;
    Ref<Object> playerOneBar;
    Ref<Object> playerTwoBar;
    float barWidth = 43.5f;  ///< Width of a time bar for each second on its clock.
    Ref<Label> playerOneScoreDisplay;
    Ref<Label> playerTwoScoreDisplay;
    Ref<Label> playerOneName;
    Ref<Label> playerTwoName;
    Asset<Template> redLine;
    Ref<Object> redLineSpawned;
    Ref<Object> fadingLine;  ///< The line of the round before, fading away.
    int lastStep = 1;
    Ref<Label> centerText;  ///< Its object's animator has the trigger "go".
    Ref<Animator> uiPlayerOne;
    Ref<Animator> uiPlayerTwo;
    Ref<Animator> handX;
    Ref<Animator> handO;
    Ref<Object> info;
    bool popupActive = true;
    std::vector<Ref<Object>> playerChatButtons;
    bool isMulti = false;
    /// This device's row: in a room the master's is 0, from the start to the end, whoever leaves.
    int ownRow = 0;
    bool gameFinished = false;  ///< No reward when everybody else left.
    std::optional<int> pendingMove;

private:
    void PlayerOne(bool paused);
    /// Alone, when her clock has run out: her mark in a free cell, announced.
    void MoveForWaitingPlayer();
    void PlayerTwo(bool paused);
    void RoundEnd();
    void Draw();
    /// Puts the mark of `player` into `pos` and moves the game on; true when the cell was free.
    bool Place(int player, int pos, float nextDelay);
    void NextRound();
    void EndGame(bool paid);
    void ShowBar(const Ref<Object>& bar, float clock) const;
    void ShowCentre(const std::string& text);
    int TouchedCell() const;
    int OwnRow() const;
    int PlayerOfTurn() const;
    bool Decides() const;
    void Send(int pos) const;
    void SendTimeOut() const;
};

/// A tic-tac-toe player's moves in a room, on their network object beside the frame's seat.
class TicTacToePlayer : public Component {
public:
    static void Describe(Type<TicTacToePlayer>& type);
    void Wake() override;

    void DoMove(int pos);
    void DoTimeOut();
    /// Taken from the object's owner only, for a cell of the grid; the game judges the turn.
    void TicTacToeMove(int pos, const CallInfo& info);
    /// Taken from the master's own object only.
    void TicTacToeTimeOut(const CallInfo& info);

private:
    Ref<NetworkView> view;
};

}  // namespace roam
