/*
 * Runs two stages of the donut maker: rolling and cutting the dough, then frying. The first is a
 * phase machine whose methods return the next phase, with a timer that restarts on each change.
 * The second only counts the donuts on the tray, while each donut handles its own dragging, frying
 * and movement. The flavour travels along the chain: the rolling stage hands it to the frying
 * stage, whose donuts read it when they start, and from there it goes to the next stage's UI.
 */
#include "minigames/cooking/donut/donut_stages.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/cooking/cooking_hand.h"
#include "minigames/cooking/donut/donut_decorate.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr float kPinReach = 2.3f;       ///< The pin rolls between these heights.
constexpr float kTravelToRoll = 0.01f;  ///< 70 units of pin travel roll the sheet flat.
// In rolling progress, not seconds: 0.2 is 20 units of pin travel.
constexpr float kRollSoundEvery = 0.2f;
constexpr float kPinAway = 10;          ///< Units a second that the pin leaves at.
// The cutter's scale runs as 1 - t, and 1 - 0.4 is exactly kCutterSize. Change the two together,
// or the cutter jumps at the end of the shrink.
constexpr float kCutterShrinks = 0.4f;  ///< Seconds in which the cutter comes down to its size.
constexpr float kCutterSize = 0.6f;
constexpr float kCutRate = 180;  ///< Degrees a second while the finger holds.
constexpr float kStageFade = 2;  ///< Seconds from the cut to the frier.
constexpr float kDonutLift = 1;  ///< A donut in hand hangs this far above the finger.
constexpr float kFryRate = 0.2f;
constexpr float kHalfFried = 0.5f;
constexpr float kEase = 6;
// A donut's three sprites take three orders in a row: 3 to 5 at rest and 6 to 8 in hand. The
// lowest held sprite thus still lies above the highest resting one.
constexpr int kRestingOrder = 3, kHeldOrder = 6;

constexpr int kRollSounds[] = {15, 16, 17};
constexpr int kCutSound = 18;
constexpr int kReadySound = 19;
constexpr int kPickSound = 20;

}  // namespace

ROAM_COMPONENT(DonutGame2);
ROAM_COMPONENT(DonutGame3);
ROAM_COMPONENT(DonutCookable);

void DonutGame2::Describe(Type<DonutGame2>& type) {
    type.Field("rollerObject", &DonutGame2::rollerObject).Required();
    type.Field("shaperObject", &DonutGame2::shaperObject).Required();
    type.Field("doughObject", &DonutGame2::doughObject).Required();
    type.Field("donutObject", &DonutGame2::donutObject).Required();
    type.Field("doughSprites", &DonutGame2::doughSprites).Required();
    type.Field("cutoutSprites", &DonutGame2::cutoutSprites).Required();
    type.Field("nextGame", &DonutGame2::nextGame).Required();
    type.Field("currentPhase", &DonutGame2::currentPhase).InspectOnly();
    type.Field("doughProgress", &DonutGame2::doughProgress).InspectOnly();
    type.Field("cutProgress", &DonutGame2::cutProgress).InspectOnly();
    type.Field("flavor", &DonutGame2::flavor).InspectOnly();
}

void DonutGame2::Start() {
    // The first stage has handed over the flavour by now.
    currentPhase = DonutPhase::DOUGH;
    cooking::Show(doughObject, cooking::At(doughSprites, flavor));
    cooking::Show(donutObject, cooking::At(cutoutSprites, flavor));
}

void DonutGame2::Update() {
    if (cooking::Paused()) return;
    phaseTimer += Time::Delta();
    DonutPhase next = currentPhase;
    switch (currentPhase) {
        case DonutPhase::DOUGH: next = Roll(); break;
        case DonutPhase::WAITFORCUT: next = WaitForCut(phaseTimer); break;
        case DonutPhase::CUT: next = Cut(phaseTimer); break;
        case DonutPhase::NEXT: Next(phaseTimer); break;
    }
    if (next != currentPhase) {
        currentPhase = next;
        phaseTimer = 0;
    }
}

