/*
 * Works out throws from swipes and coins from baskets, as functions that keep no state.
 */
#include "minigames/arcade/basketball/basketball_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace roam::basketball {

Throw ThrowOf(Vec2 start, Vec2 end, float seconds) {
    Throw result;
    const float distance = Distance(start, end);
    // A swipe that began and ended within one frame is as fast as any can be.
    result.speed = seconds > 0 ? distance / seconds : kSlowestThrow + kFastestStraightThrow + kSlantBonus;
    const Vec2 slant = (end - start).Normalized();
    result.direction = {kSidewaysShare * slant.x, slant.y};
    // Straight up the cap is 820; a sideways slant of 0.6 is scaled to 0.24, and 400 * 0.24 + 820
    // gives 916.
    const float fastest = kSlantBonus * std::abs(result.direction.x) + kFastestStraightThrow;
    result.speed = std::clamp(result.speed, kSlowestThrow, fastest);
    result.accepted = slant.y >= kSteepestRejected;
    result.force = RoundToInt(result.speed);
    return result;
}

// Level 0 or below resets the tally, and above level 15 it stays unchanged.
int ResultAfterBasket(int result, int level) {
    if (level <= 0) return 0;
    if (level <= 4) return result + 1;
    if (level <= 7) return result + 2;
    if (level <= 11) return result + 3;
    if (level <= 15) return result + 4;
    return result;
}

// A result of 4 gives 4.8, rounded to 5 coins; 0 still gives 1.
int SoloCoins(int result) { return std::max(1, RoundToInt(result * 1.2)); }

}  // namespace roam::basketball
