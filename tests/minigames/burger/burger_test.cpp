/*
 * Tests the burger minigame: first the rules that choose orders, recipes and shelf size, then the
 * playable bar. The rules take their random draw as a function, so the tests can pass a seeded one
 * or one with a fixed answer. The bar tests load the scenes, wait for the PLAY state and move a
 * finger from shelf to burger, with a carry that leaves the finger down until a separate release.
 * They then read the stack, the misses and the state of the shared game object.
 */
#include <set>

#include "minigames/cooking/burger/burger_orders.h"
#include "minigames/cooking/burger/pizza_game.h"
#include "minigames/cooking/burger/pizza_parts.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using burger::order;

TEST(BurgerOrders, EarlyOrdersAreShortAndNormal) {
    // Fifty seeds, so that a rule broken only by some draws is still likely to show.
    for (int seed = 0; seed < 50; ++seed) {
        Random::Seed(seed);
        const auto draw = [](int from, int to) { return Random::Int(from, to); };
        const burger::ScoreBand level = burger::LevelFor(1);
        EXPECT_EQ(burger::NextOrder(level, order::BIG_MAC, draw), order::RANDOM_NORMAL);
        const int length = draw(level.lengthFrom, level.lengthTo);
        const std::vector<int> goals = burger::GoalsFor(order::RANDOM_NORMAL, length, level.available, draw);
        // Fatal, because the lines below index into the list and would read past the end of a
        // shorter one.
        ASSERT_TRUE(goals.size() == 4 || goals.size() == 5);
        EXPECT_EQ(goals.front(), burger::kBottomBun);
        EXPECT_EQ(goals[1], burger::kBaseFilling);
        EXPECT_EQ(goals.back(), burger::kTopBun);
        // Covers what lies between the buns: with 5 goals, j runs from 1 to 3.
        for (size_t j = 1; j + 1 < goals.size(); ++j) {
            EXPECT_GE(goals[j], burger::kFirstSauce);
            EXPECT_LE(goals[j], level.available);  // Only what the shelf offers.
        }
    }
}

TEST(BurgerOrders, ASpecialOrderIsNeverFollowedByAnother) {
    Random::Seed(3);
    const auto draw = [](int from, int to) { return Random::Int(from, to); };
    order previous = order::RANDOM_NORMAL;
    int specials = 0;
    for (int i = 0; i < 400; ++i) {
        // The score of 35 is passed in so that special orders do turn up; at a score of 1 the test
        // above gets normal ones only.
        const order next = burger::NextOrder(burger::LevelFor(35), previous, draw);
        if (previous != order::RANDOM_NORMAL) {
            EXPECT_EQ(next, order::RANDOM_NORMAL);
        }
        specials += next != order::RANDOM_NORMAL;
        previous = next;
    }
    // With no two specials in a row, 400 orders hold at most 200. The lower bound keeps the loop
    // from passing merely because no special ever came.
    EXPECT_GT(specials, 50);
}

TEST(BurgerOrders, TheFixedRecipesRunBunToBun) {
    // Always answers with the lower end of the range, so recipes with a random part come out the
    // same on every run.
    const auto draw = [](int from, int) { return from; };
    EXPECT_EQ(burger::GoalsFor(order::BIG_MAC, 0, 13, draw), (std::vector<int>{1, 6, 3, 10, 9, 7, 6, 5, 10, 8, 2}));
    EXPECT_EQ(burger::GoalsFor(order::ALL_IN, 0, 13, draw), (std::vector<int>{1, 6, 3, 7, 8, 4, 9, 10, 5, 11, 12, 2}));
    EXPECT_EQ(burger::GoalsFor(order::MEAT_TOWER, 0, 13, draw), (std::vector<int>{1, 6, 3, 6, 7, 6, 3, 6, 7, 2}));
    EXPECT_EQ(burger::GoalsFor(order::CHEESE_BURGER, 0, 13, draw).size(), 7u);
    EXPECT_EQ(burger::GoalsFor(order::HEAVY, 0, 13, draw).size(), 11u);
    // The length does not mean the same for every kind: here 5 gives 8 goals, while 8 gives 8 for
    // the paired order below. The named recipes above are passed 0 and still come out in full.
    EXPECT_EQ(burger::GoalsFor(order::RANDOM_LOT_SINGLE, 5, 13, draw).size(), 8u);
    const std::vector<int> twoTwo = burger::GoalsFor(order::RANDOM_TWOTWO, 8, 13, draw);
    EXPECT_EQ(twoTwo, (std::vector<int>{1, 6, 6, 3, 6, 6, 3, 2}));
}

