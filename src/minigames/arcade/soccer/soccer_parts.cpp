/*
 * Gives a soccer layout its moving parts: crouching, patrolling and diving obstacles, a two-digit
 * clock and the cue for the kick. SoccerBlockerAi reads the state and the pause flag of the
 * SoccerGame singleton and does not write them, so the game decides when those obstacles move. The
 * one call back into the game is the kicker's, which passes the foot's contact on to Kick. Clips
 * reach methods by the names registered in Describe, so a renamed method needs its clips changed
 * too.
 */
#include "minigames/arcade/soccer/soccer_parts.h"

#include "core/audio/audio_system.h"
#include "minigames/arcade/soccer/soccer_game.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(SoccerCollider);
ROAM_COMPONENT(SoccerKicker);
ROAM_COMPONENT(SoccerLevelControl);
ROAM_COMPONENT(SoccerBlockerAi);
ROAM_COMPONENT(SoccerTimeBoard);
ROAM_COMPONENT(SoccerPopup);

void SoccerCollider::Describe(Type<SoccerCollider>& type) {
    type.Field("type", &SoccerCollider::type);
    type.Field("soundType", &SoccerCollider::soundType);
}

void SoccerKicker::Describe(Type<SoccerKicker>& type) { type.Method("CallShoot", &SoccerKicker::CallShoot); }

void SoccerKicker::CallShoot() {
    if (const Ref<SoccerGame> game = SoccerGame::Instance()) game->Kick();
}

void SoccerLevelControl::Describe(Type<SoccerLevelControl>& type) {
    type.Field("bGoodToShoot", &SoccerLevelControl::bGoodToShoot).InspectOnly();
    type.Field("bRandomCrouch", &SoccerLevelControl::bRandomCrouch);
    type.Field("blockers", &SoccerLevelControl::blockers);
    type.Method("GoodToShootSwitch", &SoccerLevelControl::GoodToShootSwitch);
    type.Method("DropBall", &SoccerLevelControl::DropBall);
    type.Method("PlaySound", &SoccerLevelControl::PlaySound);
}

Ref<Animator> SoccerLevelControl::FirstAnimator() const {
    if (const Ref<Animator> own = object->Find<Animator>()) return own;
    return object->FindInChildren<Animator>();
}

void SoccerLevelControl::Update() {
    if (bRandomCrouch && !blockers.empty()) {
        // The timer starts at 0, so the first frame already picks a croucher. Int leaves out its
        // upper bound: with 3 blockers it gives 0, 1 or 2. Writing the flag on all of them makes
        // the previous croucher stand up unless it is drawn again.
        if (floatTimer <= 0) {
            const int crouching = Random::Int(0, Count(blockers));
            for (int i = 0; i < Count(blockers); ++i) blockers[i]->SetBool("crouch", i == crouching);
            floatTimer = Random::Real(0.5f, 1.5f);
        } else {
            floatTimer -= Time::Delta();
        }
    }
    const Ref<Animator> animator = FirstAnimator();
    // While the animator holds "reset", the shooting window is shut again on each Update, even if
    // a clip has just toggled it open.
    if (animator && animator->GetBool("reset")) {
        bGoodToShoot = false;
        animator->SetBool("good", false);
    }
}

void SoccerLevelControl::GoodToShootSwitch() {
    // This is a toggle, so calls have to alternate between opening and closing; one extra call
    // inverts the window until "reset" shuts it.
    bGoodToShoot = !bGoodToShoot;
    const Ref<Animator> animator = FirstAnimator();
    if (!animator) return;
    animator->SetBool("good", bGoodToShoot);
    // A kick still pending from before could fire as the window opens, so it is dropped here.
    if (bGoodToShoot) animator->ResetTrigger("kick");
}

void SoccerLevelControl::DropBall() {
    if (const Ref<Animator> animator = FirstAnimator()) {
        // The place is 0, 1 or 2, set before the trigger so that the drop starts with the new
        // value.
        animator->SetInt("place", Random::Int(0, 3));
        animator->SetTrigger("drop");
    }
}

