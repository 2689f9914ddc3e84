#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "minigames/arcade/cash_for_trash/trash_game.h"
#include "minigames/arcade/cash_for_trash/trash_parts.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/storage/preferences.h"
#include "progression/economy/town_pickup.h"
#include "support/engine_test.h"
#include "support/taps.h"

namespace roam {
namespace {

/// The machine's scene, entered with so many pieces of each kind of trash.
class CashForTrash : public EngineTest {
protected:
    Ref<TrashGame> Enter(const std::array<int, TrashGame::kKinds>& counts) {
        LoadScene("main");
        for (int kind = 0; kind < TrashGame::kKinds; ++kind) {
            gin::AddToInventory(gin::ItemType::COLLECTIBLE, TrashGame::kTrashNames[kind], counts[kind]);
        }
        LoadScene("cash_for_trash");
        return TrashGame::Instance();
    }

    static int Counter(std::string_view name) { return gin::GetCountInInventory(gin::ItemType::COLLECTIBLE, name); }
    static int Coins() { return BackendHub::Instance()->user.coin; }
    static int Xp() { return BackendHub::Instance()->user.xp; }
};

TEST_F(CashForTrash, ATradeFeedsEveryPieceAndPaysACoinForEach) {
    const Ref<TrashGame> game = Enter({3, 0, 1, 0, 0, 2});
    ASSERT_TRUE(game);
    EXPECT_EQ(game->trashCounts, (std::array<int, 6>{3, 0, 1, 0, 0, 2}));
    const int coinsBefore = Coins();
    const int xpBefore = Xp();

    game->Trade();
    int fed = 0;
    float took = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            took += kFrame;
            fed = game->trashDropped;
            return !game->trade;
        },
        5));
    EXPECT_EQ(fed, 6);
    // One piece every 0.15 s, at the granularity of the frames.
    EXPECT_NEAR(took, 6 * TrashGame::kFeedInterval, 0.15f);
    EXPECT_EQ(Coins(), coinsBefore + 6);
    EXPECT_EQ(Xp(), xpBefore + 12);
    EXPECT_EQ(game->coins_earned, 0);
    for (std::string_view name : TrashGame::kTrashNames) EXPECT_EQ(Counter(name), 0) << name;

    // The payout: six coins reach the counter, and no more.
    ASSERT_TRUE(RunUntil([&] { return game->coins == 6; }, 10));
    RunFor(2);
    EXPECT_EQ(game->coins, 6);

    // A second trade with nothing left pays nothing; the machine still shows what it has swallowed.
    game->Trade();
    RunFor(3);
    EXPECT_EQ(game->coins, 6);
    EXPECT_EQ(Coins(), coinsBefore + 6);
    const Ref<TrashCounter> counter = game->trashMachineCounter;
    EXPECT_EQ(counter->digit1->text, "6");
}

TEST_F(CashForTrash, LeavingInTheMiddleOfATradeKeepsWhatItEarned) {
    const Ref<TrashGame> game = Enter({0, 0, 0, 10, 0, 0});
    ASSERT_TRUE(game);
    const int coinsBefore = Coins();
    game->Trade();
    ASSERT_TRUE(RunUntil([&] { return game->trashDropped >= 4; }, 5));
    const int fed = game->trashDropped;
    LoadScene("empty");
    EXPECT_EQ(Coins(), coinsBefore + fed);
    EXPECT_EQ(Counter("trash_paper"), 10 - fed);

    // The pieces left are still there for the next visit.
    const Ref<TrashGame> again = Enter({0, 0, 0, 0, 0, 0});
    EXPECT_EQ(again->trashCounts[3], 10 - fed);
}

TEST_F(CashForTrash, ATradeButtonTappedManyTimesInOneFramePaysOnce) {
    const Ref<TrashGame> game = Enter({2, 0, 0, 0, 1, 0});
    ASSERT_TRUE(game);
    RunFor(0.5f);
    const int coinsBefore = Coins();
    const Ref<Object> button = Scenes::FindByName("interface/panel/trade");
    ASSERT_TRUE(button);
    TapInOneFrame(button);
    Step(2);
    EXPECT_TRUE(game->trade);
    ASSERT_TRUE(RunUntil([&] { return !game->trade; }, 5));
    TapInOneFrame(button);
    RunFor(3);
    EXPECT_EQ(game->trashDropped, 3);
    EXPECT_EQ(Coins(), coinsBefore + 3);
    EXPECT_EQ(game->coins, 3);
}

TEST_F(CashForTrash, TheMachineCounterShowsTheLastFourDigits) {
    const Ref<TrashGame> game = Enter({});
    ASSERT_TRUE(game);
    const Ref<TrashCounter> counter = game->trashMachineCounter;
    const struct {
        int count;
        const char* digits;
    } cases[] = {{0, "0000"}, {7, "0007"}, {1234, "1234"}, {10000, "0000"}, {123456, "3456"}};
    for (const auto& c : cases) {
        counter->SetCounterDisplay(c.count);
        const std::string shown =
            counter->digit1000->text + counter->digit100->text + counter->digit10->text + counter->digit1->text;
        EXPECT_EQ(shown, c.digits) << c.count;
    }
}

/// Trash lying in a scene: a tap picks it up where there is no walking avatar, and it comes back after a while.
TEST_F(EngineTest, TrashIsPickedUpOnceAndComesBack) {
    LoadScene("empty");
    const Ref<Object> can = Spawn("{use: rewards/trash_can, name: can, collectible: {respawnTime: 5}}");
    const Ref<collectible> pickup = can->Find<collectible>();
    // It shows itself a second after the scene starts.
    EXPECT_TRUE(pickup->bOff);
    RunFor(1.2f);
    ASSERT_FALSE(pickup->bOff);

    pickup->Tap();
    pickup->Tap();
    EXPECT_TRUE(pickup->bOff);
    EXPECT_EQ(gin::GetCountInInventory(gin::ItemType::COLLECTIBLE, "trash_can"), 1);
    RunFor(4);
    EXPECT_TRUE(pickup->bOff);
    pickup->Tap();
    RunFor(1.2f);
    EXPECT_FALSE(pickup->bOff);
    EXPECT_EQ(gin::GetCountInInventory(gin::ItemType::COLLECTIBLE, "trash_can"), 1);
}

}  // namespace
}  // namespace roam
