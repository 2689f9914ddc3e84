/*
 * Plays the card game through its scenes with nobody at the second seat, and checks scoring,
 * turns, a peer's moves and the results. Begin fills game and lobby, so it must come first in a
 * test; the points live in the lobby's players, the phase, slots and table stack in the game. Some
 * tests let frames run until a condition holds, with a limit that turns a stall into a failure.
 * Others write phase, row or score straight in and check what the game makes of them.
 */
#include <algorithm>

#include "backend/backend_hub.h"
#include "minigames/board/snap/card.h"
#include "minigames/board/snap/snap_game.h"
#include "minigames/framework/minigame_results_display.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/banner_text.h"
#include "minigames/framework/results/reward_center.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/device/terms.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using Phase = SnapGame::gamePhase;
using Moves = SnapGame::Moves;

/// The card game alone, begun as the start panel's alone button begins it, with the first deck.
class SnapSolo : public EngineTest {
protected:
    // Returns null when either instance is missing, which the callers' ASSERT_TRUE turns into a
    // failure. Looping tests call this again for each case, so both refs are taken anew after the
    // scenes load.
    Ref<SnapGame> Begin() {
        LoadScene("main");
        LoadScene("snap");
        lobby = MinigameStartPopup::Instance();
        game = SnapGame::Instance();
        if (!lobby || !game) return nullptr;
        lobby->StartButton();
        game->SelectDeck(0);
        Step();
        return game;
    }

    /// The card waiting in a slot of this side (true) or the other.
    Ref<Card> InSlot(bool own, int slot) const {
        const auto& slots = own ? game->slotsPlayerOne : game->slotsPlayerTwo;
        for (int index = 0; index < slots[slot]->ChildCount(); ++index) {
            const Ref<Card> card = slots[slot]->Child(index)->Find<Card>();
            if (card && card->state == Card::cardState::SLOT) return card;
        }
        return nullptr;
    }

    /// Both players flip a card of their own choosing, and both land on the table.
    bool LayPair(int firstCard, int firstFace, int secondCard, int secondFace) {
        // A flip needs player one's phase, a delay that has run out and a card dealt into slot 0.
        // InSlot returns null before that, so the next line relies on this wait.
        if (!RunUntil([&] { return game->phase == Phase::PLAYERONE && game->phaseDelay <= 0 && InSlot(true, 0); }, 10))
            return false;
        InSlot(true, 0)->Flip(firstCard, firstFace);
        if (!RunUntil([&] { return InSlot(false, 0) != nullptr; }, 10)) return false;
        game->computerPlayer = false;  // The computer keeps its hands off.
        InSlot(false, 0)->Flip(secondCard, secondFace);
        return RunUntil([&] { return game->snapStart && game->stackCards.size() >= 2; }, 10);
    }

    Ref<MinigameStartPopup> lobby;
    Ref<SnapGame> game;
};

TEST_F(SnapSolo, ComputerGamesEndOverTwentySeeds) {
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        ASSERT_TRUE(Begin()) << seed;
        // The child flips a card whenever one may be flipped, and never slaps.
        const bool ended = RunUntil(
            [&] {
                // The condition plays as well as tests: each time it is asked, it flips at most
                // one card, from the first slot that holds one. The -1 for card and face names
                // neither, where LayPair names both.
                if (game->phase == Phase::PLAYERONE && game->phaseDelay <= 0) {
                    for (int slot = 0; slot < 3; ++slot) {
                        if (const Ref<Card> card = InSlot(true, slot)) {
                            card->Flip(-1, -1);
                            break;
                        }
                    }
                }
                return game->phase == Phase::END;
            },
            1800);
        ASSERT_TRUE(ended) << "seed " << seed << " stalled in phase " << static_cast<int>(game->phase);
        // Equality, not at least: the game must stop at the fifth point, whichever side makes it.
        EXPECT_TRUE(lobby->players[0].score == 5 || lobby->players[1].score == 5) << seed;
        EXPECT_LE(game->stackCards.size(), static_cast<std::size_t>(SnapGame::kMostStacked)) << seed;
        EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::MULTI_PLAYER) << seed;
    }
}