TEST(BurgerOrders, TheShelfGrowsWithTheScore) {
    // Pairs of score and highest type on the shelf. The last two rows show that it stays at 13
    // from a score of 22 on.
    const std::pair<int, int> table[] = {{0, 6},   {2, 7},   {5, 8},   {8, 9},  {11, 10},
                                         {14, 11}, {17, 12}, {22, 13}, {39, 13}};
    for (const auto& [score, available] : table) EXPECT_EQ(burger::LevelFor(score).available, available) << score;
}

/// The burger bar alone, as its stand's door opens it.
class BurgerBar : public EngineTest {
protected:
    Ref<PizzaGame> Enter() {
        LoadScene("main");
        LoadScene("burger");
        game = PizzaGame::Instance();
        return game;
    }

    Vec2 Screen(Vec3 world) { return Camera::Main()->WorldToScreen(world.XY()); }

    /// A finger takes shelf entry `index` and carries it onto the burger, or holds it still over the shelf.
    void Carry(int index, bool onBurger = true) {
        // The grip point lies half a unit above the entry's own position.
        const Vec3 shelf = game->ingredients[index]->Position() + Vec3{0, 0.5f, 0};
        InputFeed::FingerDown(0, Screen(shelf));
        Step(2);
        for (int i = 0; i < 30; ++i) {
            // Looked up again in every frame, because the burger moves while the finger travels.
            // With no burger there, the finger stays over the shelf.
            const Vec3 to = onBurger && game->currentPizza ? game->currentPizza->object->Position() : shelf;
            InputFeed::FingerMove(0, Screen(to));
            Step();
        }
    }
    void LetGo() {
        // Releases over the burger, even after a carry that stayed at the shelf. A test that must
        // not touch the burger lifts the finger itself.
        InputFeed::FingerUp(0, Screen(game->currentPizza ? game->currentPizza->object->Position() : Vec3{}));
        Step(2);
    }

    Ref<PizzaGame> game;
};

TEST_F(BurgerBar, OnlyTheBottomBunGoesOnAnEmptyBurger) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }));
    Carry(1);  // The top bun.
    // Checked while the finger is still down: an unsuitable part is not stacked just by being held
    // over the burger.
    EXPECT_EQ(game->currentPizza->itemsOnPizza, 0);
    LetGo();
    EXPECT_TRUE(game->emptyHand);  // Let go anywhere but on the stack, it goes.
    Carry(0);
    LetGo();
    EXPECT_EQ(game->currentPizza->itemsOnPizza, 1);
    EXPECT_TRUE(game->currentPizza->bunBottom);
}

TEST_F(BurgerBar, WhatTouchedABurgerBetweenOrdersIsNotStackedOnTheNext) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }));
    Carry(0);
    LetGo();
    Carry(1);  // The top bun too soon: a miss.
    LetGo();
    ASSERT_EQ(game->gameState, PizzaGame::state::FINISHED);
    ASSERT_EQ(game->misses, 1);
    // Onto the judged burger as it leaves, and let go: it is not taken.
    Carry(0);
    LetGo();
    // If this stayed set from the judged burger, the next part picked up would count as lying over
    // the new one.
    EXPECT_FALSE(game->itemAbovePizza);
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }));
    // The next bun, held over the shelf, stays in the hand.
    Carry(0, false);
    // The hand still holds the bun, so it was not stacked from a distance.
    EXPECT_FALSE(game->emptyHand);
    EXPECT_EQ(game->currentPizza->itemsOnPizza, 0);
    // Not LetGo(), which would release the bun over the burger.
    InputFeed::FingerUp(0, Screen(game->ingredients[0]->Position()));
    Step(2);
}

