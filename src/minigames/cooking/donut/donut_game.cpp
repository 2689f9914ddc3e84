/*
 * Runs the donut recipe's first stage as a phase machine: each frame Update advances phaseTimer
 * and calls the current phase's method, and a changed return value becomes the new phase with the
 * timer at zero. Three calls steer it from outside Update: a flavour card applies its pictures and
 * begins the recipe, a trigger contact starts the fall, and a pour animation's end event raises a
 * flag the fall waits for. Recipe step, pick count and bowl picture are separate counters, because
 * one step can take several picks.
 */
#include "minigames/cooking/donut/donut_game.h"

#include <algorithm>
#include <cmath>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "minigames/cooking/cooking_hand.h"
#include "minigames/cooking/donut/donut_stages.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr int kFirstFlavor = 0, kLastFlavor = 1;
// Places in bowlSprites that depend on the flavour. Step 0 takes two scoops, so with one pick for
// each later step bowlIndex is 6 once flavour step 4 has landed and 7 after step 5; whisking then
// fades from 7 to 8.
constexpr int kFlavorBowl = 6, kDoughBowl = 8;
constexpr float kLift = 1.2f;      ///< What is in hand hangs this far above the finger.
constexpr float kFallSpeed = 2;    ///< Units a second that a dropped ingredient sinks into the bowl.
constexpr float kCarrySpeed = 5;   ///< Units a second to the pouring place.
constexpr float kSlideEnd = 0.5f;  ///< The line has slid into place at this phase time.
constexpr Vec3 kWhiskAbove{1.27f, 8.08f, 0};
constexpr float kWhiskDrop = 9;      ///< Units the whisk slides down into the bowl in its first second.
constexpr float kWhiskReach = 1.2f;  ///< Radius of the whisking circle, stretched by half as much again across.
constexpr float kWhiskStretch = 1.5f;
constexpr float kTravelToProgress = 0.008f;  ///< 125 units of whisk travel fill the bar.
constexpr float kSwirlShown = 0.75f;
// The swirl is pushed by 6 per unit of distance between its centre and the whisk, held to 10
// either way, and turns 20 degrees a second per unit of push: 200 degrees a second at most.
constexpr float kSwirlStep = 6;
constexpr float kSwirlMost = 10;
constexpr float kSwirlRate = 20;

// The scene's minigame sounds.
constexpr int kStepSound = 0;
constexpr int kPickSounds = 1;  ///< + step
constexpr int kLandSounds = 7;  ///< + step
constexpr int kChocolateLandSound = 8;
constexpr int kFlavorSound = 13;
constexpr int kWhiskSound = 14;

// These steps have no fixed duration: Fall holds them until the end event arrives, so their pour
// clips must call AnimCompleted.
bool PoursByAnimation(int step) { return step == 2 || step == 5; }

void SetAlphaAll(const Ref<Object>& root, float alpha) {
    if (!root) return;
    for (const Ref<SpriteRenderer>& sprite : root->FindAllInChildren<SpriteRenderer>(Inactive::Include)) {
        sprite->color.a = alpha;
    }
}

void SetColliderOn(const Ref<Object>& object, bool on) {
    if (const Ref<Collider> collider = object ? object->Find<Collider>() : nullptr) collider->SetEnabled(on);
}

void SetRendererOn(const Ref<Object>& object, bool on) {
    if (const Ref<SpriteRenderer> renderer = cooking::Look(object)) renderer->SetEnabled(on);
}

Ref<DonutDraggable> DraggableOf(const Ref<Object>& object) { return object ? object->Find<DonutDraggable>() : nullptr; }

}  // namespace

ROAM_COMPONENT(DonutGame);
ROAM_COMPONENT(DonutDraggable);
ROAM_COMPONENT(DonutFlavorSelect);
ROAM_COMPONENT(DonutMain);