struct SlapCase {
    const char* what;
    int secondCard;
    int secondFace;
    bool byPlayer;
    int ownPoints;
    int otherPoints;
    int streak;
};

// Only the same card with the same face is a pair. Against 2/1, a second 2/1 gives the slapper the
// point, while 2/0 shares only the card and 3/1 only the face, so the point goes to the other
// side.
TEST_F(SnapSolo, ASlapOnAPairScoresForTheSlapperAndAnyOtherForTheOther) {
    const SlapCase cases[] = {
        {"the player's on a pair", 2, 1, true, 1, 0, 1},
        {"the player's on another picture", 2, 0, true, 0, 1, 0},
        {"the player's on another front", 3, 1, true, 0, 1, 0},
        {"the other's on a pair", 2, 1, false, 0, 1, 0},
        {"the other's on another picture", 2, 2, false, 1, 0, 0},
    };
    for (const SlapCase& test : cases) {
        ASSERT_TRUE(Begin()) << test.what;
        ASSERT_TRUE(LayPair(2, 1, test.secondCard, test.secondFace)) << test.what;
        game->Snap(test.byPlayer);
        EXPECT_EQ(lobby->players[0].score, test.ownPoints) << test.what;
        EXPECT_EQ(lobby->players[1].score, test.otherPoints) << test.what;
        // The streak belongs to this side: its own good slap makes it 1, while the other's good
        // slap leaves it at 0, as do the wrong ones here.
        EXPECT_EQ(game->snapInRow, test.streak) << test.what;
        EXPECT_TRUE(game->stackCards.empty()) << test.what;
    }
}

TEST_F(SnapSolo, AGuestSeesItsOwnPointsBesideItsOwnName) {
    ASSERT_TRUE(Begin());
    game->isMulti = true;
    game->ownRow = 1;
    // Only row 1 has points, so a display that took row 0 for its own would show 0 and 3 the wrong
    // way round.
    lobby->players[1].score = 3;
    game->RefreshScore();
    EXPECT_EQ(game->playerScore->Text(), "3");
    EXPECT_EQ(game->enemyScore->Text(), "0");
}

TEST_F(SnapSolo, TheGameEndsOnTheRankedResultsWithoutARewardWhoeverReachedFivePoints) {
    struct {
        int own;
        bool won;
    } const cases[] = {{0, true}, {1, true}, {0, false}, {1, false}};
    // The case {1, false} makes row 1 this device's, with 2 points, and gives row 0 the winning
    // score. Winner and loser alike must get nothing, in either row.
    for (const auto& test : cases) {
        ASSERT_TRUE(Begin());
        const int coins = BackendHub::Instance()->user.coin;
        lobby->players[0].bSelf = test.own == 0;
        lobby->players[1].bSelf = test.own == 1;
        lobby->players[test.own].score = test.won ? SnapGame::kWinningPoints : 2;
        lobby->players[1 - test.own].score = test.won ? 2 : SnapGame::kWinningPoints;
        game->RefreshScore();
        game->ShowResults();
        // Waiting for the buttons lets the results run their course, so a reward granted on the
        // way is caught too.
        ASSERT_TRUE(RunUntil([] { return RewardScreen::Instance()->currentState == RewardScreen::state::BUTTONS; }, 10))
            << "row " << test.own;
        EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::MULTI_PLAYER);
        EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 0) << "row " << test.own << ", won " << test.won;
        EXPECT_EQ(RewardScreen::Instance()->rewardXp, 0) << "row " << test.own << ", won " << test.won;
        EXPECT_EQ(BackendHub::Instance()->user.coin, coins) << "row " << test.own << ", won " << test.won;
    }
}

