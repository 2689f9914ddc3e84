/*
 * Runs a soccer shooting game as a state machine: press, pull to aim, wait for the kick, flight,
 * verdict, fall, then the next shot or the end. Update copies `state` to `nextState`, lets the
 * clock, the referee and Step choose, and commits the choice last. Kick and TimeOut change the
 * state directly instead. RandomLevel picks a layout from the score and SetDifficulty then sets it
 * up, so they run in that order. A goal moves on to a new layout, while a miss or a run-out clock
 * costs a life and repeats the same one.
 */
#include "minigames/arcade/soccer/soccer_game.h"

#include <algorithm>
#include <cmath>

#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/arcade/basketball/score_board.h"
#include "minigames/arcade/soccer/soccer_parts.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

// Sounds of the scene's minigame list.
constexpr int kGoalSound = 0;
constexpr int kKickSound = 1;
constexpr int kMissSound = 2;
constexpr int kPostSound = 3;
constexpr int kEndSound = 21;
constexpr int kTickSound = 31;
constexpr int kTimeUpSound = 32;
constexpr int kSetUpSound = 33;

// The first and last layouts have fixed places, at scores 0 and 39; those between are drawn at
// random.
constexpr int kFirstLayout = 0;
constexpr int kLastLayout = 39;
// Draws are made among the first five layouts left, so the order varies but still follows the list
// roughly.
constexpr int kLayoutWindow = 5;
constexpr int kGoalsForResult = 5;
constexpr float kDropSeconds = 1;
// Counted from the start of the fall, so it includes kDropSeconds: the ball drops for up to 1
// second and then rests for 0.8.
constexpr float kNextShotSeconds = 1.8f;
constexpr float kEndSeconds = 0.5f;
constexpr float kRefereeLeast = 1, kRefereeMost = 3;
constexpr int kRefereeKinds = 4;
constexpr float kGoalDropSlowdown = 1.5f;
constexpr int kRestingOrder = 5;
constexpr int kInFrontOrder = 1;
constexpr Vec3 kPassFrom{-5, 1, 0};
constexpr Vec3 kPassTo{0, 3, 0};
constexpr float kMinLift = 0.1f;  ///< The least share of the pull that must point up for a new aim.

// Gives the sound for what the ball ran into, or -1 for none, which JudgeShot does not play. The
// upper bound of the draw is left out, so PERSON gets 6 or 7.
int SoundOf(SoccerCollider::SoccerColliderSoundType kind) {
    using Kind = SoccerCollider::SoccerColliderSoundType;
    // There is no default case, so a compiler can warn when a new kind is not handled here.
    switch (kind) {
        case Kind::PERSON: return Random::Int(6, 8);
        case Kind::GOALKEEPER: return 8;
        case Kind::CAMERAMAN: return 9;
        case Kind::BAND: return 10;
        case Kind::MASCOT: return 12;
        case Kind::BASKETBALL: return 17;
        case Kind::WALL: return 24;
        case Kind::POMPOM: return 26;
        case Kind::SHEET: return 23;
        case Kind::TEAMMATE: return -1;
    }
    return -1;
}

}  // namespace

ROAM_COMPONENT(SoccerGame);