void DonutGame::Describe(Type<DonutGame>& type) {
    type.Field("bowl", &DonutGame::bowl).Required();
    type.Field("bowlNext", &DonutGame::bowlNext).Required();
    type.Field("bowlSprites", &DonutGame::bowlSprites).Required();
    type.Field("ingredients", &DonutGame::ingredients).Required();
    type.Field("targetZone", &DonutGame::targetZone).Required();
    type.Field("centerPos", &DonutGame::centerPos).Required();
    type.Field("nextPos", &DonutGame::nextPos).Required();
    type.Field("outPos", &DonutGame::outPos).Required();
    type.Field("sugarPos", &DonutGame::sugarPos).Required();
    type.Field("bowlCenterPos", &DonutGame::bowlCenterPos).Required();
    type.Field("whisker", &DonutGame::whisker).Required();
    type.Field("mix", &DonutGame::mix).Required();
    type.Field("progressBack", &DonutGame::progressBack).Required();
    type.Field("progressBar", &DonutGame::progressBar).Required();
    type.Field("nextGame", &DonutGame::nextGame).Required();
    type.Field("currentPhase", &DonutGame::currentPhase).InspectOnly();
    type.Field("phaseTimer", &DonutGame::phaseTimer).InspectOnly();
    type.Field("itemIndex", &DonutGame::itemIndex).InspectOnly();
    type.Field("bowlIndex", &DonutGame::bowlIndex).InspectOnly();
    type.Field("subIndex", &DonutGame::subIndex).InspectOnly();
    type.Field("flavor", &DonutGame::flavor).InspectOnly();
    type.Field("mixed", &DonutGame::mixed).InspectOnly();
    type.Field("draggedObject", &DonutGame::draggedObject).InspectOnly();
}

void DonutGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    AudioSystem::PlayMusic(Music::DONUT);
    currentPhase = DonutPhase::POPUP;
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance(); popup && popup->fader) {
        popup->fader->SetBool("active", true);  // The flavour cards stand over a dimmed kitchen.
    }
    ShowBowl();
    if (progressBar) progressBar->SetFillAmount(0);
}

// bowl holds the current picture and bowlNext the following one, unseen until a fall or the
// whisking fades it in. After bowlIndex goes up, bowl takes over the picture that has just faded
// in, so the swap doesn't show.
void DonutGame::ShowBowl() {
    cooking::Show(bowl, cooking::At(bowlSprites, bowlIndex));
    cooking::Show(bowlNext, cooking::At(bowlSprites, bowlIndex + 1));
    cooking::SetAlpha(bowlNext, 0);
}

// Writes the choice into the shared lists, so slides, drags and bowl changes need no flavour test
// of their own. It has to run before the recipe starts. If the popup component can't be found
// nothing changes, flavor included.
void DonutGame::ApplyFlavor(int chosen) {
    const Ref<DonutFlavorSelect> popup = Scenes::Find<DonutFlavorSelect>(Inactive::Include);
    if (!popup) return;
    flavor = chosen;
    if (HasIndex(bowlSprites, kFlavorBowl)) bowlSprites[kFlavorBowl] = cooking::At(popup->flavorSprites, chosen);
    if (HasIndex(ingredients, kFlavorStep)) ingredients[kFlavorStep] = cooking::At(popup->flavorObjects, chosen);
    cooking::Show(mix, cooking::At(popup->bowlMix, chosen));
    if (HasIndex(bowlSprites, kDoughBowl)) bowlSprites[kDoughBowl] = cooking::At(popup->bowlFinished, chosen);
}

void DonutGame::BeginRecipe() {
    AudioSystem::PlayMinigameSound(kStepSound);
    currentPhase = DonutPhase::MOVENEXT;
    itemIndex = 0;
    bowlIndex = 0;
    // From -1 the slide lasts 1.5 seconds instead of 0.5. With the waiting place at 10 and the
    // working place at 0, item 0 starts at 10 + (-1) * (-10) * 2 = 30 rather than at 10.
    phaseTimer = -1;  // The first slide brings the line in from further out.
    draggedObject = nullptr;
}

void DonutGame::Update() {
    if (IsDuplicate() || cooking::Paused()) return;
    phaseTimer += Time::Delta();
    float& t = phaseTimer;
    DonutPhase next = currentPhase;
    switch (currentPhase) {
        case DonutPhase::POPUP: break;
        case DonutPhase::MOVENEXT: next = MoveNext(t); break;
        case DonutPhase::DRAG: next = Drag(); break;
        case DonutPhase::FALL: next = Fall(t); break;
        case DonutPhase::MIXINGSTART: next = MixingStart(t); break;
        case DonutPhase::MIXING: next = Mixing(); break;
        case DonutPhase::NEXT: next = Next(t); break;
    }
    if (next != currentPhase) {
        currentPhase = next;
        phaseTimer = 0;
    }
}

