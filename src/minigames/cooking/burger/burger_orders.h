#pragma once

#include <functional>
#include <vector>

/// The burger game's orders, which need no scene: how long and how varied they are at each score, and what each
/// recipe asks for. Goal g asks for ingredient g - 1: 1 the bottom bun, 2 the top bun, 3 to 5 the sauces, 6 to 13 the
/// fillings.
namespace roam::burger {

enum class order { RANDOM_NORMAL, RANDOM_TWOTWO, RANDOM_LOT_SINGLE, MEAT_TOWER, CHEESE_BURGER, BIG_MAC, HEAVY, ALL_IN };

constexpr int kBottomBun = 1, kTopBun = 2, kFirstSauce = 3, kFirstFilling = 6, kBaseFilling = 6;
constexpr int kMostGoals = 12;
constexpr int kWinningScore = 40;
constexpr int kMostMisses = 5;

/// An integer draw in [from, to), as the game's random numbers give it.
using Draw = std::function<int(int from, int to)>;

/// What the shelf offers and how long an order is at a score.
struct ScoreBand {
    int available = 6;  ///< Ingredient types 0 to available - 1 are on the shelf.
    int lengthFrom = 4, lengthTo = 6;
    int rollFrom = 0, rollTo = 0;  ///< The draw of the order; an empty range means a normal order always.
};
ScoreBand LevelFor(int score);

/// The next order after `previous`: a special one only after a normal one.
order NextOrder(const ScoreBand& level, order previous, const Draw& draw);

/// The goals of an order, first to last, `length` of them for the random orders; the fixed recipes have their own.
std::vector<int> GoalsFor(order kind, int length, int available, const Draw& draw);

}  // namespace roam::burger
