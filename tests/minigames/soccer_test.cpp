#include <cmath>
#include <optional>
#include <set>

#include "minigames/arcade/soccer/soccer_game.h"
#include "minigames/arcade/soccer/soccer_parts.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_center.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using State = SoccerGame::SoccerState;

/// Soccer penalties, begun as the town's panel begins it.
class Soccer : public EngineTest {
protected:
    Ref<SoccerGame> Begin() {
        LoadScene("main");
        LoadScene("soccer");
        game = SoccerGame::Instance();
        if (!game) return nullptr;
        Step();
        return game;
    }

    /// Puts layout `layout` in front of the ball, as a goal or a miss would.
    void Show(int layout) {
        game->level = layout;
        game->SetDifficulty();
        RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; });
        RunFor(0.3f);
    }

    /// The pull, from the ball down to a point of the world, that sends the ball to `target`; none for a target the
    /// weakest kick flies past.
    std::optional<Vec2> PullFor(Vec2 target) const {
        const Vec2 start = game->startPosition.XY();
        const Vec2 line = target - start;
        if (line.y <= SoccerGame::kLeastLift) return std::nullopt;
        const float pull = (line.y - SoccerGame::kLeastLift) / SoccerGame::kLiftPerPull;
        return start - line.Normalized() * pull;
    }

    /// A finger on the screen pulls from the ball to `pointer` and lets go; true once the shot has been judged.
    bool Shoot(Vec2 pointer) {
        const Ref<Camera> camera = Camera::Main();
        const Vec2 from = camera->WorldToScreen(game->startPosition.XY());
        const Vec2 to = camera->WorldToScreen(pointer);
        InputFeed::FingerDown(0, from);
        Step(2);
        for (int i = 1; i <= 6; ++i) {
            InputFeed::FingerMove(0, from + (to - from) * (i / 6.0f));
            Step();
        }
        InputFeed::FingerUp(0, to);
        return RunUntil([&] { return game->state == State::FALL; }, 5);
    }

    Ref<SoccerGame> game;
};

TEST_F(Soccer, EveryLayoutIsWonByAKick) {
    ASSERT_TRUE(Begin());
    game->UnlimitedLife();  // Misses while searching cost nothing.
    for (int layout = 0; layout < SoccerGame::kLayouts; ++layout) {
        game->score = 1;  // So that no goal here is the fortieth, which would end the game.
        Show(layout);
        bool won = false;
        // Points in the goal that are open now, tried by a real kick each until one goes in.
        for (float y = 3.8f; y >= 1.6f && !won; y -= 0.3f) {
            for (float x = -3; x <= 3.01f && !won; x += 0.3f) {
                if (!game->Judge({x, y}).goal) continue;
                const std::optional<Vec2> pull = PullFor({x, y});
                // The finger must stay on the screen.
                if (!pull || pull->y < -6.4f) continue;
                const int before = game->score;
                ASSERT_TRUE(Shoot(*pull)) << "layout " << layout;
                won = game->score == before + 1;
                ASSERT_TRUE(RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; }, 5))
                    << "layout " << layout << " state " << static_cast<int>(game->state) << " score " << game->score;
                if (!won) Show(layout);
            }
        }
        EXPECT_TRUE(won) << "layout " << layout << " can't be won";
    }
}

TEST_F(Soccer, TheFortyLayoutsHoldTheTenObstacleKindsAndTheirClocksAndReferees) {
    ASSERT_TRUE(Begin());
    ASSERT_EQ(static_cast<int>(game->levels.size()), SoccerGame::kLayouts);
    EXPECT_EQ(game->kickers.size(), 3u);
    EXPECT_EQ(game->kickersGirl.size(), 3u);
    EXPECT_EQ(game->arrowColors.size(), 3u);
    EXPECT_GE(game->heartObjects.size(), 1u);
    std::set<SoccerCollider::SoccerColliderSoundType> kinds;
    for (int layout = 0; layout < SoccerGame::kLayouts; ++layout) {
        game->level = layout;
        game->SetDifficulty();
        EXPECT_EQ(game->bTimer, layout == 17 || layout == 29 || layout == 34 || layout == 36) << layout;
        EXPECT_EQ(game->bRandomReferee, layout == 28 || layout == 39) << layout;
        for (const Ref<SoccerCollider>& part : game->levels[layout]->FindAllInChildren<SoccerCollider>()) {
            if (part->type == SoccerCollider::SoccerColliderType::BLOCKER ||
                part->type == SoccerCollider::SoccerColliderType::TEAMMATE) {
                kinds.insert(part->soundType);
            }
        }
    }
    EXPECT_EQ(kinds.size(), 10u);
}

TEST_F(Soccer, ObstaclesAndPostsKeepTheBallOutAndSoundAsWhatTheyAre) {
    ASSERT_TRUE(Begin());
    struct Case {
        int layout;
        Vec2 point;
        bool goal;
        int sound;
    };
    for (const Case c : {Case{0, {0, 3}, true, -1},
                         {0, {3.48f, 2.5f}, false, 3},
                         {0, {0, 4.4f}, false, 3},
                         {0, {0, 0.6f}, false, -1},
                         {1, {0, 2}, false, 8},
                         {5, {0, 1.6f}, false, 24},
                         {5, {0, 3.5f}, true, -1},
                         {8, {-2.3f, 2}, false, 9},
                         {9, {0.6f, 2}, false, 10},
                         {10, {0.4f, 2}, false, 12},
                         {11, {1.7f, 2}, false, 26},
                         {12, {-1.6f, 2.5f}, false, 23},
                         {22, {0, 2.35f}, false, 17}}) {
        Show(c.layout);
        const SoccerGame::Verdict verdict = game->Judge(c.point);
        EXPECT_EQ(verdict.goal, c.goal) << c.layout << " at " << c.point.x << ", " << c.point.y;
        EXPECT_EQ(verdict.sound, c.sound) << c.layout << " at " << c.point.x << ", " << c.point.y;
    }
}