// Places the whole line afresh from t: the current item goes from waiting to working, the one
// after it from out to waiting, and the rest stand at out. The factor 2 finishes both moves at
// kSlideEnd. With out 20, waiting 10 and working 0, t = 0.25 gives 15 and 5.
DonutGame::DonutPhase DonutGame::MoveNext(float& t) {
    t = std::min(t, 1.0f);
    if (!centerPos || !nextPos || !outPos) return DonutPhase::DRAG;
    const float out = outPos->Position().x, waiting = nextPos->Position().x, working = centerPos->Position().x;
    for (int k = 0; k < Count(ingredients); ++k) {
        const Ref<Object>& item = ingredients[k];
        if (!item) continue;
        float x = out;
        if (k == itemIndex + 1) x = out + t * (waiting - out) * 2;
        if (k == itemIndex) x = waiting + t * (working - waiting) * 2;
        item->SetPosition(item->Position().WithX(x));
    }
    return t >= kSlideEnd ? DonutPhase::DRAG : DonutPhase::MOVENEXT;
}

DonutGame::DonutPhase DonutGame::Drag() {
    if (Input::PointerPressed() && !draggedObject) {
        for (const Ref<Collider>& hit : cooking::UnderPointer()) {
            const Ref<DonutDraggable> source = DraggableOf(hit->object);
            // Linked tools are lifted through their source, never directly. draggableIndex must
            // match the object's place in ingredients, or it can't be picked on its step.
            if (!source || source->isLinked || source->draggableIndex != itemIndex) continue;
            if (const Ref<Object> tool = source->linkedDraggable) {
                draggedObject = tool;
                SetColliderOn(tool, true);
                // Counts picks, not landings. Fall compares it with the number of states, and
                // PutBack lowers it again after a miss. On step 0 it also selects the source's
                // picture: states[1], then states[2].
                ++subIndex;
                if (itemIndex == 0) {
                    SetRendererOn(tool, true);
                    cooking::Show(source->object, cooking::At(source->states, subIndex));
                } else if (const Ref<Animator> animator = tool->Find<Animator>()) {
                    animator->SetBool("picked", true);
                }
            } else {
                draggedObject = source->object;
            }
            AudioSystem::PlayMinigameSound(kPickSounds + itemIndex);
            originalPosition = draggedObject->Position();
            break;
        }
    }
    if (!draggedObject) return DonutPhase::DRAG;
    if (const Ref<DonutDraggable> held = DraggableOf(draggedObject))
        cooking::Carry(*draggedObject, kLift, held->targetAngle);
    // A release seen here is a miss. Once Collide has accepted the object the phase is FALL and
    // Drag no longer runs, so letting go can't call it back.
    if (Input::PointerReleased()) PutBack();
    return DonutPhase::DRAG;
}

void DonutGame::PutBack() {
    if (!draggedObject) return;
    draggedObject->SetPosition(originalPosition);
    draggedObject->SetLocalAngle(0);
    if (const Ref<DonutDraggable> held = DraggableOf(draggedObject); held && held->isLinked) {
        SetColliderOn(draggedObject, false);
        subIndex = std::max(subIndex - 1, 0);
        if (itemIndex == 0) {
            SetRendererOn(draggedObject, false);
            if (HasIndex(ingredients, 0)) {
                if (const Ref<DonutDraggable> source = DraggableOf(ingredients[0])) {
                    cooking::Show(source->object, cooking::At(source->states, subIndex));
                }
            }
        } else if (const Ref<Animator> animator = draggedObject->Find<Animator>()) {
            animator->SetBool("picked", false);
        }
    }
    draggedObject = nullptr;
}

// Every draggable's trigger reports here, so only the object in hand meeting the target zone
// during DRAG counts, and it must be the current step's source or that source's tool. Phase and
// timer are set directly because this call doesn't come through Update's phase switch.
void DonutGame::Collide(const Ref<Object>& draggable, const Ref<Object>& other) {
    if (currentPhase != DonutPhase::DRAG || !draggable || draggable != draggedObject || other != targetZone) return;
    const Ref<Object> source = cooking::At(ingredients, itemIndex);
    const Ref<DonutDraggable> sourcePart = DraggableOf(source);
    if (draggable != source && !(sourcePart && draggable == sourcePart->linkedDraggable)) return;
    AudioSystem::PlayMinigameSound(flavor == 1 && itemIndex == kFlavorStep ? kChocolateLandSound
                                                                           : kLandSounds + itemIndex);
    currentPhase = DonutPhase::FALL;
    phaseTimer = 0;
}

