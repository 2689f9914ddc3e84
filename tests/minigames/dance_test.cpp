#include <algorithm>
#include <cmath>

#include "backend/backend_hub.h"
#include "minigames/arcade/dance/dance_game.h"
#include "minigames/arcade/dance/dance_track.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/backend/analytics.h"
#include "platform/math/random.h"
#include "platform/scene/object.h"
#include "platform/scene/type_info.h"
#include "platform/storage/files.h"
#include "platform/storage/json.h"
#include "platform/storage/preferences.h"
#include "support/call_rules.h"
#include "support/engine_test.h"

namespace roam {
namespace {

TEST(DanceRules, CoinsAndTokensByScore) {
    struct Case {
        int score, coins, tokens;
    };
    for (const Case c : {Case{0, 0, 0},
                         {149, 0, 10},
                         {150, 5, 10},
                         {599, 5, 50},
                         {600, 10, 60},
                         {799, 10, 70},
                         {800, 14, 80},
                         {1399, 14, 130},
                         {1400, 18, 140},
                         {1234, 14, 120},
                         {2199, 18, 210},
                         {2200, 25, 220},
                         {9000, 25, 900}}) {
        EXPECT_EQ(dance::CoinsForScore(c.score), c.coins) << c.score;
        EXPECT_EQ(dance::TokensForScore(c.score), c.tokens) << c.score;
    }
}

TEST(DanceRules, BlinkersFillWithTheCombo) {
    const float fills[] = {0, 0.15f, 0.25f, 0.42f, 0.58f, 0.75f, 0.92f, 1};
    for (int combo = 1; combo <= dance::kMaxCombo; ++combo)
        EXPECT_FLOAT_EQ(dance::BlinkerFill(combo), fills[combo - 1]);
}

TEST(DanceRules, TracksOpenWithTheIntroAndCloseWithTheOutro) {
    for (int seed = 1; seed <= 50; ++seed) {
        Random::Seed(seed);
        const std::vector<int> track = dance::TrackWriter(40).Generate();
        ASSERT_EQ(track.size(), 40u);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(track[i], dance::kBlank) << seed;
        EXPECT_GE(track[6], 1) << seed;
        EXPECT_EQ(track[7], dance::kBlank) << seed;
        const int outro = track[32] == dance::kOutro ? 32 : 33;
        for (int i = outro; i < outro + 7; ++i) EXPECT_EQ(track[i], dance::kOutro) << seed << " at " << i;
        for (int i = 8; i < outro; ++i) EXPECT_TRUE(track[i] >= dance::kBlank && track[i] <= dance::kMoves) << seed;
        EXPECT_TRUE(dance::IsValidTrack(track));
    }
}

TEST(DanceRules, PastTheTrackAndForeignTracksAskForNothing) {
    const std::vector<int> track(15, 3);
    EXPECT_EQ(dance::TrackValue(track, 14), 3);
    EXPECT_EQ(dance::TrackValue(track, 15), dance::kOutro);
    EXPECT_EQ(dance::TrackValue(track, 500), dance::kOutro);
    EXPECT_EQ(dance::TrackValue(track, -1), dance::kOutro);
    EXPECT_TRUE(dance::IsValidTrack(track));
    EXPECT_FALSE(dance::IsValidTrack(std::vector<int>(14, 3)));
    std::vector<int> bad = track;
    bad[4] = 9;
    EXPECT_FALSE(dance::IsValidTrack(bad));
    bad[4] = -2;
    EXPECT_FALSE(dance::IsValidTrack(bad));
}

TEST(DanceCalls, APeersCallIsHeldToItsSenderAndRanges) {
    ExpectCallRules("DancePlayer", {{"DanceStart", "[[0, 0, 0, -1, 8, 3]]", true},
                                    {"DanceStart", "[[0, 9]]", false},
                                    {"DanceStart", "[[0, -2]]", false},
                                    {"DanceMove", "[12, 300, 4]", true},
                                    {"DanceMove", "[12, -5, 4]", false},
                                    {"DanceMove", "[12, 300, 0]", false},
                                    {"DanceMove", "[12, 300, 10]", false},
                                    {"DanceMiss", "[12]", true},
                                    {"DanceAddDancer", "[1, 40]", true},
                                    {"DanceAddDancer", "[8, 40]", false},
                                    {"DanceAddDancer", "[-1, 40]", false}});
    ExpectCallSenders("DancePlayer", Senders::Master, {"DanceStart"});
    ExpectCallSenders("DancePlayer", Senders::Owner, {"DanceMove", "DanceMiss", "DanceAddDancer"});
}

/// The dance game alone, begun as the lobby's play button begins it.
class DanceSolo : public EngineTest {
protected:
    /// `computers` dance beside the player, as in a game where they pose as online players.
    Ref<DanceGame> Begin(int computers = 0) {
        LoadScene("main");
        LoadScene("dance");
        game = DanceGame::Instance();
        const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
        if (!game || !lobby) {
            ADD_FAILURE() << "no game " << !game;
            return nullptr;
        }
        Step();
        lobby->StartButton();
        if (computers > 0) {
            // As the lobby seats them once nobody has come: the round is the player's own, with company.
            EXPECT_LT(static_cast<int>(game->currentState), static_cast<int>(DanceGame::state::PLAY));
            lobby->bFakeMultiplayer = true;
            lobby->playerCount = lobby->currentPlayerCount = computers + 1;
            lobby->players.resize(computers + 1);
            game->SeatsReady(*lobby);
        }
        if (!RunUntil([&] { return game->currentState == DanceGame::state::PLAY; })) {
            ADD_FAILURE() << "state " << static_cast<int>(game->currentState);
            return nullptr;
        }
        return game;
    }