void SoccerGame::Describe(Type<SoccerGame>& type) {
    type.Field("ballObject", &SoccerGame::ballObject).Required();
    type.Field("ballShadow", &SoccerGame::ballShadow).Required();
    type.Field("arrowObject", &SoccerGame::arrowObject).Required();
    type.Field("arrowColors", &SoccerGame::arrowColors).Required();
    type.Field("hitEffect", &SoccerGame::hitEffect).Required();
    type.Field("goalEffect", &SoccerGame::goalEffect).Required();
    type.Field("bg", &SoccerGame::bg).Required();
    type.Field("kickers", &SoccerGame::kickers).Required();
    type.Field("boyKicker", &SoccerGame::boyKicker).Required();
    type.Field("kickersGirl", &SoccerGame::kickersGirl).Required();
    type.Field("levelDefault", &SoccerGame::levelDefault).Required();
    type.Field("levels", &SoccerGame::levels).Required();
    type.Field("timeBoard", &SoccerGame::timeBoard).Required();
    type.Field("goalHeight", &SoccerGame::goalHeight).Required();
    type.Field("blockHeight", &SoccerGame::blockHeight).Required();
    type.Field("fallSpeed", &SoccerGame::fallSpeed);
    type.Field("scoreBoard", &SoccerGame::scoreBoard).Required();
    type.Field("heartObjects", &SoccerGame::heartObjects).Required();
    type.Field("state", &SoccerGame::state).InspectOnly();
    type.Field("level", &SoccerGame::level).InspectOnly();
    type.Field("score", &SoccerGame::score).InspectOnly();
    type.Field("result", &SoccerGame::result).InspectOnly();
    type.Field("lives", &SoccerGame::lives).InspectOnly();
    type.Field("bGoal", &SoccerGame::bGoal).InspectOnly();
    type.Field("timerFloat", &SoccerGame::timerFloat).InspectOnly();
    type.Field("targetPosition", &SoccerGame::targetPosition).InspectOnly();
    type.Field("startPosition", &SoccerGame::startPosition).InspectOnly();
    type.Field("popupActive", &SoccerGame::popupActive).InspectOnly();
    type.Method("Kick", &SoccerGame::Kick);
    type.Method("SetexitClicked", &SoccerGame::SetexitClicked);
    type.Method("InGameExitPopup", &SoccerGame::InGameExitPopup);
    type.Method("TimeOut", &SoccerGame::TimeOut);
    type.Method("UnlimitedLife", &SoccerGame::UnlimitedLife);
}

void SoccerGame::Wake() { Singleton::Wake(); }

void SoccerGame::Start() {
    exitclicked = false;
    // `resetPosition` keeps the ball's spot for the whole game. `startPosition` is moved by a
    // team-mate's pass and is set back from it in SetDifficulty.
    startPosition = resetPosition = targetPosition = ballObject->Position();
    // One life for each heart, so LoseLife can use the count as an index into the hearts.
    lives = Count(heartObjects);
    const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance();
    if (looks && looks->IsGirl()) {
        // Stops at the shorter list, so kickers without a girl sprite keep their own.
        for (int i = 0; i < Count(kickers) && i < Count(kickersGirl); ++i) kickers[i]->SetSprite(kickersGirl[i]);
    }
    levelsList.clear();
    // Takes in layouts 1 to 38; RandomLevel places 0 and 39 by itself.
    for (int layout = kFirstLayout + 1; layout < kLastLayout; ++layout) levelsList.push_back(layout);
    RandomLevel();
    SetDifficulty();
}

// Marks the first seat as the player's own, so the lobby must already hold at least one.
void SoccerGame::SeatsReady(MinigameStartPopup& lobby) {
    lobby.players[0].bSelf = true;
    lobby.players[0].mode = MinigameStartPopup::kHuman;
}

// These layouts must stay apart from those of HasReferee, because the clock and the referee both
// count down in `timerFloat`.
bool SoccerGame::IsTimedLayout(int layout) { return layout == 17 || layout == 29 || layout == 34 || layout == 36; }
bool SoccerGame::HasReferee(int layout) { return layout == 28 || layout == 39; }

void SoccerGame::RandomLevel() {
    // The score is compared with layout numbers because each goal moves one layout on. Scores 1 to
    // 38 use up the 38 listed layouts one by one, so none comes twice.
    if (score == kFirstLayout) {
        level = kFirstLayout;
    } else if (score == kLastLayout) {
        level = kLastLayout;
    } else if (!levelsList.empty()) {
        // The first draw is among layouts 1 to 5. If 3 is taken, the next is among 1, 2, 4, 5 and
        // 6. Near the end the window shrinks to what is left.
        const int pick = Random::Int(0, std::min(kLayoutWindow, Count(levelsList)));
        level = levelsList[pick];
        levelsList.erase(levelsList.begin() + pick);
    }
}