TEST_F(BurgerBar, APourCutOffByAMissLeavesNothingForTheNextBurger) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }));
    Carry(0);
    LetGo();
    ASSERT_TRUE(game->currentPizza->bunBottom);
    // A bottle onto the burger; as its pour begins, the burger is already leaving the work zone.
    const Vec3 shelf = game->ingredients[2]->Position() + Vec3{0, 0.5f, 0};
    InputFeed::FingerDown(0, Screen(shelf));
    Step(2);
    ASSERT_FALSE(game->emptyHand);
    // Carry() would run its full 30 frames; this loop stops in the very frame the pour begins, so
    // that the burger can be moved while it still runs.
    for (int i = 0; i < 60 && !game->saucing; ++i) {
        InputFeed::FingerMove(0, Screen(game->currentPizza->object->Position()));
        Step();
    }
    ASSERT_TRUE(game->saucing);
    const Vec3 at = game->currentPizza->object->Position();
    // Just past the end point, so the game judges the burger unfinished at once and no time is
    // left for the pour to end.
    game->currentPizza->object->SetPosition({game->endPoint->Position().x + 0.1f, at.y, at.z});
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::FINISHED; }, 1));
    EXPECT_FALSE(game->saucingFinished);
    EXPECT_EQ(game->misses, 1);
    LetGo();
    // Only after the next burger has arrived can leftovers of the broken pour do harm, so the
    // flags are read then.
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }, 20));
    EXPECT_FALSE(game->itemAbovePizza);
    EXPECT_FALSE(game->saucing);
    // The next bun, held over the shelf, is not stacked from there.
    Carry(0, false);
    EXPECT_FALSE(game->emptyHand);
    EXPECT_EQ(game->currentPizza->itemsOnPizza, 0);
    InputFeed::FingerUp(0, Screen(game->ingredients[0]->Position()));
    Step(2);
}

TEST_F(BurgerBar, ABurgerBuiltAsItsMarkersAskScoresAndTheNextComes) {
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }));
    // Kept because currentPizza will point to another burger by the end of the test.
    const Ref<PizzaScript> first = game->currentPizza;
    for (int j = 0; j < game->ingredientsCount; ++j) {
        // Goal types count from 1 and shelf entries from 0, so the bottom bun, type 1, is entry 0.
        const int type = game->goals[j]->goalType - 1;
        Carry(type);
        // The pour needs time to finish before the finger lifts and the marker is checked.
        if (game->saucing) RunFor(0.6f);  // A pour goes on by itself.
        LetGo();
        EXPECT_TRUE(game->goals[j]->goalCompleted) << "marker " << j;
    }
    EXPECT_EQ(game->score, 1);
    EXPECT_EQ(game->misses, 0);
    // The top bun is the last goal, so its flag shows that the whole stack was built.
    EXPECT_TRUE(first->bunTop);
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }, 20));
    EXPECT_NE(game->currentPizza, first);
}

TEST_F(BurgerBar, AnUnfinishedBurgerPastTheEndCostsOneMissAndFiveEndTheDay) {
    ASSERT_TRUE(Enter());
    for (int miss = 1; miss <= burger::kMostMisses; ++miss) {
        // Nothing is stacked here: each burger just travels to the end by itself, which is why the
        // limits are as long as 30 seconds. Waiting for PLAY first keeps one FINISHED state from
        // being counted twice.
        ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::PLAY; }, 30)) << miss;
        ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::FINISHED; }, 30)) << miss;
        EXPECT_EQ(game->misses, miss);
    }
    ASSERT_TRUE(RunUntil([&] { return game->gameState == PizzaGame::state::END_POPUP; }, 10));
    EXPECT_EQ(game->misses, burger::kMostMisses);
}

}  // namespace
}  // namespace roam
