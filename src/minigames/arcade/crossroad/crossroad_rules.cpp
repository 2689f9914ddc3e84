#include "minigames/arcade/crossroad/crossroad_rules.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/lists.h"
#include "platform/math/random.h"

namespace roam::crossroad {
namespace {

/// A hazard option: its codes, drawn evenly, from `low` to `high`.
struct Option {
    int low;
    int high;
};

/// A stretch of the solo track: the chance of a rest row after a hard one (a draw of 0 to `restRange` less one that
/// is not 0) and the hazards to draw from.
struct Band {
    int lastRow;
    int restRange;
    std::vector<Option> options;
};

const std::vector<Band>& Bands() {
    static const std::vector<Band> bands{
        {6, 5, {{6, 6}, {9, 9}, {13, 13}}},
        {14, 4, {{6, 7}, {9, 10}, {13, 14}}},
        {24, 3, {{6, 8}, {9, 11}, {14, 15}, {16, 17}}},
        {34, 2, {{7, 8}, {10, 12}, {14, 15}, {16, 18}, {19, 19}}},
        {kSoloRows - 1, 2, {{8, 8}, {11, 12}, {14, 15}, {18, 18}, {19, 19}}},
    };
    return bands;
}

/// After the hardest rows only the first three options of a band take part; the first bands have no more.
constexpr int kPlainOptions = 3;
constexpr int kRaceRestRange = 4;
constexpr int kRaceBand = 3;

int Draw(const Option& option) { return Random::Int(option.low, option.high + 1); }

int NextCode(int previous, int restRange, std::span<const Option> options) {
    if (previous >= kFirstHard && Random::Int(0, restRange) != 0) return RestCode();
    const int choices = previous >= kFirstHardest ? std::min<int>(kPlainOptions, Count(options)) : Count(options);
    return Draw(options[Random::Int(0, choices)]);
}

}  // namespace

int RestCode() { return Random::Int(0, kLastRest + 1); }

bool DrawCoin() { return Random::Int(0, 3) == 0; }

int SoloCode(int row, int previous) {
    const std::vector<Band>& bands = Bands();
    const auto band = std::ranges::find_if(bands, [&](const Band& b) { return row <= b.lastRow; });
    const Band& chosen = band == bands.end() ? bands.back() : *band;
    return NextCode(previous, chosen.restRange, chosen.options);
}

int RaceCode(int previous) {
    const Band& band = Bands()[kRaceBand];
    return NextCode(previous, kRaceRestRange, band.options);
}

float FinishLineDistance(const std::vector<int>& codes) {
    const auto finish = std::ranges::find(codes, kFinish);
    if (finish == codes.end()) return -1;
    return 6 + 3 * static_cast<float>(finish - codes.begin());
}

Vec3 NextRowPosition(Vec3 newest) {
    // Rounding is to the nearest, halves to even, as the current rounding mode does it.
    return {std::nearbyint(newest.x / kStepX) * kStepX + kRowStep.x, std::nearbyint(2 * newest.y) * 0.5f + kRowStep.y,
            newest.z};
}

float StartTime(float phase, float clipLength) {
    if (clipLength <= 0) return 0;
    return phase / clipLength - std::floor(phase);
}

Hop ReadSwipe(Vec2 start, Vec2 end, float tapThresh) {
    const Vec2 d = (end - start).Normalized();
    const float length = (end - start).Length();
    if ((d.y > 0 && d.x > -0.3f && d.x < 0.95f) || length < tapThresh) return Hop::Forward;
    if (d.y > -0.2f && d.x <= -0.3f && length > tapThresh) return Hop::Left;
    if (d.y < 0.2f && d.x >= 0.5f && length > tapThresh) return Hop::Right;
    return Hop::None;
}

Vec3 HopTarget(Vec3 from, Vec3 target, Hop hop, float moveDistance) {
    const float m = moveDistance;
    switch (hop) {
        case Hop::Forward: return from + Vec3{kStepX * m, m, 0};
        case Hop::Left: return from + Vec3{-kStepX * m, 0.5f * m, 0};
        case Hop::Right: return from + Vec3{kStepX * m, -0.5f * m, 0};
        case Hop::None: break;
    }
    return target;
}

bool PastBorder(Vec3 point) {
    const float line = kStepX * point.y;
    return point.x >= line + kBorder || point.x <= line - kBorder;
}

Vec3 SnapToGrid(Vec3 point) {
    return {std::nearbyint(point.x / kStepX) * kStepX, std::ceil(2 * point.y) * 0.5f, point.z};
}

int DepthOrder(float y) { return 5000 - static_cast<int>(std::lround(y * 10)); }

MinigameReward SoloReward(int score) {
    constexpr int kLeast = 1;
    constexpr int kRaisedBelow = 2;
    const auto round = [](double value) { return static_cast<int>(std::nearbyint(value)); };
    const auto atLeastOne = [&](int value) { return value < kRaisedBelow ? std::max(value, kLeast) : value; };
    return {.coin = atLeastOne(round(score * 0.125)),
            .xp = atLeastOne(round(score / 10.0)),
            .common = round(score / 3.0),
            .rare = round(score / 6.0),
            .epic = round(score / 12.0)};
}

}  // namespace roam::crossroad
