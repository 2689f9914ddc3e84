/*
 * Starts the one-off activities of a character and drops the hearts that reward play. The activity
 * methods set state flags on the controller and then start or queue clips on the front or the side
 * skeleton. Activity stands apart: it counts what the player does and uses collectibleTimer, which
 * the frame update runs down, as its cool-down.
 */
#include <array>
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/scene/template.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"
#include "player/controller/animations.h"
#include "player/hooks.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kActivityCooldown = 0.75f;
constexpr int kHeartCounter = 3;
constexpr float kJumpPace = 1.75f;
constexpr float kSkateboardJumpPace = 1.5f;

struct DanceMove {
    const char* animation;
    bool front;
};
constexpr std::array<DanceMove, 11> kDanceMoves{{{kFrontDance, true},
                                                 {"DANCE: GANGNAM2", true},
                                                 {"DANCE: NAE NAE", true},
                                                 {"Dance - Walk like an Egyptian", false},
                                                 {"DANCE: DOUGIE", true},
                                                 {"DANCE: ROBOT", true},
                                                 {"Dance - Running Man", false},
                                                 {"DANCE: ROBOT 2", true},
                                                 {"Dance - Staying alive", false},
                                                 {"Dance - Moonwalk", false},
                                                 {"Dance - Idle", false}}};
constexpr int kFailedMove = 0;
constexpr int kIdleMove = 10;
constexpr int kFailedSteps = 3;

// Nothing counts without a HUD. Building, recording and shared play rule it out too, except during
// the BUILDCLOSE step of the tutorial.
bool DoesPlayCount() {
    HudState* const hud = HudState::Current();
    if (!hud) return false;
    if (gin::GetTutorialState() == TutorialState::BUILDCLOSE) return true;
    return !hud->bBuildMode && !hud->isRecording && SceneState::IsSinglePlay();
}

}  // namespace

void PlayerControlMain::Activity(Vec3 pos, bool bForce, bool bClicked, bool bFromScratchCard, bool bInstant) {
    if (!DoesPlayCount()) return;
    // The exchange restarts the cool-down even for a call that is then refused, so unforced calls
    // less than 0.75 seconds apart keep putting the next heart off.
    const bool isCoolingDown = std::exchange(collectibleTimer, kActivityCooldown) > 0;
    if (isCoolingDown && !bForce) return;
    // The counter stands first in the condition, so it is used even when bForce is set or the
    // tutorial has not come far enough.
    const bool isDue =
        gin::UseActivityCounter(kHeartCounter) == 0 && gin::GetTutorialState() > TutorialState::EXITSTORE;
    if (!(isDue || bForce) || !heartDrop) return;

    const Ref<Collectible> heart = Instantiate(heartDrop, {.position = pos.WithZ(0)})->Find<Collectible>();
    if (bClicked) {
        heart->DelayedClick();
    } else if (bFromScratchCard) {
        heart->FromGiftBox();
    } else if (bInstant) {
        heart->InstantClick();
    }
    // A second heart goes to the same spot with none of the three calls above made on it; a
    // scratch card gives just the one.
    if (!bFromScratchCard) Instantiate(heartDrop, {.position = pos.WithZ(0)});
}

void PlayerControlMain::Sleep() {
    bBlink = bSleep = !bSleep;
    GenerateSkin(true);
    Side().Play(bSleep ? kSideSleep : kSideIdle, !bSleep);
    Side().timeScale = 1;  // A walk leaves it at the pace of its last step.
}

void PlayerControlMain::Sit(bool sit) {
    bSit = bFront = sit;
    if (!sit) {
        Front().Stop();
        return;
    }
    Front().Play("frontal sit", false);
    Front().Queue("frontal sit idle", true);
}

void PlayerControlMain::Jump() {
    // Sleep is a toggle, so it may be called here only while asleep. It starts the idle clip
    // itself and therefore has to run before the jump clip.
    if (bSleep) Sleep();
    bJump = true;
    jumpTimer = 0;
    targetPosition = object->Position();
    bMove = false;
    Side().Play(kSideJump, false);
    Side().Queue(kSideIdle, true);
    Side().timeScale = kJumpPace;
}

void PlayerControlMain::PlaySpecialAnim(std::string_view anim, bool front) {
    if (front) {
        frontSpecialAnim = true;
        Front().Play(anim, false);
        Front().timeScale = 1;
        return;
    }
    // bIdlePlaying turns true for any clip but the idle one, and its negation is the loop flag, so
    // the other clips play once.
    bIdlePlaying = anim != kSideIdle;
    Side().Play(anim, !bIdlePlaying);
    Side().timeScale = anim == "Skateboard - jump" ? kSkateboardJumpPace : 1;
}

void PlayerControlMain::Dance(int move) {
    bDance = true;
    if (!HasIndex(kDanceMoves, move)) return;
    const auto [animation, front] = kDanceMoves[move];
    frontSpecialAnim = front;
    sideSpecialAnim = !front;

    Skeleton& dancer = front ? Front() : Side();
    // Move 0 plays a failed step once and queues kFrontDance behind it, whereas an ordinary move
    // replaces the current clip at once.
    if (move == kFailedMove) dancer.Play(Concat("DANCE: FAILED STEP ", Random::Int(1, kFailedSteps + 1)), false);
    if (move == kFailedMove || move == kIdleMove) {
        dancer.Queue(animation, true);
    } else {
        dancer.Play(animation, true);
    }
}

void PlayerControlMain::StopDancing() {
    // frontSpecialAnim is left out because PlaySpecialAnim sets it for the cheer.
    bDance = sideSpecialAnim = false;
    PlaySpecialAnim("cheer", true);
}

void PlayerControlMain::EnterSpecialZone() {
    bSpecialZone = true;
    Front().Play(kFrontBounce, true);
}

void PlayerControlMain::ExitSpecialZone() {
    bSpecialZone = false;
    Front().Play(kFrontIdle, true);
}

}  // namespace roam