// Returns a reference, so the fallback list must outlive the call. An empty list makes Fall
// compare subIndex with -1, which lets a source without states finish after one landing.
const std::vector<Asset<Sprite>>& DonutGame::StatesOf(int step) const {
    static const std::vector<Asset<Sprite>> none;
    const Ref<DonutDraggable> source = DraggableOf(cooking::At(ingredients, step));
    return source ? source->states : none;
}

// Until the fall is complete, each frame only redraws it; the completing frame then moves the
// counters on once and chooses the next phase. Timed steps take a second at most, the others wait
// for the end event.
DonutGame::DonutPhase DonutGame::Fall(float t) {
    const int step = itemIndex;
    const Ref<Object> held = draggedObject;
    const bool complete = (t >= 1 && !PoursByAnimation(step)) || bAnimCompleted;
    if (!complete) {
        if (!held) return DonutPhase::FALL;
        if (step == 1) {
            if (const Ref<Animator> animator = held->Find<Animator>()) {
                animator->SetTrigger("pour");
                animator->SetBool("picked", false);
            }
            if (held != cooking::At(ingredients, 1)) cooking::SetAlpha(cooking::At(ingredients, 1), 1 - t);
        }
        if (!PoursByAnimation(step)) {
            cooking::SetAlpha(held, 1 - t);
            if (step != 1) held->SetPosition(held->Position() - Vec3(0, kFallSpeed * Time::Delta(), 0));
            cooking::SetAlpha(bowlNext, t);
            if (subIndex == 2) cooking::SetAlpha(cooking::At(ingredients, 0), 1 - t);
        } else if (sugarPos) {
            // The object is carried here first and pours on arrival. The equality test relies on
            // MoveTowards ending exactly on the target. The timer includes the trip, so at 1.5
            // seconds the next bowl is at half strength.
            const Vec3 place = sugarPos->Position().WithZ(0);
            held->SetPosition(MoveTowards(held->Position(), place, kCarrySpeed * Time::Delta()));
            if (held->Position() == place) {
                if (const Ref<Animator> animator = held->Find<Animator>()) animator->SetTrigger("pour");
                cooking::SetAlpha(bowlNext, t / 3);
            }
        }
        return DonutPhase::FALL;
    }

    // Cleared so that this pour's end event can't also complete the next fall at once.
    bAnimCompleted = false;
    ++bowlIndex;
    ShowBowl();
    cooking::SetAlpha(bowl, 1);
    DonutPhase next = DonutPhase::DRAG;
    // subIndex already includes this pick. With three states, 1 < 2 stays on the step for another
    // scoop, while 2 < 2 goes on.
    if (subIndex < Count(StatesOf(step)) - 1) {
        // Another scoop of the same step: the tool waits, hidden, for the next pick.
        cooking::SetAlpha(held, 1);
        SetColliderOn(held, false);
        SetRendererOn(held, false);
    } else if (step == 0) {
        if (subIndex == 2) {
            itemIndex = 1;
            subIndex = 0;
            AudioSystem::PlayMinigameSound(kStepSound);
            next = DonutPhase::MOVENEXT;
        }
    } else {
        ++itemIndex;
        subIndex = 0;
        if (itemIndex >= kSteps) {
            next = DonutPhase::MIXINGSTART;
        } else {
            AudioSystem::PlayMinigameSound(kStepSound);
            next = DonutPhase::MOVENEXT;
        }
    }
    draggedObject = nullptr;
    return next;
}

// Reads no input, so a finger already down starts whisking only after the whisk has come down,
// from height 8.08 to about -0.92. bowlIndex no longer changes: the two pictures shown here are
// the start and end of the whisking.
DonutGame::DonutPhase DonutGame::MixingStart(float& t) {
    if (whisker) whisker->SetPosition(kWhiskAbove - Vec3(0, kWhiskDrop * t, 0));
    if (progressBack) progressBack->SetAlpha(t);
    if (t <= 1) return DonutPhase::MIXINGSTART;
    t = 1;
    cooking::Show(bowl, cooking::At(bowlSprites, bowlIndex));
    cooking::Show(bowlNext, cooking::At(bowlSprites, bowlIndex + 1));
    return DonutPhase::MIXING;
}

