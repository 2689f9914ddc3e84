// A minigame that exists only here, to show that a game is a folder, a content row and a scene: it is added without
// touching the frame, and played from its scene through the results screen.

#include "app/loading_screen.h"
#include "app/minigame_start_panel.h"
#include "core/minigame_table.h"
#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "progression/rewards_test.h"
#include "sharedplay/net_system.h"

namespace roam {

/// Coin toss: the player and the computer each toss once, and the higher toss wins. It seats its players as the
/// two-player board games do, pauses through the frame's popup, and ends by the lobby's ranking.
class CoinTossGame : public Singleton<CoinTossGame>, public Minigame {
public:
    static void Describe(Type<CoinTossGame>& type) {
        type.Field("computerToss", &CoinTossGame::computerToss);
        type.Method("Toss", &CoinTossGame::Toss);
        type.Field("playing", &CoinTossGame::playing).InspectOnly();
    }

    int computerToss = 3;
    bool playing = false;
    bool paused = false;
    int rankedPlace = 0;

    void SeatsReady(MinigameStartPopup& lobby) override {
        lobby.SoloPair(MinigameStartPopup::kDefaultName);
        playing = true;
    }
    void SetPaused(bool value) override { paused = value; }
    void Ranked(int score, int place) override {
        rankedPlace = place;
        FinishMinigame("cointoss", {.score = score, .won = place == 1, .logScore = false});
    }

    /// The player's toss; the lobby ranks the two.
    void Toss(int value) {
        const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
        if (!playing || paused || !lobby) return;
        playing = false;
        lobby->players[0].score = value;
        lobby->players[1].score = computerToss;
        lobby->Results();
    }
};
ROAM_COMPONENT(CoinTossGame);

namespace {

constexpr char kRow[] =
    "cointoss:\n"
    "  scene: coin_toss\n"
    "  seats: 2\n"
    "  lobby: true\n"
    "  mission: cointoss\n"
    "  rewards: {place1: [9, 4, 0, 0, 0], place2: [3, 1, 0, 0, 0]}\n"
    "  results: {ranked: multi-player, given_up: no-score}\n";

constexpr char kScene[] =
    "- {use: core/catalogue}\n"
    "- {use: avatar/managers}\n"
    "- {use: minigames/room_manager}\n"
    "- {use: core/audio}\n"
    "- {name: camera, at: [0, 0, -20], Camera: {size: 7.65}}\n"
    "- {name: table, CoinTossGame: {computerToss: 3}}\n"
    "- {name: board, use: ui/canvas, children: [{name: info, Widget: {anchor: fill}}]}\n"
    "- use: minigames/lobby\n"
    "  MinigameStartPopup: {miniGame: cointoss}\n"
    "- {use: minigames/pause, with: {info: info}}\n"
    "- {use: rewards/results}\n";

class CoinTossTest : public RewardsTest {
protected:
    CoinTossTest() {
        AddContent("minigames/coin_toss.yaml", kRow);
        AddContent("scenes/coin_toss.yaml", kScene);
        StartGame();
        TakeDailyGift();
    }

    /// Goes into the game alone.
    static void PlayAlone() {
        NetSystem::Instance()->InitMinigame(eNetworkMinigameType::Single, "");
        loadingscreen::Instance()->Load("coin_toss");
    }
    static MinigameStartPopup& Lobby() { return *MinigameStartPopup::Instance(); }
};

TEST_F(CoinTossTest, ItsRowIsReadLikeThoseOfTheGamesThatShip) {
    const std::optional<MinigameRow> row = MinigameTable::Find("CoinToss");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->scene, "coin_toss");
    EXPECT_EQ(row->seats, 2);
    EXPECT_EQ(row->Reward("place1")->coin, 9);
    EXPECT_FALSE(row->Reward("win"));
    EXPECT_TRUE(MinigameTable::Find("basketball"));  // A row of its own leaves the others in place.