// Travel counts in both directions and is measured before the pin moves; a full sweep of 4.6 units
// adds 0.046. A grab begins on the pin but lasts until release, even if the finger slides off it.
DonutGame2::DonutPhase DonutGame2::Roll() {
    if (Input::PointerPressed() && cooking::Hits(cooking::UnderPointer(), rollerObject)) bDrag = true;
    DonutPhase next = DonutPhase::DOUGH;
    if (Input::PointerHeld() && bDrag && rollerObject) {
        const float y = std::clamp(PointerWorldPoint().y, -kPinReach, kPinReach);
        const float p = doughProgress + kTravelToRoll * std::abs(rollerObject->Position().y - y);
        // The stored progress stops at kRolled, so the end is tested on the unclamped p; the
        // stored value could never exceed the limit.
        doughProgress = std::min(p, kRolled);
        if (p > kRolled) next = DonutPhase::WAITFORCUT;
        if (doughProgress > lastProgress + kRollSoundEvery) {
            lastProgress = doughProgress;
            AudioSystem::PlayMinigameSound(kRollSounds[Random::Int(0, static_cast<int>(std::size(kRollSounds)))]);
        }
        const float scale = 0.5f + 0.5f * doughProgress;
        if (doughObject) doughObject->SetLocalScale({scale, scale, scale});
        rollerObject->SetPosition(rollerObject->Position().WithY(y));
    }
    if (Input::PointerReleased()) bDrag = false;
    return next;
}

// Presses in the first second are ignored while the pin leaves and the cutter fades in. After that
// a new press is needed: a finger still down from rolling doesn't start the cut.
DonutGame2::DonutPhase DonutGame2::WaitForCut(float t) {
    if (t < 1) {
        if (rollerObject) rollerObject->SetPosition(rollerObject->Position() - Vec3(0, kPinAway * Time::Delta(), 0));
        if (shaperObject) {
            shaperObject->SetActive(true);
            cooking::SetAlpha(shaperObject, t);
        }
        return DonutPhase::WAITFORCUT;
    }
    if (!Input::PointerPressed()) return DonutPhase::WAITFORCUT;
    cooking::SetAlpha(shaperObject, 1);
    if (rollerObject) rollerObject->SetActive(false);
    return DonutPhase::CUT;
}

// After the shrink, holding turns the cutter and brings the donut in by the same share of
// kCutTurn. The press that began this phase counts if it is still held. Letting go only pauses,
// because cutProgress is kept; half a second of holding adds 90 degrees. Without a cutter the
// stage goes straight on.
DonutGame2::DonutPhase DonutGame2::Cut(float t) {
    if (!shaperObject) return DonutPhase::NEXT;
    if (t < kCutterShrinks) {
        const float scale = 1 - t;
        shaperObject->SetLocalScale({scale, scale, scale});
        return DonutPhase::CUT;
    }
    shaperObject->SetLocalScale({kCutterSize, kCutterSize, kCutterSize});
    if (Input::PointerHeld()) cutProgress += kCutRate * Time::Delta();
    shaperObject->SetLocalAngle(-cutProgress);
    cooking::SetAlpha(donutObject, std::min(1.0f, cutProgress / kCutTurn));
    if (cutProgress <= kCutTurn) return DonutPhase::CUT;
    AudioSystem::PlayMinigameSound(kCutSound);
    return DonutPhase::NEXT;
}

void DonutGame2::Next(float t) {
    const float fade = std::max(0.0f, 1 - t);
    cooking::SetAlpha(doughObject, fade);
    cooking::SetAlpha(shaperObject, fade);
    // Holds only in the frame that passes two seconds, so the hand-over happens once. The flavour
    // has to arrive before the frying stage's donuts start, since they choose their pictures from
    // it there.
    if (t > kStageFade && t - Time::Delta() <= kStageFade && nextGame) {
        nextGame->object->SetActive(true);
        nextGame->flavor = flavor;
        object->SetActive(false);
    }
}