// The offset is limited to a circle first and stretched afterwards, which gives an ellipse
// reaching 1.8 across and 1.2 up. A finger 3 to the right becomes 1.2, then 1.8. The stretch
// applies inside too: 1 to the right becomes 1.5. The division is reached only for lengths above
// 1.2, never for zero.
Vec3 DonutGame::WhiskPoint() const {
    const Vec3 centre = bowlCenterPos ? bowlCenterPos->Position() : Vec3();
    const Vec2 finger = PointerWorldPoint();
    Vec2 v = finger - centre.XY();
    if (v.Length() > kWhiskReach) v = v * (kWhiskReach / v.Length());
    v.x *= kWhiskStretch;
    return {centre.x + v.x, centre.y + v.y, 0};
}

Ref<SoundSource> DonutGame::WhiskSound() const { return whisker ? whisker->Find<SoundSource>() : nullptr; }

DonutGame::DonutPhase DonutGame::Mixing() {
    const Ref<SoundSource> loop = WhiskSound();
    if (!Input::PointerHeld()) {
        bWhiskerPicked = false;
        if (loop) loop->Stop();
        return DonutPhase::MIXING;
    }
    const Vec3 point = WhiskPoint();
    if (!bWhiskerPicked) {
        AudioSystem::PlayMinigameSound(kWhiskSound);
        if (loop) loop->Play();
        bWhiskerPicked = true;
    }
    // The bar's fill amount is the only store of progress, so letting go keeps it. Without a bar,
    // whisking ends at the first touch.
    float progress = progressBar ? progressBar->FillAmount() : 1;
    // Measured from where the whisk still stands, so this must come before the move below. A sweep
    // across the full 3.6 units adds 0.0288, and the jump to the finger at a new grab counts too.
    progress = std::min(1.0f, progress + kTravelToProgress * Distance(point, whisker ? whisker->Position() : point));
    if (progressBar) progressBar->SetFillAmount(progress);
    // The fades overlap: the swirl is full at 0.25, the old bowl is gone at a third, and the new
    // one is full only at 1. From 0.75 the swirl fades out instead, and 4 - 4 * 0.75 = 1 joins the
    // two without a jump.
    if (!mixed) cooking::SetAlpha(mix, std::min(4 * progress, 1.0f));
    cooking::SetAlpha(bowl, std::max(0.0f, 1 - 3 * progress));
    cooking::SetAlpha(bowlNext, progress);
    TurnSwirl();
    if (progress >= kSwirlShown) {
        if (mixed) cooking::SetAlpha(mix, 4 - 4 * progress);
        mixed = true;
    }
    if (whisker) whisker->SetPosition(point);
    if (progress < 1) return DonutPhase::MIXING;
    if (loop) loop->Stop();
    return DonutPhase::NEXT;
}

// Turns the swirl the way the whisk circles it. The angle measured from the holder's up direction
// has no sign: growing from 30 to 40 degrees is counterclockwise on the left but clockwise on the
// right, so the side decides. Mixing calls this before moving the whisk, so it sees the previous
// frame's position.
void DonutGame::TurnSwirl() {
    if (!mix || !whisker) return;
    const Ref<Object> holder = mix->Parent();
    const Ref<Object> head = whisker->ChildCount() > 0 ? whisker->Child(0) : whisker;
    const float holderTurn = holder ? Radians(holder->Angle()) : 0;
    const Vec2 up{-std::sin(holderTurn), std::cos(holderTurn)};
    const Vec2 toHead = head->Position().XY() - mix->Position().XY();
    const float length = toHead.Length();
    // Rounding can take the dot product just past 1, where acos gives NaN. A whisk exactly on the
    // centre has no direction and counts as 0.
    const float a = length > 0 ? Degrees(std::acos(std::clamp(Dot(up, toHead / length), -1.0f, 1.0f))) : 0;
    float m = 0;
    if (a != mixAngle) {
        const bool leftOf = head->Position().x <= mix->Position().x;
        const float s = (a > mixAngle) == leftOf ? kSwirlStep : -kSwirlStep;
        m = std::clamp(length * s, -kSwirlMost, kSwirlMost);
        mixAngle = a;
    }
    // Averaging with the last turn smooths it: from rest, a steady push of 9 gives 4.5, then 6.75.
    // With the angle unchanged, the turn halves each frame.
    const float r = (m + lastMixRotation) * 0.5f;
    mix->SetLocalAngle(mix->LocalAngle() + r * Time::Delta() * kSwirlRate);
    lastMixRotation = r;
}