// Also called to repeat a layout after a lost life, which gives a timed one its full time again.
void SoccerGame::SetDifficulty() {
    AudioSystem::PlayMinigameSound(kSetUpSound);
    levelDefault->SetActive(false);
    // Undoes the new start line that a team-mate's pass may have left.
    startPosition = resetPosition;
    for (int i = 0; i < Count(levels); ++i) levels[i]->SetActive(i == level);
    bTimer = IsTimedLayout(level);
    timeBoard->object->SetActive(bTimer);
    if (bTimer) {
        timerFloat = kTimedSeconds;
        lastSecond = static_cast<int>(kTimedSeconds);
        timeBoard->SetTimeDisplay(lastSecond);
    }
    bRandomReferee = HasReferee(level);
}

// Null when the level has no entry in the list or its object has no animator, so callers test the
// result before use.
Ref<Animator> SoccerGame::LayoutAnimator() const {
    return HasIndex(levels, level) ? levels[level]->Find<Animator>() : nullptr;
}

// The collider's radius in world units, scaled by x alone. Fly and Judge both use it, so the ball
// is equally large for a pass and for the verdict.
float SoccerGame::BallRadius() const {
    const Ref<CircleCollider> circle = ballObject->Find<CircleCollider>();
    return circle ? circle->Radius() * ballObject->WorldScale().x : 0.3f;
}

void SoccerGame::SetBallOrder(int order) {
    if (const Ref<SpriteRenderer> sprite = ballObject->Find<SpriteRenderer>()) sprite->order = order;
}

void SoccerGame::Update() {
    nextState = state;
    stateTimer += Time::Delta();
    // An open popup stops the clock and the referee, but Step still runs; Aim tests the popup
    // itself.
    if (!popupActive) {
        RunClock();
        RunReferee();
    }
    Step();
    // The timer restarts only on a real change, so each state entered here measures its own time
    // from 0.
    if (nextState != state) {
        state = nextState;
        stateTimer = 0;
        // The ball is back on its spot in the frame that the next shot may begin.
        if (state == SoccerState::INPUT_MOUSE_DOWN) RestOnSpot();
    }
}

void SoccerGame::RunClock() {
    // A game that is over, or has no life left to lose, runs no clock.
    if (!bTimer || gin::IsPointerStayOverUI() || lives <= 0 || state == SoccerState::END ||
        state == SoccerState::END_POPUP) {
        return;
    }
    if (timerFloat > 0) {
        // Held at 0 so that the board shows no negative time.
        timerFloat = std::max(0.0f, timerFloat - Time::Delta());
        timer = static_cast<int>(std::floor(timerFloat));
        timeBoard->SetTimeDisplay(timer);
        // Ticks once for each whole second that passes, not once a frame.
        if (timer != lastSecond) {
            lastSecond = timer;
            AudioSystem::PlayMinigameSound(kTickSound);
        }
        // When the time reaches 0, the code below runs in this same frame.
        if (timerFloat > 0) return;
    }
    AudioSystem::PlayMinigameSound(kTimeUpSound);
    LoseLife();
    // Lives may also be unchanged here, as LoseLife takes none while `bCheat` is on; the layout is
    // then simply repeated.
    if (lives > 0) {
        if (const Ref<Animator> layout = LayoutAnimator()) layout->SetTrigger("reset");
        nextState = SoccerState::INPUT_MOUSE_DOWN;
        SetDifficulty();
    } else {
        nextState = SoccerState::END;
    }
}

void SoccerGame::RunReferee() {
    if (!bRandomReferee || state == SoccerState::END || state == SoccerState::END_POPUP) return;
    // On referee layouts `timerFloat` is the wait before the next gesture, not a limit for the
    // player.
    if (timerFloat > 0) {
        timerFloat -= Time::Delta();
        return;
    }
    if (const Ref<Animator> layout = LayoutAnimator()) {
        layout->SetTrigger("put");
        layout->SetInt("type", Random::Int(0, kRefereeKinds));
        layout->SetTrigger("pull");
    }
    // Drawn even without an animator, so the lookup is not repeated each frame.
    timerFloat = Random::Real(kRefereeLeast, kRefereeMost);
}