TEST_F(Soccer, ATeamMatePassesTheBallIntoTheGoal) {
    ASSERT_TRUE(Begin());
    Show(14);
    ASSERT_TRUE(Shoot(*PullFor({-4.7f, 1.4f})));
    EXPECT_TRUE(game->bGoal);
    EXPECT_EQ(game->score, 1);
}

TEST_F(Soccer, AMissCostsALifeAndRepeatsTheLayout) {
    ASSERT_TRUE(Begin());
    Show(7);
    ASSERT_TRUE(Shoot({6, -6}));  // Far off to the left of the goal.
    EXPECT_FALSE(game->bGoal);
    ASSERT_TRUE(RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; }, 5));
    EXPECT_EQ(game->lives, 2);
    EXPECT_EQ(game->level, 7);
    EXPECT_TRUE(game->levels[7]->IsActive());
    // So with every kind of layout: the first, a timed one, one with a referee, and the last.
    game->UnlimitedLife();
    for (const int layout : {0, 17, 28, 39}) {
        Show(layout);
        ASSERT_TRUE(Shoot({6, -6})) << layout;
        ASSERT_TRUE(RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; }, 5)) << layout;
        EXPECT_EQ(game->level, layout);
        EXPECT_TRUE(game->levels[layout]->IsActive()) << layout;
        EXPECT_EQ(game->score, 0) << layout;
    }
}

TEST_F(Soccer, TheLastLifeEndsTheGameAndALateKickDoesNotWakeIt) {
    ASSERT_TRUE(Begin());
    Show(17);  // Timed.
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(Shoot({6, -6})) << shot;
        ASSERT_TRUE(RunUntil([&] { return game->state != State::FALL; }, 5));
    }
    EXPECT_EQ(game->lives, 0);
    ASSERT_TRUE(RunUntil([&] { return game->state == State::END_POPUP; }, 5));
    EXPECT_TRUE(RewardScreen::IsShown());
    // A kick that comes now, and the clock, change nothing: no life below zero, no shot.
    game->Kick();
    RunFor(8);
    EXPECT_EQ(game->state, State::END_POPUP);
    EXPECT_EQ(game->lives, 0);
}

TEST_F(Soccer, TheClockThatTakesTheLastLifeInTheRunUpEndsTheGameForGood) {
    ASSERT_TRUE(Begin());
    Show(17);  // Timed.
    for (int shot = 0; shot < 2; ++shot) {
        ASSERT_TRUE(Shoot({6, -6})) << shot;
        ASSERT_TRUE(RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; }, 5));
    }
    ASSERT_EQ(game->lives, 1);
    // The last aim is let go, and the clock runs out while the kicker runs up to the ball.
    const Ref<Camera> camera = Camera::Main();
    const Vec2 from = camera->WorldToScreen(game->startPosition.XY());
    const Vec2 to = camera->WorldToScreen(*PullFor({0, 2.8f}));
    InputFeed::FingerDown(0, from);
    Step(2);
    InputFeed::FingerMove(0, to);
    Step();
    InputFeed::FingerUp(0, to);
    ASSERT_TRUE(RunUntil([&] { return game->state == State::SHOOT_WAIT; }, 1));
    game->timerFloat = 0.01f;
    bool flew = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            flew = flew || game->state == State::FLYING;
            return game->state == State::END_POPUP;
        },
        5));
    EXPECT_FALSE(flew);
    EXPECT_EQ(game->lives, 0);
    EXPECT_EQ(game->score, 0);
    // The kick that the run-up still owes, and the clock, wake nothing.
    game->Kick();
    RunFor(8);
    EXPECT_EQ(game->state, State::END_POPUP);
    EXPECT_EQ(game->lives, 0);
    EXPECT_FALSE(game->ballObject->IsActive());
}

TEST_F(Soccer, FiveGoalsPayACoin) {
    ASSERT_TRUE(Begin());
    game->UnlimitedLife();
    Show(0);
    for (int goal = 0; goal < 5; ++goal) {
        game->level = 0;
        Show(0);
        ASSERT_TRUE(Shoot(*PullFor({0, 2.8f}))) << goal;
        ASSERT_TRUE(game->bGoal) << goal;
        ASSERT_TRUE(RunUntil([&] { return game->state == State::INPUT_MOUSE_DOWN; }, 5));
    }
    EXPECT_EQ(game->score, 5);
    EXPECT_EQ(game->result, 1);
    // Three misses end the game, and the results pay the coin out.
    game->UnlimitedLife();
    for (int shot = 0; shot < 3; ++shot) {
        ASSERT_TRUE(Shoot({6, -6})) << shot;
        ASSERT_TRUE(RunUntil([&] { return game->state != State::FALL; }, 5));
    }
    ASSERT_TRUE(RunUntil([&] { return game->state == State::END_POPUP; }, 5));
    ASSERT_TRUE(RewardScreen::Instance());
    EXPECT_EQ(RewardScreen::Instance()->rewardCoin, 1);
    EXPECT_EQ(RewardScreen::Instance()->centerPart->player_result, 1);
}

}  // namespace
}  // namespace roam