DonutGame::DonutPhase DonutGame::Next(float t) {
    if (Input::PointerHeld() && whisker) whisker->SetPosition(WhiskPoint());
    const float fade = std::max(0.0f, 1 - 2 * t);
    SetAlphaAll(whisker, fade);
    if (progressBack) progressBack->SetAlpha(fade);
    if (progressBar) progressBar->SetAlpha(fade);
    // True only in the frame in which the timer passes 1, so the hand-over happens once: at t =
    // 1.01 with a delta of 0.016 the previous value was 0.994. The fades have ended by 0.5.
    if (t > 1 && t - Time::Delta() <= 1 && nextGame) {
        nextGame->object->SetActive(true);
        nextGame->flavor = flavor;  // Before the next stage's first update.
        object->SetActive(false);
    }
    return DonutPhase::NEXT;
}

void DonutDraggable::Describe(Type<DonutDraggable>& type) {
    type.Field("draggableIndex", &DonutDraggable::draggableIndex);
    type.Field("linkedDraggable", &DonutDraggable::linkedDraggable);
    type.Field("isLinked", &DonutDraggable::isLinked);
    type.Field("states", &DonutDraggable::states);
    type.Field("targetAngle", &DonutDraggable::targetAngle);
    type.Method("AnimCompleted", &DonutDraggable::AnimCompleted);
}

void DonutDraggable::OnTriggerEnter(Ref<Collider> other) {
    if (const Ref<DonutGame> game = DonutGame::Instance()) game->Collide(object, other->object);
}

void DonutDraggable::AnimCompleted() {
    if (const Ref<DonutGame> game = DonutGame::Instance()) game->bAnimCompleted = true;
}

void DonutFlavorSelect::Describe(Type<DonutFlavorSelect>& type) {
    type.Field("flavors", &DonutFlavorSelect::flavors).Required();
    type.Field("flavorSprites", &DonutFlavorSelect::flavorSprites).Required();
    type.Field("flavorObjects", &DonutFlavorSelect::flavorObjects).Required();
    type.Field("bowlMix", &DonutFlavorSelect::bowlMix).Required();
    type.Field("bowlFinished", &DonutFlavorSelect::bowlFinished).Required();
    type.Method("FlavorSelect", &DonutFlavorSelect::FlavorSelect);
    type.Method("TurnOff", &DonutFlavorSelect::TurnOff);
}

void DonutFlavorSelect::FlavorSelect(int chosen) {
    const Ref<DonutGame> game = DonutGame::Instance();
    // A second tap on a card while the cards leave would start the recipe over.
    if (chosen < kFirstFlavor || chosen > kLastFlavor || !game || game->currentPhase != DonutGame::DonutPhase::POPUP) {
        return;
    }
    AudioSystem::PlayMinigameSound(kFlavorSound);
    // The flavour must be in place before TurnOff starts the first slide. TurnOff also leaves
    // POPUP, which is what makes the check above reject a second tap.
    game->ApplyFlavor(chosen);
    for (const Ref<Animator>& card : flavors) {
        if (card) card->SetTrigger("exit");
    }
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance(); popup && popup->fader) {
        popup->fader->SetBool("active", false);
    }
    TurnOff();
}

// Doesn't check the phase, as FlavorSelect has done so; a call at another time restarts the recipe
// at step 0.
void DonutFlavorSelect::TurnOff() {
    if (const Ref<DonutGame> game = DonutGame::Instance()) game->BeginRecipe();
}

void DonutMain::Describe(Type<DonutMain>& type) { type.Method("InGameExitPopup", &DonutMain::InGameExitPopup); }

void DonutMain::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

}  // namespace roam