    /// The first target in the circle's window, or -1.
    int InWindow() const {
        for (int i = 0; i < static_cast<int>(game->targets.size()); ++i) {
            const float dx = game->targets[i]->LocalPosition().x - game->targetCircle->object->LocalPosition().x;
            if (std::abs(dx) < DanceGame::kWindow) return i;
        }
        return -1;
    }

    /// Runs until track element `element` is the move in the circle; false if it never comes.
    bool UntilInCircle(int element) {
        return RunUntil(
            [&] {
                const int target = InWindow();
                return target >= 0 && game->trackCounter > element && game->targetTypes[target] >= 1 &&
                       game->SongClock() >= (element + kBeatsToCircle) * 0.5 - 0.25;
            },
            60);
    }

    /// Track element k enters at beat k and reaches the circle nine beats on, half a second a beat.
    static constexpr int kBeatsToCircle = 9;
    Ref<DanceGame> game;
};

TEST_F(DanceSolo, TheStageHasAPictureForEveryMoveAndASongLongEnoughToDance) {
    ASSERT_TRUE(Begin());
    EXPECT_EQ(game->buttonSprites.size(), 9u);
    EXPECT_EQ(game->targetHitSprites.size(), 8u);
    EXPECT_EQ(game->targetMissSprites.size(), 8u);
    EXPECT_EQ(game->moveButtons.size(), 8u);
    EXPECT_EQ(game->leftLights.size(), 7u);
    EXPECT_EQ(game->rightLights.size(), 7u);
    EXPECT_EQ(game->dancePositions.size(), 7u);
    EXPECT_GE(game->generatedTrack.size(), 15u);
    EXPECT_TRUE(dance::IsValidTrack(game->generatedTrack));
}

TEST_F(DanceSolo, EachMoveReachesTheCircleOnItsBeatOfTheSong) {
    ASSERT_TRUE(Begin());
    EXPECT_FLOAT_EQ(game->playSpeed, 400);
    int checked = 0;
    for (int k = 0; k < static_cast<int>(game->generatedTrack.size()) && checked < 6; ++k) {
        if (game->generatedTrack[k] < 1) continue;
        ASSERT_TRUE(UntilInCircle(k)) << k;
        // Inside the window means within 40 units, a tenth of a second at 400 a second, of the beat.
        EXPECT_NEAR(game->SongClock(), (k + kBeatsToCircle) * 0.5, 0.1 + kFrame) << k;
        const int lives = game->life;
        game->PressMoveButton(game->targetTypes[InWindow()]);
        EXPECT_EQ(game->life, lives) << k;
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

TEST_F(DanceSolo, PressesAreJudgedByTheSongAfterAPauseAndALongFrame) {
    ASSERT_TRUE(Begin());
    // A pause holds the song and the targets alike.
    game->SetPaused(true);
    const double before = game->SongClock();
    RunFor(3);
    EXPECT_DOUBLE_EQ(game->SongClock(), before);
    EXPECT_TRUE(game->song->IsPaused());
    game->SetPaused(false);
    Step(2);
    EXPECT_TRUE(game->song->IsPlaying());

    int move = 0;
    for (int k = 0; k < static_cast<int>(game->generatedTrack.size()); ++k) {
        if (game->generatedTrack[k] >= 1 && game->SongClock() < (k + kBeatsToCircle) * 0.5 - 1) {
            move = k;
            break;
        }
    }
    ASSERT_GT(move, 0);
    const double beat = (move + kBeatsToCircle) * 0.5;
    // Up to a third of a second before the beat in ordinary frames, then one long frame that lands on the beat.
    ASSERT_TRUE(RunUntil([&] { return game->SongClock() >= beat - 0.35; }, 60));
    engine->Step(static_cast<float>(beat - game->SongClock()));
    ASSERT_TRUE(RunUntil([&] { return game->SongClock() >= beat - 0.02; }, 1));
    const int target = InWindow();
    ASSERT_GE(target, 0);
    const int scoreBefore = MinigameStartPopup::Instance()->players[0].score;
    const int lives = game->life;
    game->PressMoveButton(game->targetTypes[target]);
    EXPECT_EQ(MinigameStartPopup::Instance()->players[0].score, scoreBefore + game->baseScore);
    EXPECT_EQ(game->life, lives);
    // A second press on the target that is done with is a wrong one, and costs a life.
    game->PressMoveButton(1);
    EXPECT_EQ(game->life, lives - 1);
}

TEST_F(DanceSolo, AHitScoresItsPointsTimesTheComboAndTheSpecialMoveSpendsIt) {
    ASSERT_TRUE(Begin());
    const int base = game->baseScore;
    const int special = game->specialScore;
    struct Case {
        int combo, move, points, comboAfter;
    };
    for (const Case c : {Case{1, 3, base, 2},
                         {3, 5, base * 3, 4},
                         {7, 1, base * 7, 8},
                         {8, 2, base * 8, 8},
                         {1, dance::kSpecial, special, 1},
                         {8, dance::kSpecial, special * 8, 1}}) {
        game->combo = c.combo;
        const int before = MinigameStartPopup::Instance()->players[0].score;
        game->GetScore(c.move);
        EXPECT_EQ(MinigameStartPopup::Instance()->players[0].score - before, c.points) << c.combo << " " << c.move;
        EXPECT_EQ(game->combo, c.comboAfter) << c.combo << " " << c.move;
    }
}

/// The best score that a track allows: every move hit, and the special move pressed whenever it pays more.
int BestScore(const std::vector<int>& track, int base, int special) {
    std::vector<int> best(dance::kMaxCombo + 2, 0);  // By combo, the best score of the moves still to come.
    for (auto move = track.rbegin(); move != track.rend(); ++move) {
        if (*move < 1) continue;
        std::vector<int> before(best.size(), 0);
        for (int combo = 1; combo <= dance::kMaxCombo; ++combo) {
            before[combo] = base * combo + best[std::min(combo + 1, dance::kMaxCombo)];
            if (combo == dance::kMaxCombo) before[combo] = std::max(before[combo], special * combo + best[1]);
        }
        best = before;
    }
    return best[1];
}

TEST_F(DanceSolo, TheSongsScoresSpanTheBands) {
    ASSERT_TRUE(Begin());
    const int beats = static_cast<int>(game->generatedTrack.size());
    int reachTheTop = 0;
    for (int seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        const int best = BestScore(dance::TrackWriter(beats).Generate(), game->baseScore, game->specialScore);
        if (dance::CoinsForScore(best) == 25) ++reachTheTop;
    }
    // A round played perfectly mostly pays the most; five hits in a row already pay the first coins.
    EXPECT_GE(reachTheTop, 15);
    EXPECT_EQ(dance::CoinsForScore(game->baseScore * (1 + 2 + 3 + 4 + 5)), 5);
    EXPECT_EQ(dance::CoinsForScore(game->baseScore * (1 + 2 + 3 + 4)), 0);
}

TEST_F(DanceSolo, AnyButtonOnAHiddenOutroBeatIsAMiss) {
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(RunUntil([&] { return InWindow() >= 0; }, 10));
    const int target = InWindow();
    for (const int button : {dance::kSpecial, 4}) {
        game->targetTypes[target] = dance::kOutro;
        game->combo = 5;
        const int lives = game->life;
        game->PressMoveButton(button);
        EXPECT_EQ(game->life, lives - 1) << button;
        EXPECT_EQ(game->combo, 1) << button;
        EXPECT_EQ(game->targetTypes[target], dance::kOutro) << button;
        EXPECT_EQ(MinigameStartPopup::Instance()->players[0].score, 0) << button;
    }
}

TEST_F(DanceSolo, APosingComputerDancesTheMovesThatThePlayerHits) {
    ASSERT_TRUE(Begin(1));
    ASSERT_EQ(game->playerCount, 2);
    game->computerAccuracy = 1;
    // The player hits every move as soon as it is in the circle, before the computer's turn at its middle.
    int hits = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const int target = InWindow();
            if (target >= 0 && game->targetTypes[target] >= 1) {
                game->PressMoveButton(game->targetTypes[target]);
                ++hits;
            }
            return game->trackCounter >= 30;
        },
        60));
    ASSERT_GT(hits, 3);
    EXPECT_EQ(game->life, 3);
    EXPECT_GT(MinigameStartPopup::Instance()->players[1].score, 0);
}

TEST_F(DanceSolo, StrayMessagesChangeNothing) {
    ASSERT_TRUE(Begin());
    const std::vector<int> track = game->generatedTrack;
    // A start that comes again, once the round is under way, is not taken.
    game->ClientStart(std::vector<int>(40, 1));
    EXPECT_EQ(game->generatedTrack, track);
    // A move about a player who has no row, or a dancer for a spot that does not exist.
    game->ReceiveMove(987654, 5000, 3);
    EXPECT_EQ(MinigameStartPopup::Instance()->players[0].score, 0);
    game->AddDancers(99, 1);
    game->AddDancers(-1, 1);
    EXPECT_EQ(game->dancingCharacters.size(), game->dancePositions.size());
}

TEST_F(DanceSolo, LosingTheLivesEndsTheRoundAndTheFirstRoundIsARecord) {
    ASSERT_TRUE(Begin());
    ASSERT_FALSE(Preferences::Has("dance_highscore"));
    ASSERT_TRUE(RunUntil([&] { return game->currentState == DanceGame::state::END; }, 60));
    EXPECT_EQ(game->life, 0);
    EXPECT_FALSE(game->song->IsPlaying());
    ASSERT_TRUE(RunUntil([&] { return game->currentState == DanceGame::state::RESULTS; }, 10));
    // The frames that resume a paused song leave a stopped one silent.
    RunFor(1);
    EXPECT_FALSE(game->song->IsPlaying());
    EXPECT_TRUE(Preferences::Has("dance_highscore"));
    EXPECT_EQ(Preferences::GetInt("dance_highscore"), 0);
}

TEST_F(DanceSolo, EachRoundIsLoggedFromItsStartToItsFinish) {
    LoadScene("main");
    BackendHub::Instance()->LoadProgression();  // The analytics hear nothing before the player's files are read.
    Step(3);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Begin());
        ASSERT_TRUE(RunUntil([&] { return game->currentState == DanceGame::state::RESULTS; }, 60));
        LoadScene("main");  // The round's scene ends as the player leaves it, or plays again.
        std::string events;
        Files::Read(Analytics::kFileName, events);
        const auto count = [&](const std::string& what) {
            size_t found = 0;
            for (size_t at = events.find(what); at != std::string::npos; at = events.find(what, at + 1)) ++found;
            return found;
        };
        EXPECT_EQ(count(R"("minigame_started")"), static_cast<size_t>(round));
        EXPECT_EQ(count(R"("minigame_finished")"), static_cast<size_t>(round));
        EXPECT_THAT(events, testing::HasSubstr(R"("minigame_status":"completed")"));
    }
}

}  // namespace
}  // namespace roam