void DonutGame3::Describe(Type<DonutGame3>& type) {
    type.Field("donuts", &DonutGame3::donuts).Required();
    type.Field("frier", &DonutGame3::frier).Required();
    type.Field("tray", &DonutGame3::tray).Required();
    type.Field("nextGame", &DonutGame3::nextGame).Required();
    type.Field("nextGameUI", &DonutGame3::nextGameUI).Required();
    type.Field("phaseTimer", &DonutGame3::phaseTimer);
    type.Field("bEnded", &DonutGame3::bEnded).InspectOnly();
    type.Field("flavor", &DonutGame3::flavor).InspectOnly();
}

void DonutGame3::Update() {
    if (IsDuplicate() || bEnded || cooking::Paused()) return;
    const int laid = static_cast<int>(std::ranges::count_if(donuts, [](const Ref<Object>& donut) {
        const Ref<DonutCookable> cookable = donut ? donut->Find<DonutCookable>() : nullptr;
        return cookable && cookable->bOnTray;
    }));
    if (laid < kOnTray) return;
    // The wait runs only once enough donuts are on the tray. That count can't fall again, as
    // bOnTray is never cleared, even for a donut lifted off the tray. The second test comes after
    // the countdown, so a wait of zero ends the stage in the same frame.
    if (phaseTimer > 0) phaseTimer -= Time::Delta();
    if (phaseTimer > 0) return;
    bEnded = true;
    if (nextGame) nextGame->SetActive(true);
    if (nextGameUI) {
        nextGameUI->object->SetActive(true);
        nextGameUI->flavor = flavor;
        cooking::Show(nextGameUI->donut, cooking::At(nextGameUI->donutFlavors, flavor));
    }
    object->SetActive(false);
}

void DonutCookable::Describe(Type<DonutCookable>& type) {
    type.Field("startFlavor", &DonutCookable::startFlavor).Required();
    type.Field("midFlavor", &DonutCookable::midFlavor).Required();
    type.Field("endFlavor", &DonutCookable::endFlavor).Required();
    type.Field("midcookedObject", &DonutCookable::midcookedObject).Required();
    type.Field("cookedObject", &DonutCookable::cookedObject).Required();
    type.Field("check", &DonutCookable::check).Required();
    type.Field("bInFrier", &DonutCookable::bInFrier).InspectOnly();
    type.Field("bOnTray", &DonutCookable::bOnTray).InspectOnly();
    type.Field("cookState", &DonutCookable::cookState).InspectOnly();
    type.Field("bDragged", &DonutCookable::bDragged).InspectOnly();
}

void DonutCookable::Start() {
    // startPos is where the donut returns after a failed drop; each accepted drop replaces it.
    startPos = targetPosition = object->Position();
    const Ref<DonutGame3> stage = DonutGame3::Instance();
    const int f = stage ? stage->flavor : 0;
    cooking::Show(object, cooking::At(startFlavor, f));
    cooking::Show(midcookedObject, cooking::At(midFlavor, f));
    cooking::Show(cookedObject, cooking::At(endFlavor, f));
    cooking::SetAlpha(midcookedObject, 0);
    cooking::SetAlpha(cookedObject, 0);
    if (check) check->SetActive(false);
}

void DonutCookable::SetOrders(int own) {
    if (const Ref<SpriteRenderer> sprite = object->Find<SpriteRenderer>()) sprite->order = own;
    if (const Ref<SpriteRenderer> mid = midcookedObject ? midcookedObject->Find<SpriteRenderer>() : nullptr) {
        mid->order = own + 1;
    }
    if (const Ref<SpriteRenderer> done = cookedObject ? cookedObject->Find<SpriteRenderer>() : nullptr) {
        done->order = own + 2;
    }
}

