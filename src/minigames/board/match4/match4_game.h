#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/board/match4/match4_rules.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Chip;
class Label;
class Match4ScoreBoard;
class Match4Scooter;
class Template;

/// Connect four "match4": two players drop chips in turn into an upright board; four of one colour in a line win a
/// round and three rounds the game. A scooter brings each chip. Alone, player two is the computer; in a room every
/// device runs the game and only the chosen column of each move travels (`Match4Player`).
class Match4Game : public Singleton<Match4Game>, public Minigame {
public:
    static void Describe(Type<Match4Game>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    void EndWithoutOthers() override;

    enum class state {
        START,
        SPAWN_PLAYER_ONE,
        DROP_PLAYER_ONE,
        MATCH_PLAYER_ONE,
        SPAWN_PLAYER_TWO,
        DROP_PLAYER_TWO,
        MATCH_PLAYER_TWO,
        END_ROUND,
        END_GAME,
        RESULTS
    };
    enum class roundWinner { PLAYER_ONE, PLAYER_TWO };
    static constexpr int kWinningRounds = 3;

    void Wake() override;
    void Update() override;

    void SpawnChip(int _color);
    void FindMatch();
    void CheckMatched();
    void AddScore();
    void CheckFull();
    void ResetBoard();
    /// The other client's move: the chip of its turn flies to `column` and falls.
    void OpponentMove(int column);
    /// A move that arrived from seat 0 or 1 of a room; it waits for that seat's turn, and is dropped if illegal then.
    void QueueMove(int seat, int column);
    /// Whether `column` can take a chip now.
    bool CanTake(int column) const;
    void InGameExitPopup();
    void SetCharacterAnimsAndRewards();

    // The computer.
    void aiMakeSearchBoard();
    void aiCheckSteps();
    void aiDropChip();
    /// The board as colours, for the rules.
    match4::Board Colours() const;

    /// A chip reached its column: it takes the lowest free cell, and the turn moves on. False when the column is full.
    bool Land(Chip& chip, int column, int& row);

    std::vector<std::vector<Ref<Chip>>> chips;  ///< [column][row], row 0 at the bottom.
    match4::Board aiSearchBoard;
    std::vector<Ref<Object>> columns;
    std::vector<int> aiColumnScore;
    Ref<Chip> spawnedChip;
    Ref<Match4ScoreBoard> playerOneBoard;
    Ref<Match4ScoreBoard> playerTwoBoard;
    Ref<Object> scooterBox;
    Ref<Match4Scooter> scooter;
    Asset<Template> chipPrefab;
    Ref<Chip> pickedChip;
    Ref<Label> end_text;
    Ref<Object> info;
    std::vector<Ref<Object>> playerChatButtons;
    int matchedType = -1;
    int rows = match4::kRows;
    int cols = 0;
    roundWinner winner = roundWinner::PLAYER_ONE;
    state gameState = state::START;
    float waitTime = 0;
    bool gameStart = false;
    bool isMulti = false;
    int aiTurn = 0;
    bool popupActive = true;
    bool scooterWaiting = true;
    float dragSpeed = 10;  ///< Units a second that a chip flies to its column; twice that for the computer's.
    /// The other player's move that came before its chip did.
    std::optional<int> pendingMove;
    int pendingSeat = -1;
    /// This device's seat: in a room the master's is 0, from the start to the end, whoever leaves.
    int ownSeat = 0;
    bool rewardsSet = false;
    bool localWon = false;

private:
    void Begin();
    void DropTurn(int seat);
    void PickUp(bool sound);
    void Release();
    void EndGame();
    bool IsSolo() const;
    int OwnSeat() const { return ownSeat; }
    int LocalScore() const;
};

}  // namespace roam