    // Two rows of one name are bad content, whichever file they are in.
    AddContent("minigames/again.yaml", "cointoss: {seats: 1, lobby: false}\n");
    EXPECT_THROW(MinigameTable::Find("cointoss"), ContentError);
}

TEST_F(CoinTossTest, IsPlayedFromItsSceneThroughTheResultsScreen) {
    const int coins = User().coin;
    PlayAlone();
    ASSERT_TRUE(RunUntil([] { return CoinTossGame::Instance() && Lobby().bStart; }, 20));
    CoinTossGame& game = *CoinTossGame::Instance();
    EXPECT_TRUE(game.playing);
    EXPECT_TRUE(Lobby().players[0].bSelf);
    EXPECT_EQ(Lobby().players[1].mode, MinigameStartPopup::kComputer);

    // The frame's pause popup holds the game; going on lets it go.
    MinigameExitPopup::Instance()->Activate();
    game.Toss(5);
    EXPECT_TRUE(game.playing);
    MinigameExitPopup::Instance()->ContinueButton();

    game.Toss(5);
    EXPECT_EQ(game.rankedPlace, 1);
    ASSERT_TRUE(RunUntil([] { return RewardScreen::Instance()->currentState == RewardScreen::state::BUTTONS; }, 30));
    EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::MULTI_PLAYER);
    EXPECT_EQ(User().coin, coins + 9);  // The first place's reward of the game's row.
}

TEST_F(CoinTossTest, AGameThatHandsTheFrameItsResultIsShownInTheLayoutOfItsRowForThatEnding) {
    const int coins = User().coin;
    PlayAlone();
    // The lobby sees the game in its scene: nothing tells it that the game is ready.
    ASSERT_TRUE(RunUntil([] { return CoinTossGame::Instance() && Lobby().bStart; }, 20));
    EndMinigame("cointoss", {.score = 2, .outcome = "place2", .ending = "given_up"});
    ASSERT_TRUE(RunUntil([] { return RewardScreen::Instance()->currentState == RewardScreen::state::BUTTONS; }, 30));
    EXPECT_EQ(RewardScreen::Instance()->screenType, RewardScreen::type::NO_SCORE);
    EXPECT_EQ(Lobby().players[0].score, 2) << "the frame keeps the score in the player's row";
    EXPECT_EQ(User().coin, coins + 3);
    // A row names a layout as content names any: in any case, with "-" for "_"; none is a game's.
    EXPECT_EQ(ResultsLayoutNamed("Two-Player"), ResultsLayout::TWO_PLAYER);
    EXPECT_FALSE(ResultsLayoutNamed("boat_rush"));
}

TEST_F(CoinTossTest, ItsBuildingAndItsLobbyTakeTheGameFromItsRow) {
    // The same game with one seat at its building, and without a lobby though it has characters to pick.
    AddContent("minigames/more_tosses.yaml",
               "solotoss: {scene: coin_toss, seats: 1, lobby: true}\n"
               "quicktoss: {scene: quick_toss, seats: 2, lobby: false, characters: 4}\n");
    AddContent("scenes/quick_toss.yaml", Replace(kScene, "miniGame: cointoss", "miniGame: quicktoss"));
    struct Case {
        const char* game;
        bool together;
    };
    for (const Case c : {Case{"cointoss", true}, Case{"solotoss", false}}) {
        const Ref<minigamestartpanel> panel =
            Spawn(Concat("{name: ", c.game, ", minigamestartpanel: {game: ", c.game, "}}"))->Find<minigamestartpanel>();
        EXPECT_EQ(panel->Scene(), "coin_toss") << c.game;
        EXPECT_EQ(panel->OffersTogether(), c.together) << c.game;
    }

    Spawn("{name: entry, minigamestartpanel: {game: quicktoss}}")->Find<minigamestartpanel>()->Play(true);
    ASSERT_TRUE(RunUntil(
        [] { return Scenes::ActiveName() == "quick_toss" && MinigameStartPopup::Instance() && Lobby().bStart; }, 20));
    EXPECT_EQ(Lobby().playerCount, 2);
    EXPECT_EQ(Lobby().characterCount, 4);
    EXPECT_TRUE(CoinTossGame::Instance()->playing);
}

}  // namespace
}  // namespace roam