void DonutCookable::Update() {
    if (cooking::Paused()) return;
    if (Input::PointerPressed() && !bDragged && cooking::Hits(cooking::UnderPointer(), object)) {
        bDragged = true;
        AudioSystem::PlayMinigameSound(kPickSound);
        SetOrders(kHeldOrder);
    }
    if (bDragged) {
        const Vec2 finger = PointerWorldPoint();
        targetPosition = {finger.x, finger.y + kDonutLift, 0};
        // Drop gets the lifted point the donut is heading for, not the finger, so the donut must
        // be over the frier or tray, not the fingertip.
        if (Input::PointerReleased()) Drop(finger + Vec2(0, kDonutLift));
    }
    Fry();
    // Closes a share of the remaining gap each frame, a tenth of it at 1/60 second. The same line
    // makes the donut trail the finger and glide back after a failed drop.
    object->SetPosition(object->Position() + (targetPosition - object->Position()) * (Time::Delta() * kEase));
}

// Going back to startPos is the default, and only an accepted spot replaces it. A spot on another
// donut is refused. A donut on the tray can't return to the frier, and an unfinished one can't go
// on the tray. One dropped outside the frier glides back into it and goes on frying, because
// bInFrier is still set.
void DonutCookable::Drop(Vec2 point) {
    SetOrders(kRestingOrder);
    bDragged = false;
    targetPosition = startPos;
    const Ref<DonutGame3> stage = DonutGame3::Instance();
    if (!stage) return;
    const std::vector<Ref<Collider>> hits = Physics::AtPoint(point);
    const bool onOther = std::ranges::any_of(
        hits, [&](const Ref<Collider>& hit) { return hit->object != object && hit->object->Find<DonutCookable>(); });
    if (onOther) return;
    const Vec3 spot(point, 0);
    if (!bOnTray && cooking::Hits(hits, stage->frier)) {
        bInFrier = true;
        startPos = targetPosition = spot;
    }
    if (cookState >= 1 && cooking::Hits(hits, stage->tray)) {
        bInFrier = false;
        bOnTray = true;
        startPos = targetPosition = spot;
    }
}

// Cooks only while the donut lies in the frier; lifting it pauses cookState without losing any. At
// 0.2 a second it is half fried after 2.5 seconds and ready after 5. Past 1 the state keeps
// growing with no further effect.
void DonutCookable::Fry() {
    const Ref<SoundSource> loop = object->Find<SoundSource>();
    const Ref<Animator> animator = object->Find<Animator>();
    if (!bInFrier || bDragged) {
        if (loop && loop->IsPlaying()) loop->Stop();
        if (animator) {
            animator->SetBool("cook", false);
            animator->SetBool("ready", false);
        }
        if (check) check->SetActive(false);
        return;
    }
    if (loop && !loop->IsPlaying()) loop->Play();
    cookState += kFryRate * Time::Delta();
    if (animator) animator->SetBool("cook", true);
    const bool ready = cookState >= 1;
    if (cookState < kHalfFried) {
        cooking::SetAlpha(midcookedObject, 2 * cookState);
    } else if (!ready) {
        cooking::SetAlpha(midcookedObject, 2 - 2 * cookState);
        // At 0.5 this gives 0.5 and at 0.75 it is full, while the half-fried sprite beneath is
        // still at half strength and fades out by 1.
        cooking::SetAlpha(cookedObject, std::min(1.0f, 2 * cookState - 0.5f));
    } else {
        cooking::SetAlpha(object, 0);
        cooking::SetAlpha(cookedObject, 1);
    }
    if (animator) animator->SetBool("ready", ready);
    // The hidden check mark tells that the donut has only just become ready, so this has to come
    // before SetActive below. Lifting hides the mark, so a finished donut put back in the frier
    // sounds again.
    if (check && ready && !check->IsActive()) AudioSystem::PlayMinigameSound(kReadySound);
    if (check) check->SetActive(ready);
}

}  // namespace roam
