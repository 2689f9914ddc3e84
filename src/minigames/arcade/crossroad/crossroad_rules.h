#pragma once

#include <vector>

#include "core/minigame_table.h"
#include "platform/math/vector.h"

namespace roam::crossroad {

// Row codes index the scene's row templates: rest rows, hazard rows (from `kFirstHard` on a rest row may follow, from
// `kFirstHardest` on only the plainer hazards may), and the finish row of the room race.
constexpr int kLastRest = 5;
constexpr int kFirstHazard = 6;
constexpr int kFirstHard = 9;
constexpr int kFirstHardest = 16;
constexpr int kFinish = 20;
constexpr int kRowCodes = 21;

constexpr int kSoloRows = 100;
constexpr int kRaceRows = 17;
/// The race's finish row: the row count less seven.
constexpr int kRaceFinishRow = kRaceRows - 7;

/// One hop forward is (kStepX, 1) times the hop's size; a sideways hop is (-kStepX, 0.5) or (kStepX, -0.5).
constexpr float kStepX = 1.35f;
/// Runners stay within this far either side of the line x = kStepX * y, measured along x.
constexpr float kBorder = 10.8f;
/// Each row lies three forward steps after the one before.
constexpr Vec2 kRowStep{3 * kStepX, 3};

/// The code of solo row `row` (1 or more) after a row coded `previous`; rows past the table keep to its last band.
int SoloCode(int row, int previous);
/// The code of race row `row` (1 to the finish row less one) after a row coded `previous`.
int RaceCode(int previous);
/// A rest row's code.
int RestCode();
/// Whether a solo row shows its coin: one in three.
bool DrawCoin();

/// Steps from the start to the finish line of a race track: 6 + 3 x the finish row's index; -1 without one.
float FinishLineDistance(const std::vector<int>& codes);

/// Where the row after one at `newest` lies.
Vec3 NextRowPosition(Vec3 newest);
/// The normalised time from which a row's animation starts, `phase` seconds into clips of `clipLength` seconds.
float StartTime(float phase, float clipLength);

enum class Hop { Forward, Left, Right, None };

/// What a swipe from `start` to `end` (screen pixels, y up) asks; a swipe shorter than `tapThresh` is a tap, forward.
Hop ReadSwipe(Vec2 start, Vec2 end, float tapThresh);
/// The end of a hop of size `moveDistance` from `from`; a hop of no direction keeps `target`.
Vec3 HopTarget(Vec3 from, Vec3 target, Hop hop, float moveDistance);
/// Whether a point lies on or past the side border.
bool PastBorder(Vec3 point);
/// A point of open ground, on the grid of hops.
Vec3 SnapToGrid(Vec3 point);
/// The sorting order that puts what stands lower on the screen in front.
int DepthOrder(float y);

/// What a solo run of `score` pays: coins, experience and the chances of a common, rare and epic item.
MinigameReward SoloReward(int score);

}  // namespace roam::crossroad