void SoccerGame::Step() {
    switch (state) {
        case SoccerState::INPUT_MOUSE_DOWN:
            RestOnSpot();
            if (Input::PointerPressed()) {
                // A press on the interface with a popup open is no shot: `exitclicked` keeps Aim
                // from acting on it.
                if (gin::IsPointerOverUI() && popupActive) {
                    exitclicked = true;
                } else {
                    nextState = SoccerState::INPUT;
                }
            }
            break;
        case SoccerState::INPUT: Aim(); break;
        // Nothing here ends the wait; Kick does, and the ball stays where it is until then.
        case SoccerState::SHOOT_WAIT: break;
        case SoccerState::SHOOT:
            if (const Ref<Animator> ball = ballObject->Find<Animator>()) ball->SetBool("fly", true);
            // SHOOT lasts for one Step, so the flight time starts from 0 in FLYING.
            nextState = SoccerState::FLYING;
            break;
        case SoccerState::FLYING: Fly(); break;
        case SoccerState::FALL: Fall(); break;
        case SoccerState::END:
            // EndGame moves on to END_POPUP, so the result is handed over only once.
            if (stateTimer >= kEndSeconds) EndGame();
            break;
        case SoccerState::END_POPUP:
        case SoccerState::RESTART: break;
    }
}

// Undoes what a shot changed: position, drawing order, shadow and flying animation. It runs on
// each frame of the wait for a press, so repeating it must change nothing more.
void SoccerGame::RestOnSpot() {
    ballObject->SetPosition(startPosition);
    SetBallOrder(kRestingOrder);
    ballShadow->SetActive(true);
    if (const Ref<Animator> ball = ballObject->Find<Animator>()) ball->SetBool("fly", false);
}

// Works like a slingshot: the shot goes from the pointer through the ball's spot, so pulling down
// sends it up, and a longer pull sends it farther.
Vec3 SoccerGame::AimAt(Vec2 pointer) {
    Vec3 d = Vec3{startPosition.x, startPosition.y, 0} - Vec3{pointer.x, pointer.y, 0};
    force = d.Length();
    // A pull of no length would divide by zero. The zero vector fails the lift test below, so the
    // earlier target stays.
    d = force > 0 ? d / force : Vec3{};
    if (d.y > kMinLift) {
        // Dividing by d.y makes the height gained depend on the pull's strength alone, not on its
        // angle. With a lift of 2 and a direction of (0.6, 0.8), the reach is 2.5 and the target
        // lies 1.5 across and 2 up. kMinLift keeps the divisor from getting close to 0.
        const float reach = (force * kLiftPerPull + kLeastLift) / d.y;
        targetPosition = startPosition + d * reach;
    }
    // The arrow: its colour by strength, turned along the pull and growing with it.
    constexpr float kWeak = 1, kStrong = 1.9f, kShortPull = 0.6f;
    // The limits belong to the weaker colour: a force of exactly 1.9 still gives 1.
    const int colour = force > kStrong ? 2 : force > kWeak ? 1 : 0;
    for (int i = 0; i < Count(arrowColors); ++i) arrowColors[i]->SetActive(i == colour);
    arrowObject->SetActive(true);
    // atan2 gives 90 degrees for a shot straight up, so taking off 90 leaves the arrow unturned in
    // that case.
    arrowObject->SetAngle(std::atan2(d.y, d.x) * 180 / 3.14159265f - 90);
    // Short pulls keep a fixed size. A force of 2 gives 1.2, and growth stops at 1.45, reached at
    // a force of about 2.83.
    const float size = force <= kShortPull ? 0.75f : std::min(0.6f + 0.3f * force, 1.45f);
    arrowObject->SetLocalScale({size, size, 1});
    return targetPosition;
}

void SoccerGame::Aim() {
    if (Input::PointerHeld() && !popupActive && !exitclicked && !gin::IsPointerStayOverUI()) {
        boyKicker->SetTrigger("kick_wait");
        const Ref<Camera> camera = Camera::Main();
        if (camera) AimAt(camera->ScreenToWorld(Input::PointerPosition()));
        // Remembers that a pull was seen, so a release without one does not shoot and the state
        // stays INPUT for another try.
        ball_kicked = true;
    }
    if (Input::PointerReleased() && !popupActive && !exitclicked && !gin::IsPointerOverUI() && ball_kicked) {
        boyKicker->SetTrigger("kick");
        ball_kicked = false;
        arrowObject->SetActive(false);
        // Letting go only starts the kicker's animation; the ball leaves when Kick is called.
        nextState = SoccerState::SHOOT_WAIT;
    }
}

