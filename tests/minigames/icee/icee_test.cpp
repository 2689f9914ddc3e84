/*
 * Checks the drink maker from its small index rules up to the played scene: the shelf, the fill
 * pictures, pouring, drinking, the lid and the locked choices. The scene tests call Enter first,
 * then set currentState by hand to jump to the step they need and let the game run on from there.
 * Pouring and drinking share the cup's drinkLeft, which is -1 when empty and otherwise the level
 * shown.
 */
#include "minigames/cooking/icee/icee_game.h"
#include "minigames/cooking/icee/icee_parts.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "support/engine_test.h"

namespace roam {
namespace {

TEST(IceeShelf, ASwipePastEitherEndLeavesThePlace) {
    struct Case {
        int place;
        bool toTheRight;
        int after;
    };
    // A swipe to the right goes to the lower place and one to the left to the higher. At places 0
    // and 9 the swipe that would leave the shelf changes nothing.
    const Case table[] = {{0, true, 0}, {0, false, 1}, {9, false, 9}, {9, true, 8}, {4, true, 3}, {4, false, 5}};
    for (const Case& c : table) EXPECT_EQ(icee::ShelfAfterSwipe(c.place, c.toTheRight), c.after) << c.place;
}

TEST(IceeFill, EntriesStayWithinTheirFlavour) {
    // Each flavour has 15 entries in a row, so the entry is flavour * 15 plus a level held between
    // 0 and 14. Flavour 2 at level 14 gives 30 + 14 = 44; flavour 1 at level 15 is held at 14 and
    // gives 29, not 30, which belongs to the next flavour.
    const std::pair<std::pair<int, int>, int> table[] = {{{0, -1}, 0},  {{0, 0}, 0},   {{2, 0}, 30},
                                                         {{2, 14}, 44}, {{1, 15}, 29}, {{5, 14}, 89}};
    for (const auto& [in, entry] : table) EXPECT_EQ(icee::FillEntry(in.first, in.second), entry) << in.first;
}

/// The drink maker alone, as the slushy bar's door opens it.
class IceeMaker : public EngineTest {
protected:
    // A failed assert leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
    // otherwise they would go on with an empty game or cup.
    void Enter() {
        LoadScene("main");
        LoadScene("icee_maker");
        game = IceeGame::Instance();
        ASSERT_TRUE(game);
        cup = game->MainCup();
        ASSERT_TRUE(cup);
        // Waits until no change of state is pending, because the tests then set currentState
        // themselves.
        ASSERT_TRUE(
            RunUntil([&] { return game->currentState == IceeGame::gameState::CUP_SELECT && !game->bNextState; }));
    }
    Asset<Sprite> Shown() const { return cup->filler->GetSprite(); }
    Vec2 Screen(Vec2 world) { return Camera::Main()->WorldToScreen(world); }
    /// A finger presses at `from` and lets go at `to`, in the world.
    void Swipe(Vec2 from, Vec2 to) {
        // The steps in between let the game see the press, the move and the release in frames of
        // their own.
        InputFeed::FingerDown(0, Screen(from));
        Step(2);
        InputFeed::FingerMove(0, Screen(to));
        Step(2);
        InputFeed::FingerUp(0, Screen(to));
        Step(2);
    }

