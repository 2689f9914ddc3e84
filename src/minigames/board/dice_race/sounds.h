#pragma once

namespace roam {

/// Places in the dice race scene's list of minigame sounds.
namespace DiceRaceSound {
inline constexpr int kRoll = 0;
inline constexpr int kFirstHop = 1;  ///< The n-th hop of a move plays kFirstHop + n - 1, up to kLastHop.
inline constexpr int kLastHop = 6;
inline constexpr int kLane = 7;
inline constexpr int kCoin = 8;
inline constexpr int kCapture = 9;
inline constexpr int kNoMove = 10;
inline constexpr int kChestPlaced = 11;
inline constexpr int kChestOpen = 12;
inline constexpr int kChestOpenGold = 13;
inline constexpr int kFirstVoice = 14;  ///< One a character, by its number.
}  // namespace DiceRaceSound

}  // namespace roam