void SoccerGame::Kick() {
    // Only a kick that was asked for is taken; a late one must not wake a game that has ended meanwhile.
    if (state != SoccerState::SHOOT_WAIT) return;
    Log::Debug("Kick called");
    AudioSystem::PlayMinigameSound(kKickSound);
    boyKicker->ResetTrigger("kick_wait");
    // Both are set so that the change holds whether the call comes during Update or between two of
    // them. Update then sees no difference to commit, so the timer has to be reset by hand.
    state = nextState = SoccerState::SHOOT;
    stateTimer = 0;
    if (const Ref<Animator> layout = LayoutAnimator()) layout->SetTrigger("kick");
}

void SoccerGame::Fly() {
    ballShadow->SetActive(false);
    // Capped at 1 so that a long frame does not carry the ball past its target.
    const float progress = std::min(stateTimer / kFlightSeconds, 1.0f);
    ballObject->SetPosition(startPosition + (targetPosition - startPosition) * progress);
    const Vec2 at{ballObject->Position().x, ballObject->Position().y};
    for (const Ref<Collider>& hit : Physics::InCircle(at, BallRadius())) {
        const Ref<SoccerCollider> tag = hit->object->Find<SoccerCollider>();
        // `bPass` allows one pass per shot; without it the ball could be passed again on the next
        // frame while still touching the team-mate.
        if (!tag || tag->type != SoccerCollider::SoccerColliderType::TEAMMATE || bPass) continue;
        // A team-mate passes the ball on into the goal, on a new line at the same progress.
        SetBallOrder(kInFrontOrder);
        if (const Ref<Animator> mate = hit->object->FindInParents<Animator>()) mate->SetTrigger("kick");
        if (const Ref<Animator> layout = LayoutAnimator()) layout->SetTrigger("wall");
        // Only the ends of the line change and the timer runs on. At half the flight, the ball
        // continues from (-2.5, 2), the middle of the new line.
        startPosition = kPassFrom;
        targetPosition = kPassTo;
        bPass = true;
        break;
    }
    if (stateTimer >= kFlightSeconds) JudgeShot();
}

// Judges the ball's end point, not its path. A blocker or post returns at once and so outweighs a
// goal touched at the same point, whatever the order of the hits. After a pass both are ignored
// and only the goal counts.
SoccerGame::Verdict SoccerGame::Judge(Vec2 point) const {
    Verdict verdict;
    for (const Ref<Collider>& hit : Physics::InCircle(point, BallRadius())) {
        const Ref<SoccerCollider> tag = hit->object->Find<SoccerCollider>();
        if (!tag) continue;
        using Kind = SoccerCollider::SoccerColliderType;
        if (tag->type == Kind::BLOCKER && !bPass) return {false, SoundOf(tag->soundType)};
        if (tag->type == Kind::GOALPOST && !bPass) return {false, kPostSound};
        if (tag->type == Kind::GOAL) verdict.goal = true;
    }
    return verdict;
}

void SoccerGame::JudgeShot() {
    const Verdict verdict = Judge({targetPosition.x, targetPosition.y});
    bGoal = verdict.goal;
    // Cleared only after Judge has read it, so that the next shot can be passed again.
    bPass = false;
    if (verdict.sound >= 0) AudioSystem::PlayMinigameSound(verdict.sound);
    const Ref<Animator> layout = LayoutAnimator();
    if (bGoal) {
        if (layout) layout->SetTrigger("goal");
        // Stops the clock, so that time cannot run out and cost a life while the ball drops after
        // a goal.
        bTimer = false;
        SetBallOrder(kInFrontOrder);
        hitEffect->SetTrigger("hit");
        goalEffect->SetTrigger("goal");
        bg->SetTrigger("goal");
        ++score;
        scoreBoard->SetScoreDisplay(score);
        boyKicker->SetTrigger("cheer");
        AudioSystem::PlayMinigameSound(kGoalSound);
        // Goals 5, 10, 15 and so on each add one, so a score of 12 ends with a result of 2.
        if (score % kGoalsForResult == 0) ++result;
    } else {
        SetBallOrder(kRestingOrder);
        hitEffect->SetTrigger("miss");
        bg->SetTrigger("miss");
        if (layout) layout->ResetTrigger("goal");
        AudioSystem::PlayMinigameSound(kMissSound);
    }
    hitEffect->object->SetPosition(targetPosition.WithZ(hitEffect->object->Position().z));
    if (const Ref<SpriteRenderer> effect = hitEffect->object->Find<SpriteRenderer>()) {
        // Keeps the effect one step below the ball's order, which was set just above and differs
        // between goal and miss.
        if (const Ref<SpriteRenderer> ball = ballObject->Find<SpriteRenderer>()) effect->order = ball->order - 1;
    }
    ballObject->SetPosition(targetPosition);
    nextState = SoccerState::FALL;
}

