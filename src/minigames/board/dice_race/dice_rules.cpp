/*
 * Draws the die by one of three rules, chosen by where the colour's pawns stand.
 */
#include "minigames/board/dice_race/dice_rules.h"

#include <algorithm>

#include "platform/math/random.h"

namespace roam {

int DiceRoll::Draw() const {
    constexpr int kSix = 6;
    if (!pawnsOut) return Random::Int(0, std::max(modifier, -2) + 3) > 0 ? kSix : Random::Int(1, kSix + 1);
    // At modifier 2 this draws 1 to 8 and caps it, so a six has 3 chances in 8.
    if (!pawnOnTrack) return modifier > 2 ? kSix : std::min(Random::Int(1, std::max(modifier + kSix + 1, 2)), kSix);
    return modifier >= -1 ? Random::Int(1, kSix + 1) : Random::Int(1, kSix);
}

}  // namespace roam
