/*
 * Turns a score into a difficulty band, the band into a kind of order, and the kind into a list of
 * goals from bun to bun. Nothing is kept between calls, so the caller hands back the kind it
 * served last. Chance enters only through the Draw passed in.
 */
#include "minigames/cooking/burger/burger_orders.h"

#include <algorithm>
#include <array>

namespace roam::burger {
namespace {

int Sauce(const Draw& draw) { return draw(kFirstSauce, kFirstFilling); }

}  // namespace

ScoreBand LevelFor(int score) {
    struct Row {
        int below;  ///< The first score past the row.
        ScoreBand level;
    };
    // Rows must stay in rising order of their bound, since the first row past the score wins:
    // score 2 fails 2 < 2 and takes the second. The recipes also lean on each row's pairing of
    // shelf and roll: the cheese burger, roll 4, first comes up in the row with 10 types, which
    // its goal 10 needs.
    static constexpr std::array<Row, 10> kRows{{
        {2, {6, 4, 6, 0, 0}},
        {5, {7, 5, 7, -1, 2}},
        {8, {8, 5, 8, -2, 3}},
        {11, {9, 6, 9, -2, 4}},
        {14, {10, 6, 10, -2, 5}},
        {17, {11, 6, 10, -3, 6}},
        {22, {12, 6, 11, -3, 6}},
        {28, {13, 6, 11, -3, 7}},
        {35, {13, 7, 13, -3, 7}},
        {kWinningScore, {13, 7, 13, -3, 8}},
    }};
    for (const Row& row : kRows) {
        if (score < row.below) return row.level;
    }
    return kRows.back().level;
}

order NextOrder(const ScoreBand& level, order previous, const Draw& draw) {
    if (level.rollFrom >= level.rollTo) return order::RANDOM_NORMAL;
    int roll = draw(level.rollFrom, level.rollTo);
    // Rolls below 1 only weight the normal order: a range of -1 to 2 draws -1, 0 or 1, so one draw
    // in three is special.
    if (roll < 1 || previous != order::RANDOM_NORMAL) roll = 0;
    return static_cast<order>(std::clamp(roll, 0, static_cast<int>(order::ALL_IN)));
}

std::vector<int> GoalsFor(order kind, int length, int available, const Draw& draw) {
    const auto any = [&] { return draw(kFirstFilling, available + 1); };
    // The fixed recipes, bun to bun.
    switch (kind) {
        case order::MEAT_TOWER: {
            std::vector<int> goals{kBottomBun};
            // The eight middle items run 6, sauce, 6, filling, twice over.
            for (int j = 1; j < 9; ++j)
                goals.push_back(j % 2 == 1 ? 6 : j % 4 == 2 ? Sauce(draw) : draw(7, available + 1));
            goals.push_back(kTopBun);
            return goals;
        }
        case order::CHEESE_BURGER: {
            const int first = Sauce(draw);
            return {kBottomBun, 7, 6, first, 10, Sauce(draw), kTopBun};
        }
        case order::BIG_MAC: return {kBottomBun, 6, 3, 10, 9, 7, 6, 5, 10, 8, kTopBun};
        case order::HEAVY: return {kBottomBun, 6, 5, 10, 12, 6, 11, 9, 3, 6, kTopBun};
        case order::ALL_IN: return {kBottomBun, 6, 3, 7, 8, 4, 9, 10, 5, 11, 12, kTopBun};
        default: break;
    }
    if (kind == order::RANDOM_LOT_SINGLE) length = 8;
    // Two goals are just the buns, so the loop below then adds nothing.
    length = std::clamp(length, 2, kMostGoals);
    std::vector<int> goals{kBottomBun};
    const int single = kind == order::RANDOM_LOT_SINGLE ? draw(kFirstFilling, available + 1) : 0;
    int repeated = 0;
    for (int j = 1; j < length - 1; ++j) {
        const int previous = goals.back();
        int goal = 0;
        switch (kind) {
            case order::RANDOM_TWOTWO:
                // Groups of three: one filling twice, then a sauce.
                if ((j - 1) % 3 == 0) repeated = draw(0, 2) == 0 ? kBaseFilling : any();
                goal = (j - 1) % 3 == 2 ? Sauce(draw) : repeated;
                break;
            case order::RANDOM_LOT_SINGLE:
                goal = previous < kFirstFilling ? single : draw(0, 3) == 0 ? Sauce(draw) : single;
                break;
            default:
                if (j == 1) {
                    goal = kBaseFilling;
                } else {
                    // A filling must follow a sauce, so two sauces never touch; after a filling
                    // either may come.
                    goal = previous < kFirstFilling ? any() : draw(kFirstSauce, available + 1);
                }
                break;
        }
        goals.push_back(goal);
    }
    goals.push_back(kTopBun);
    return goals;
}

}  // namespace roam::burger