TEST_F(SnapSolo, TheResultsCheerOnlyTheWinnerAndShowTheComputersPortraitToo) {
    for (const bool won : {true, false}) {
        ASSERT_TRUE(Begin());
        lobby->players[0].score = won ? SnapGame::kWinningPoints : 2;
        lobby->players[1].score = won ? 2 : SnapGame::kWinningPoints;
        game->ShowResults();
        const Ref<RewardScreen> screen = RewardScreen::Instance();
        ASSERT_TRUE(RunUntil([&] { return screen->currentState == RewardScreen::state::BUTTONS; }, 10));
        const std::string banner = screen->centerPart->bannerText->Find<BannerText>()->Text();
        EXPECT_EQ(banner, Terms::Get(won ? "REWARD_CONGRATULATIONS" : "REWARD_LOSE")) << won;
        // Each row's portrait is the picture of a seat that a camera draws, the computer's as well.
        ASSERT_EQ(screen->multiDisplaysList.size(), 2u);
        const auto cameras = Scenes::FindAll<Camera>(Inactive::Include);  // Frozen as the screen came.
        for (const Ref<MinigameResultsDisplay>& row : screen->multiDisplaysList) {
            const Asset<Texture> shown = row->characterRenderer->texture;
            // Tested before the search: a missing texture could equal the target of a camera that
            // has none, and the match would prove nothing.
            ASSERT_TRUE(shown) << won;
            EXPECT_TRUE(std::ranges::any_of(cameras, [&](const Ref<Camera>& camera) {
                return camera->target == shown;
            })) << row->playerName->Text();
        }
    }
}

struct FlipCase {
    const char* what;
    Phase phase;
    int row;
    int move;
    int card;
    int face;
    bool flipped;
};

TEST_F(SnapSolo, APeersFlipIsTakenInItsTurnForACardOfTheChosenDeck) {
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(RunUntil([&] { return InSlot(false, 1) != nullptr; }, 5));
    game->isMulti = true;  // The master, row 0; the peer is row 1.
    game->computerPlayer = false;
    // Begin chose deck 0, so card 2 is in play and card 5 is not. The one accepted flip stands
    // last because it takes the card out of the slot, which the other cases need filled.
    const FlipCase cases[] = {
        {"from another row", Phase::PLAYERTWO, 0, 1, 2, 0, false},
        {"out of its turn", Phase::PLAYERONE, 1, 1, 2, 0, false},
        {"a card of the other deck", Phase::PLAYERTWO, 1, 1, 5, 0, false},
        {"a picture there is not", Phase::PLAYERTWO, 1, 1, 2, 3, false},
        {"no such move", Phase::PLAYERTWO, 1, 4, 2, 0, false},
        {"before the deal", Phase::DECK_SELECTION, 1, 1, 2, 0, false},
        {"in its turn", Phase::PLAYERTWO, 1, 1, 2, 0, true},
    };
    for (const FlipCase& test : cases) {
        const Ref<Card> waiting = InSlot(false, 1);
        ASSERT_TRUE(waiting) << test.what;
        // No frame runs between the cases, so the phase stays as written until MoveArrived looks
        // at it.
        game->phase = test.phase;
        game->MoveArrived(test.row, test.move, test.card, test.face, 0);
        EXPECT_EQ(waiting->state == Card::cardState::MOVE, test.flipped) << test.what;
    }
    // A slap on fewer than two cards changes nothing but the clock.
    game->phase = Phase::PLAYERONE;
    game->MoveArrived(1, static_cast<int>(Moves::CENTER), 0, 0, 0);
    EXPECT_FALSE(game->playerTwoSnap);
}

TEST_F(SnapSolo, TwoSlapsAtTheSameMomentGoToTheMastersOnBothDevices) {
    for (const int own : {0, 1}) {
        ASSERT_TRUE(Begin());
        ASSERT_TRUE(LayPair(2, 1, 2, 1));
        game->isMulti = true;
        game->ownRow = own;
        // This device's slap is already recorded at 12.5 when the other's arrives with the same
        // time, so time can't decide. With own 0 this device is the master and firstSnap is true;
        // with own 1 the other side is the master and it is false.
        game->playerOneSnap = true;
        game->hitTime = 12.5;
        game->OpponentMove(Moves::CENTER, 0, 0, 12.5);
        EXPECT_EQ(game->firstSnap, own == 0) << "row " << own;
    }
}

TEST_F(SnapSolo, TheOtherLeavingEndsTheGameWithoutAReward) {
    ASSERT_TRUE(Begin());
    // No frame follows, so the end phase and bResults must both be set before the call returns.
    game->EndWithoutOthers();
    EXPECT_EQ(game->phase, Phase::END);
    EXPECT_TRUE(lobby->bResults);
    EXPECT_EQ(game->PlaceOutcome(1), "");
}

}  // namespace
}  // namespace roam