    Ref<IceeGame> game;
    Ref<IceeMainCup> cup;
};

TEST_F(IceeMaker, TheFirstPourShowsTheLowestLevelAndTheLastTheBrim) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    game->selectedFlavor = 2;
    EXPECT_EQ(cup->drinkLeft, -1);
    cup->FillCup();
    EXPECT_EQ(cup->drinkLeft, 0);
    EXPECT_EQ(Shown(), cup->flavorColoredSprites[30]);
    EXPECT_EQ(cup->fillerBack->GetSprite(), cup->flavorBackColoredSprites[30]);
    for (int i = 0; i < 20; ++i) cup->FillCup();  // More pours than levels stay at the brim.
    EXPECT_EQ(Shown(), cup->flavorColoredSprites[44]);
}

TEST_F(IceeMaker, TheLastSipPaysOnceAndOpensTheResults) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    game->selectedFlavor = 1;
    for (int i = 0; i < icee::kFillLevels; ++i) cup->FillCup();
    cup->Drink();  // Before the drink is ready a sip does nothing.
    EXPECT_EQ(cup->drinkLeft, icee::kFillLevels - 1);
    // DrinkState is called as if the machine had just left. It only asks for the next state, so
    // the test waits for DRINK before sipping.
    game->currentState = IceeGame::gameState::MACHINE_EXIT;
    cup->DrinkState();
    EXPECT_TRUE(game->bNextState);
    ASSERT_TRUE(RunUntil([&] { return game->currentState == IceeGame::gameState::DRINK; }));
    const Ref<RewardScreen> results = RewardScreen::Instance();
    int sips = 0;
    while (!cup->bEnd && sips < 40) {
        // Looked at before each sip, so a reward paid before the last one would show.
        EXPECT_EQ(results->rewardCoin, 0);
        cup->Drink();
        ++sips;
    }
    // Filling left the level at kFillLevels - 1, and each sip lowers it by one, so the drink ends
    // one sip sooner than it took pours.
    EXPECT_EQ(sips, icee::kFillLevels - 1);
    EXPECT_EQ(cup->filler->GetSprite(), Asset<Sprite>{});
    const int coin = results->rewardCoin;
    EXPECT_GE(coin, 8);
    EXPECT_LE(coin, 18);
    EXPECT_GE(results->rewardXp, 0);
    cup->Drink();  // A sip left in the straw pays nothing more.
    EXPECT_EQ(results->rewardCoin, coin);
    ASSERT_TRUE(RunUntil([&] { return RewardScreen::IsShown(); }, 3));
    EXPECT_EQ(game->currentState, IceeGame::gameState::END_POPUP);
}

TEST_F(IceeMaker, TheLidOpensOnlyToASwipeUpOfMoreThanAUnit) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    game->currentState = IceeGame::gameState::MACHINE_START;
    if (const Ref<Animator> machine = game->machine->Find<Animator>()) machine->SetTrigger("start");
    RunFor(1.5f);
    // The lid's place is read only after the machine has had 1.5 seconds to move in; the swipes
    // start from it.
    const Vec2 lid = game->machine->FindChild("rig/lid")->Position().XY();
    Swipe(lid, lid + Vec2{0, 0.9f});
    // Longer than a unit but downwards, so length alone must not open the lid.
    Swipe(lid, lid + Vec2{0, -1.5f});
    EXPECT_FALSE(game->bNextState);
    EXPECT_EQ(game->currentState, IceeGame::gameState::MACHINE_START);
    Swipe(lid, lid + Vec2{0, 1.2f});
    EXPECT_TRUE(game->bNextState);
    ASSERT_TRUE(RunUntil([&] { return game->currentState == IceeGame::gameState::SELECT_FLAVOR; }));
}

TEST_F(IceeMaker, ChoicesAboveTheUnlockedStayLocked) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    game->unlockedStraws = 1;
    game->currentState = IceeGame::gameState::ITEMS;
    game->ToggleMainPopup(1);
    ASSERT_EQ(game->type, 1);
    EXPECT_TRUE(game->strawButtons[1]->interactable);
    EXPECT_FALSE(game->strawButtons[2]->interactable);
    EXPECT_TRUE(game->strawButtons[2]->object->Child(2)->IsActive());
    // Called directly, past the disabled button, so ClickItem must refuse a locked straw by
    // itself. The limit of 1 is an index that is still allowed: straw 1 can be chosen, 2 and 3
    // cannot.
    game->ClickItem(3);
    EXPECT_EQ(game->selectedStraw, -1);
    game->ClickItem(1);
    EXPECT_EQ(game->selectedStraw, 1);
}

}  // namespace
}  // namespace roam