void SoccerLevelControl::PlaySound(int index) { AudioSystem::PlayMinigameSound(index); }

void SoccerBlockerAi::Describe(Type<SoccerBlockerAi>& type) {
    type.Field("rightPos", &SoccerBlockerAi::rightPos);
    type.Field("leftPos", &SoccerBlockerAi::leftPos);
    type.Field("startPos", &SoccerBlockerAi::startPos);
    type.Field("shootPos", &SoccerBlockerAi::shootPos);
    type.Field("startSpeed", &SoccerBlockerAi::startSpeed);
    type.Field("patrolSpeed", &SoccerBlockerAi::patrolSpeed);
    type.Field("jumpSpeed", &SoccerBlockerAi::jumpSpeed);
    type.Field("blocker", &SoccerBlockerAi::blocker);
    type.Field("leftDir", &SoccerBlockerAi::leftDir);
    type.Field("patrol", &SoccerBlockerAi::patrol);
    type.Field("followShot", &SoccerBlockerAi::followShot);
    type.Field("randomStart", &SoccerBlockerAi::randomStart);
    type.Method("SetPos", &SoccerBlockerAi::SetPos);
}

void SoccerBlockerAi::Start() {
    // An all-zero start counts as not given and is replaced by where the obstacle stands in the
    // scene.
    if (startPos == Vec3{}) startPos = Moved()->LocalPosition();
}

// Moves in the plane, keeping the obstacle's own z, and returns true on arrival. With speed 4 and
// a 0.02 s frame the step is 0.08: from 0.05 away it lands exactly on the target, from 1 away it
// covers 0.08. A distance of 0 takes the landing case, which avoids dividing by it.
bool SoccerBlockerAi::MoveToward(Vec3 target, float speed) {
    const Vec3 at = Moved()->LocalPosition();
    const Vec3 to = target.WithZ(at.z) - at;
    const float distance = to.Length();
    const float step = speed * Time::Delta();
    Moved()->SetLocalPosition(distance <= step ? target.WithZ(at.z) : at + to * (step / distance));
    return distance <= step;
}

void SoccerBlockerAi::Update() {
    const Ref<SoccerGame> game = SoccerGame::Instance();
    if (!game || game->popupActive) return;
    using State = SoccerGame::SoccerState;
    if (game->state == State::FALL && !patrol) {
        MoveToward(startPos, startSpeed);
    } else if (game->state == State::INPUT && patrol) {
        // Arriving at one end turns the beat round for the next frame.
        if (MoveToward(leftDir ? leftPos : rightPos, patrolSpeed)) leftDir = !leftDir;
    } else if (game->state == State::FLYING && followShot) {
        MoveToward(shootPos, jumpSpeed);
    }
}

void SoccerBlockerAi::SetPos() {
    // Changes just the x of the targets; the obstacle itself moves when Update next heads for
    // them. A random start is -1, 0 or 1.
    rightPos.x = Random::Real(1, 2);
    leftPos.x = Random::Real(-2, -1);
    if (randomStart) startPos.x = static_cast<float>(Random::Int(-1, 2));
}

void SoccerTimeBoard::Describe(Type<SoccerTimeBoard>& type) {
    type.Field("digit10", &SoccerTimeBoard::digit10).Required();
    type.Field("digit1", &SoccerTimeBoard::digit1).Required();
    type.Method("SetTimeDisplay", &SoccerTimeBoard::SetTimeDisplay);
}

void SoccerTimeBoard::SetTimeDisplay(int time) {
    digit1->SetText(std::to_string(time % 10));
    // Hundreds are dropped: 125 shows 2 and 5, while 7 shows 0 and 7.
    digit10->SetText(std::to_string(time % 100 / 10));
}

void SoccerPopup::Describe(Type<SoccerPopup>& type) { type.Field("game", &SoccerPopup::game); }

}  // namespace roam