void SoccerGame::Fall() {
    // Leaves only the first kicker showing, whichever one the animation had on.
    for (int i = 0; i < Count(kickers); ++i) kickers[i]->object->SetActive(i == 0);
    if (const Ref<Animator> ball = ballObject->Find<Animator>()) ball->SetBool("fly", false);
    if (stateTimer <= kDropSeconds) {
        const float floorY = (bGoal ? goalHeight : blockHeight)->Position().y;
        // A ball in the goal drops more slowly: a fall speed of 6 becomes 4.
        const float speed = bGoal ? fallSpeed / kGoalDropSlowdown : fallSpeed;
        Vec3 at = ballObject->Position();
        // The floor is a lower limit, so the ball does not sink through it on a long frame, and
        // one that ended below it is lifted onto it.
        at.y = std::max(floorY, at.y - speed * Time::Delta());
        ballObject->SetPosition(at);
        // The shadow was hidden for the flight and returns only under a landed ball.
        if (at.y <= floorY) {
            ballShadow->SetActive(true);
            ballShadow->SetPosition(at.WithZ(ballShadow->Position().z));
        }
    }
    if (stateTimer < kNextShotSeconds) return;
    // The shadow followed the ball to where it landed, and RestOnSpot only shows it again, so its
    // place is restored here.
    ballShadow->SetPosition(resetPosition.WithZ(ballShadow->Position().z));
    if (bGoal) {
        // The goal on the last layout, 39, makes the score 40 and ends the game.
        if (score > kLastLayout) {
            nextState = SoccerState::END;
            return;
        }
        nextState = SoccerState::INPUT_MOUSE_DOWN;
        RandomLevel();
        SetDifficulty();
        return;
    }
    // After a miss RandomLevel is not called, so the same layout is played again.
    LoseLife();
    if (lives <= 0) {
        nextState = SoccerState::END;
        return;
    }
    if (const Ref<Animator> layout = LayoutAnimator()) layout->SetTrigger("reset");
    nextState = SoccerState::INPUT_MOUSE_DOWN;
    SetDifficulty();
}

void SoccerGame::LoseLife() {
    if (bCheat || lives <= 0) return;
    // Lowered first, so the new count is the index of the heart to hide: with three hearts, number
    // 2 goes first.
    --lives;
    if (HasIndex(heartObjects, lives)) heartObjects[lives]->object->SetActive(false);
}

void SoccerGame::EndGame() {
    levelDefault->SetActive(true);
    if (HasIndex(levels, level)) levels[level]->SetActive(false);
    for (const Ref<SpriteRenderer>& kicker : kickers) kicker->object->SetActive(false);
    ballObject->SetActive(false);
    ballShadow->SetActive(false);
    // Keeps the clock, the referee and aiming off from here on.
    popupActive = true;
    // One coin for every five goals, paid as the screen counts it up onto the balance.
    EndMinigame("soccer", {.score = score, .reward = MinigameReward{.coin = result}, .result = result});
    AudioSystem::PlayMinigameSound(kEndSound);
    nextState = SoccerState::END_POPUP;
}

void SoccerGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

// Sets both for the same reason as Kick; Step then ends the game by way of END.
void SoccerGame::TimeOut() { nextState = state = SoccerState::END; }

// A second call turns it off again. Black hearts show that it is on, and white gives them back
// their own colours.
void SoccerGame::UnlimitedLife() {
    bCheat = !bCheat;
    const Color tint = bCheat ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
    for (const Ref<Image>& heart : heartObjects) heart->color = tint;
}

}  // namespace roam
