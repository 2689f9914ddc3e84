#pragma once

#include <string_view>

namespace roam {

class MinigameStartPopup;

/// What the board games for two (connect four, tic-tac-toe, the card game) share around their own rules.
namespace board {

/// The local player's row of the table: the master's is row 0 from the start to the end, whoever leaves.
int OwnRow(bool inRoom);
int Score(int row);
/// The name that a row's player goes by in the game.
std::string_view Name(int row);

/// The seats of a game for two: alone, the player and the computer; posing, the computer keeps the name it had in the
/// lobby; in a room, every player as the lobby placed them. The name plates show who sits where.
void SeatPair(MinigameStartPopup& lobby);

/// A game for two ends on this device: the reward for a win or a loss, or none when everybody else left, and the
/// results screen in its two-player layout.
void FinishPair(std::string_view game, int score, bool inRoom, bool won, bool paid);

}  // namespace board
}  // namespace roam
