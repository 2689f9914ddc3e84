#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Image;
class ScoreBoard;
class SoccerCollider;
class SoccerTimeBoard;
class SpriteRenderer;
class Sprite;

/// Soccer penalties "soccer", alone: pull back from the ball and let go; the kicker runs up and the ball flies for
/// 0.4 s to the aimed point. Each of the 40 layouts puts its own obstacles round the goal. A goal brings the next
/// layout, a miss costs a life and repeats the layout; 40 goals or the last life end the game.
class SoccerGame : public Singleton<SoccerGame>, public Minigame {
public:
    static void Describe(Type<SoccerGame>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override { popupActive = paused; }
    bool Resumed(const MinigameExitPopup&) override {
        exitclicked = false;
        return true;
    }

    enum class SoccerState { INPUT_MOUSE_DOWN, INPUT, SHOOT_WAIT, SHOOT, FLYING, FALL, END, END_POPUP, RESTART };

    static constexpr int kLayouts = 40;
    static constexpr float kFlightSeconds = 0.4f;
    /// How far up the weakest kick flies, and how much more each unit of pull adds.
    static constexpr float kLeastLift = 4.5f;
    static constexpr float kLiftPerPull = 0.87f;
    static constexpr float kTimedSeconds = 6;

    void Wake() override;
    void Start() override;
    void Update() override;

    /// From the kicker's kick, at the moment its foot meets the ball.
    void Kick();
    void SetexitClicked(bool clicked) { exitclicked = clicked; }
    void InGameExitPopup();
    void TimeOut();
    void UnlimitedLife();
    void RandomLevel();
    void SetDifficulty();
    void LoseLife();
    static bool IsTimedLayout(int layout);
    static bool HasReferee(int layout);
    /// What a shot ending at `point` hits now: a goal, or the sound of what keeps it out (-1 when nothing does).
    struct Verdict {
        bool goal = false;
        int sound = -1;
    };
    Verdict Judge(Vec2 point) const;
    /// Where the ball flies for a pull to `pointer`, a point in the world; the last target if it is not below the
    /// ball.
    Vec3 AimAt(Vec2 pointer);

    Ref<Object> ballObject;
    Ref<Object> ballShadow;
    Ref<Object> arrowObject;
    std::vector<Ref<Object>> arrowColors;  ///< Weak, medium, strong.
    Ref<Animator> hitEffect;
    Ref<Animator> goalEffect;
    Ref<Animator> bg;
    std::vector<Ref<SpriteRenderer>> kickers;
    Ref<Animator> boyKicker;
    std::vector<Asset<Sprite>> kickersGirl;
    Ref<Object> levelDefault;
    std::vector<Ref<Object>> levels;
    std::vector<int> levelsList;
    int timer = 0;
    float timerFloat = 0;
    int lastSecond = 0;
    bool bTimer = false;
    bool bRandomReferee = false;
    Ref<SoccerTimeBoard> timeBoard;
    Ref<Object> goalHeight;
    Ref<Object> blockHeight;
    float fallSpeed = 6;
    Vec3 startPosition;
    Vec3 targetPosition;
    Vec3 resetPosition;
    SoccerState state = SoccerState::INPUT_MOUSE_DOWN;
    SoccerState nextState = SoccerState::INPUT_MOUSE_DOWN;
    int level = 0;
    int score = 0;
    int result = 0;  ///< One for every five goals.
    Ref<ScoreBoard> scoreBoard;
    std::vector<Ref<Image>> heartObjects;
    int lives = 0;
    bool bGoal = false;
    bool bPass = false;
    float stateTimer = 0;
    float force = 0;
    bool popupActive = false;
    bool bCheat = false;
    bool exitclicked = false;
    bool ball_kicked = false;

private:
    void RunClock();
    void RunReferee();
    void Step();
    void RestOnSpot();
    void Aim();
    void Fly();
    void JudgeShot();
    void Fall();
    void EndGame();
    Ref<Animator> LayoutAnimator() const;
    float BallRadius() const;
    void SetBallOrder(int order);
};

}  // namespace roam
