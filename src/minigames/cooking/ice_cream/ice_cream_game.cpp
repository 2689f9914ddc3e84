/*
 * Runs the ice-cream maker's first stage as a phase machine, from the ingredients through mixing
 * and freezing to the choice of a cone. Update advances phaseTimer, calls the current phase's
 * method and stores the phase it returns. Trigger contacts reach Collide, which ends a drag, and
 * animation callbacks set bAnimCompleted and bConeSelect, which waiting phases poll. itemIndex
 * names the step in hand and draggedObject the thing that is held, falling or being cracked, so it
 * must survive the change from Drag to Fall and EggCrack. Next finally hands cone, colour and sign
 * to IceCreamGame2 and switches this stage off.
 */
#include "minigames/cooking/ice_cream/ice_cream_game.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/cooking/cooking_hand.h"
#include "minigames/cooking/ice_cream/ice_cream_cone.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"

namespace roam {
namespace {

constexpr float kLift = 1.2f;
// MoveNext hands over to Drag once its timer reaches this value, which is also the share of the
// way from nextPos to centerPos covered by then.
constexpr float kSlideEnd = 0.5f;
constexpr float kPourCarrySpeed = 6;
constexpr float kFallSpeed = 2;
constexpr float kEggSpeed = 4;
constexpr float kBlenderSpeed = 9;
constexpr float kOutcomeDelay = 0.5f;  ///< Seconds from the stop to what it did.
constexpr float kChosenConeY = 2;
// Indices into the flavour lists, compared with the f given to ClickItem.
constexpr int kCrumbleTint = 4, kCrumbleTinted = 5, kNoCrumbleA = 6, kNoCrumbleB = 8;

// The scene's minigame sounds.
constexpr int kNextSound = 0;
// The step is added to this, so step 2 plays sound 3; the container has a sound of its own.
constexpr int kPickSounds = 1;  ///< + step
constexpr int kContainerPickSound = 5;
// Collide reads this for steps up to kFlavorStep, so each of those steps needs an entry; -1 means
// no sound.
constexpr int kLandSounds[] = {7, 8, -1, -1, 12};  ///< By step; the eggs land silently.
constexpr int kCrackSounds[] = {9, 10, 11};
constexpr int kCrackTapSound = 13;
constexpr int kStartSound = 14;
constexpr int kGoodStopSound = 16, kBadStopSound = 17;
constexpr int kPourSound = 18, kContainerSound = 19, kIntoFreezerSound = 20, kFreezeSound = 21;
constexpr int kFlavorSound = 22;
constexpr int kConeSound = 23;

// Accepts null and passes it on, so callers need to test only the result.
Ref<IceCreamDraggable> DraggableOf(const Ref<Object>& object) {
    return object ? object->Find<IceCreamDraggable>() : nullptr;
}

void SetColliderOn(const Ref<Object>& object, bool on) {
    if (const Ref<Collider> collider = object ? object->Find<Collider>() : nullptr) collider->SetEnabled(on);
}

/// The colour only: a part that is still hidden, such as the cream yet to be poured, stays so.
void Tint(const std::vector<Ref<Object>>& objects, Color color) {
    for (const Ref<Object>& object : objects) {
        if (const Ref<SpriteRenderer> look = cooking::Look(object))
            look->color = {color.r, color.g, color.b, look->color.a};
    }
}

// Moves down by speed times frame time, whatever the frame rate: a frame of 0.02 seconds lowers
// the object by 0.04.
void Fall(Object& object) { object.SetPosition(object.Position() - Vec3(0, kFallSpeed * Time::Delta(), 0)); }

}  // namespace

ROAM_COMPONENT(IceCreamGame);
ROAM_COMPONENT(IceCreamDraggable);
ROAM_COMPONENT(IceCreamConeSelector);
ROAM_COMPONENT(IceCreamKids);

void IceCreamGame::Describe(Type<IceCreamGame>& type) {
    type.Field("blenderAnimator", &IceCreamGame::blenderAnimator).Required();
    type.Field("bowlSprites", &IceCreamGame::bowlSprites).Required();
    type.Field("ingredients", &IceCreamGame::ingredients).Required();
    type.Field("targetZone", &IceCreamGame::targetZone).Required();
    type.Field("centerPos", &IceCreamGame::centerPos).Required();
    type.Field("nextPos", &IceCreamGame::nextPos).Required();
    type.Field("outPos", &IceCreamGame::outPos).Required();
    type.Field("sugarPos", &IceCreamGame::sugarPos).Required();
    type.Field("eggPos", &IceCreamGame::eggPos).Required();
    type.Field("flavorObj", &IceCreamGame::flavorObj).Required();
    type.Field("flavorObjSprites", &IceCreamGame::flavorObjSprites).Required();
    type.Field("flavorSigns", &IceCreamGame::flavorSigns).Required();
    type.Field("flavorsInBlenderSprites", &IceCreamGame::flavorsInBlenderSprites).Required();
    type.Field("blenderTwistColors", &IceCreamGame::blenderTwistColors).Required();
    type.Field("twistShadowColors", &IceCreamGame::twistShadowColors).Required();
    type.Field("flavorButtons", &IceCreamGame::flavorButtons).Required();
    type.Field("flavorInBlenderObj", &IceCreamGame::flavorInBlenderObj).Required();
    type.Field("creamObjects", &IceCreamGame::creamObjects);
    type.Field("pourShadow", &IceCreamGame::pourShadow);
    type.Field("greenBtn", &IceCreamGame::greenBtn).Required();
    type.Field("redBtn", &IceCreamGame::redBtn).Required();
    type.Field("shakePointer", &IceCreamGame::shakePointer).Required();
    type.Field("container", &IceCreamGame::container).Required();
    type.Field("blenderPos", &IceCreamGame::blenderPos).Required();
    type.Field("freezerObj", &IceCreamGame::freezerObj).Required();
    type.Field("cones", &IceCreamGame::cones).Required();
    type.Field("crumble", &IceCreamGame::crumble);
    type.Field("nextGame", &IceCreamGame::nextGame).Required();
    type.Field("flavorUI", &IceCreamGame::flavorUI).Required();
    type.Field("eggArrow", &IceCreamGame::eggArrow).Required();
    type.Field("btnRedOn", &IceCreamGame::btnRedOn).Required();
    type.Field("btnRedOff", &IceCreamGame::btnRedOff).Required();
    type.Field("mixingLoop", &IceCreamGame::mixingLoop);
    // From here on the fields are the state of the running game, written by the phases and
    // callbacks.
    type.Field("currentPhase", &IceCreamGame::currentPhase).InspectOnly();
    type.Field("phaseTimer", &IceCreamGame::phaseTimer).InspectOnly();
    type.Field("itemIndex", &IceCreamGame::itemIndex).InspectOnly();
    type.Field("subIndex", &IceCreamGame::subIndex).InspectOnly();
    type.Field("bMixingReady", &IceCreamGame::bMixingReady).InspectOnly();
    type.Field("bfreezerReady", &IceCreamGame::bfreezerReady).InspectOnly();
    type.Field("eggOneCracked", &IceCreamGame::eggOneCracked).InspectOnly();
    type.Field("bConeSelect", &IceCreamGame::bConeSelect).InspectOnly();
    type.Field("clicked", &IceCreamGame::clicked).InspectOnly();
    type.Field("draggedObject", &IceCreamGame::draggedObject).InspectOnly();
    type.Method("ClickItem", &IceCreamGame::ClickItem);
    type.Method("BlenderPour", &IceCreamGame::BlenderPour);
    type.Method("ContainerOrFreezerAudio", &IceCreamGame::ContainerOrFreezerAudio);
    type.Method("PlaceContainerInFreezer", &IceCreamGame::PlaceContainerInFreezer);
    type.Method("IceCreamFreeze", &IceCreamGame::IceCreamFreeze);
}

// The base Wake runs first, because IsDuplicate is asked right after it; a second copy then leaves
// the music and the popup alone.
void IceCreamGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    AudioSystem::PlayMusic(Music::ICE_CREAM);
    currentPhase = DonutPhase::MOVENEXT;
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance(); popup && popup->fader) {
        popup->fader->SetBool("active", false);
    }
}

void IceCreamGame::Update() {
    if (IsDuplicate() || cooking::Paused()) return;
    phaseTimer += Time::Delta();
    // A reference, so that a phase taking float& can cap or restart the timer itself.
    float& t = phaseTimer;
    // Kept so that the end of the frame can tell whether something other than the returned value
    // changed the phase.
    const DonutPhase current = currentPhase;
    DonutPhase next = current;
    switch (current) {
        case DonutPhase::MOVENEXT: next = MoveNext(t); break;
        case DonutPhase::DRAG: next = Drag(); break;
        case DonutPhase::FALL: next = Fall(t); break;
        case DonutPhase::EGGCRACK: next = EggCrack(t); break;
        case DonutPhase::OPENFLAVORS: next = OpenFlavors(t); break;
        case DonutPhase::MIXING: next = Mixing(t); break;
        case DonutPhase::FREEZER: next = Freezer(t); break;
        case DonutPhase::CONESELECT: next = ConeSelect(); break;
        case DonutPhase::NEXT: Next(t); break;
    }
    // A contact during the frame may have moved the phase on already; that one stands.
    if (currentPhase == current && next != current) {
        // The timer restarts only on a real change, so within a phase t is the time since it
        // began, unless the phase sets it.
        currentPhase = next;
        phaseTimer = 0;
    }
}

IceCreamGame::DonutPhase IceCreamGame::MoveNext(float& t) {
    t = std::min(t, 1.0f);
    if (centerPos && nextPos && outPos) {
        const float out = outPos->Position().x, waiting = nextPos->Position().x, working = centerPos->Position().x;
        for (int k = 0; k < Count(ingredients); ++k) {
            const Ref<Object>& item = ingredients[k];
            if (!item) continue;
            // t is used directly as the share of the way: from x 10 to x 0, a t of 0.3 gives 7.
            // Every other ingredient is held at outPos, so just the current one is in view of the
            // slide.
            const float x = k == itemIndex ? waiting + t * (working - waiting) : out;
            item->SetPosition(item->Position().WithX(x));
        }
    }
    return t >= kSlideEnd ? DonutPhase::DRAG : DonutPhase::MOVENEXT;
}

// Picks up, carries and puts back. It returns DRAG on every path; the way out is a contact,
// through Collide.
IceCreamGame::DonutPhase IceCreamGame::Drag() {
    if (Input::PointerPressed() && !draggedObject) {
        for (const Ref<Collider>& hit : cooking::UnderPointer()) {
            const Ref<IceCreamDraggable> source = DraggableOf(hit->object);
            // Linked tools are skipped here because they are picked up through their source. The
            // index test keeps ingredients of other steps from being taken.
            if (!source || source->isGame2 || source->isLinked || source->draggableIndex != itemIndex) continue;
            if (const Ref<Object> tool = source->linkedDraggable) {
                draggedObject = tool;
                // The tool's collider is on only while it is carried: letting go turns it off
                // again below.
                SetColliderOn(tool, true);
                ++subIndex;
                if (itemIndex == 0) {
                    if (const Ref<SpriteRenderer> look = cooking::Look(tool)) look->SetEnabled(true);
                    // subIndex has just gone up, so the first pick-up from 0 shows states[1] on
                    // the source, which itself stays in place while the tool moves.
                    cooking::Show(source->object, cooking::At(source->states, subIndex));
                } else if (const Ref<Animator> animator = tool->Find<Animator>()) {
                    animator->SetBool("picked", true);
                }
            } else {
                draggedObject = source->object;
            }
            AudioSystem::PlayMinigameSound(itemIndex == kContainerStep ? kContainerPickSound : kPickSounds + itemIndex);
            // Taken before the first Carry, since this is where the thing returns if it is let go
            // without reaching its goal.
            originalPosition = draggedObject->Position();
            break;
        }
    }
    if (!draggedObject) return DonutPhase::DRAG;
    if (const Ref<IceCreamDraggable> held = DraggableOf(draggedObject)) {
        cooking::Carry(*draggedObject, kLift, held->targetAngle);
    }
    if (Input::PointerReleased()) {
        draggedObject->SetPosition(originalPosition);
        draggedObject->SetLocalAngle(0);
        if (const Ref<IceCreamDraggable> held = DraggableOf(draggedObject); held && held->isLinked) {
            SetColliderOn(draggedObject, false);
            // Takes back the count added at pick-up, without going below 0, so the next try shows
            // the same state of the source again.
            subIndex = std::max(subIndex - 1, 0);
        }
        draggedObject = nullptr;
    }
    return DonutPhase::DRAG;
}

// Called from trigger callbacks and not from Update, so it sets the phase and restarts the timer
// itself. Contacts outside DRAG, or by anything not in hand, are ignored; a repeated contact
// therefore cannot start the fall twice.
void IceCreamGame::Collide(const Ref<Object>& draggable, const Ref<Object>& other) {
    if (currentPhase != DonutPhase::DRAG || !draggable || draggable != draggedObject) return;
    DonutPhase next = currentPhase;
    if (other == targetZone && itemIndex <= kFlavorStep) {
        const Ref<Object> source = cooking::At(ingredients, itemIndex);
        const Ref<IceCreamDraggable> sourcePart = DraggableOf(source);
        // Only the step's own ingredient or its linked tool counts as landing in the target zone.
        if (draggable != source && !(sourcePart && draggable == sourcePart->linkedDraggable)) return;
        if (kLandSounds[itemIndex] >= 0) AudioSystem::PlayMinigameSound(kLandSounds[itemIndex]);
        next = DonutPhase::FALL;
    } else if (other == container && itemIndex == kBlenderStep) {
        // Only the blender with its mix pours into the container, and only the container goes into the freezer.
        next = DonutPhase::FALL;
    } else if (other == freezerObj && itemIndex == kContainerStep) {
        next = DonutPhase::FREEZER;
    } else {
        return;
    }
    currentPhase = next;
    phaseTimer = 0;
}

IceCreamGame::DonutPhase IceCreamGame::Fall(float t) {
    const Ref<Object> held = draggedObject;
    // Step 0 ends only when its animation reports back; the others also end after one second. The
    // test stands before the step's own work, so the flags set below are read on a later frame.
    if ((t >= 1 && itemIndex != 0) || bAnimCompleted) {
        draggedObject = nullptr;
        // Both flags are set once the blender has reached the container, and the container is then
        // free to be dragged. With bMixingReady alone, the flavour has just gone in and mixing
        // starts.
        if (bMixingReady && bfreezerReady) {
            AudioSystem::PlayMinigameSound(kNextSound);
            return DonutPhase::DRAG;
        }
        if (bMixingReady) return DonutPhase::MIXING;
        ++itemIndex;
        // Both belong to the step that has ended; a flag left set would end the next fall at once.
        bAnimCompleted = false;
        subIndex = 0;
        if (itemIndex == kBlenderStep) return DonutPhase::FALL;
        AudioSystem::PlayMinigameSound(kNextSound);
        return DonutPhase::MOVENEXT;
    }
    if (!held) return DonutPhase::FALL;
    switch (itemIndex) {
        case 0: {
            // Without sugarPos the target is the current place, so pouring starts immediately.
            const Vec3 place = sugarPos ? sugarPos->Position().WithZ(0) : held->Position();
            held->SetPosition(MoveTowards(held->Position(), place, kPourCarrySpeed * Time::Delta()));
            if (held->Position() == place) {
                if (const Ref<Animator> animator = held->Find<Animator>()) animator->SetTrigger("pour");
                // The sugar in the bowl fades in over three seconds of phase time: at 1.5 seconds
                // its alpha is 0.5.
                cooking::SetAlpha(cooking::At(bowlSprites, 0), t / 3);
            }
            break;
        }
        case 1:
            // Inside the class a plain Fall names the phase method, which hides the free function;
            // roam:: reaches the helper that moves the object.
            roam::Fall(*held);
            cooking::SetAlpha(held, 1 - t);
            cooking::SetAlpha(cooking::At(bowlSprites, 1), t);
            break;
        // Both eggs go on to EggCrack with draggedObject still set, as that phase works on the
        // held egg.
        case 2:
        case 3: return DonutPhase::EGGCRACK;
        case kFlavorStep:
            roam::Fall(*held);
            // Reaches zero at 0.97 seconds, a little before the step ends at 1, while the flavour
            // in the blender fades in.
            cooking::SetAlpha(held, 0.97f - t);
            cooking::SetAlpha(flavorInBlenderObj, t);
            bMixingReady = true;
            break;
        case kBlenderStep:
            if (!blenderPos) break;
            held->SetPosition(
                MoveTowards(held->Position(), blenderPos->Position().WithZ(0), kBlenderSpeed * Time::Delta()));
            // Compares with the same z of 0 that the move aims at; against the raw blenderPos the
            // test would fail for any other z. The flag makes the arrival count once.
            if (held->Position() == blenderPos->Position().WithZ(0) && !bfreezerReady) {
                if (blenderAnimator) blenderAnimator->SetBool("pour", true);
                bfreezerReady = true;
                // From here the remaining frames of this phase fall to the default case and wait
                // for the end test above.
                itemIndex = kContainerStep;
            }
            break;
        default: break;
    }
    return DonutPhase::FALL;
}

// Each egg takes three taps on the arrow, recorded in the egg's own crack flags, so the second egg
// starts afresh. The second and third taps count only once bAnimCompleted is set.
IceCreamGame::DonutPhase IceCreamGame::EggCrack(float t) {
    const Ref<Object> egg = draggedObject;
    const Ref<IceCreamDraggable> part = DraggableOf(egg);
    if (!egg || !part) return DonutPhase::EGGCRACK;
    // The arrow fades in for the first egg only and keeps its alpha for the second, where t starts
    // from 0 again.
    if (!eggOneCracked) cooking::SetAlpha(eggArrow, t);
    const Ref<Animator> own = object->Find<Animator>();
    // The egg moves only while the stage's own animator is in this state; the name must match the
    // animator's.
    if (own && own->StateName() == "egg_wait" && eggPos) {
        egg->SetPosition(MoveTowards(egg->Position(), eggPos->Position().WithZ(0), kEggSpeed * Time::Delta()));
    }
    const Ref<Animator> shell = egg->Find<Animator>();
    if (shell) shell->SetEnabled(true);
    const Ref<Animator> arrow = eggArrow ? eggArrow->Find<Animator>() : nullptr;
    if (arrow) arrow->SetBool("on", true);
    if (Input::PointerPressed() && cooking::Hits(cooking::UnderPointer(), eggArrow)) {
        const auto crack = [&](int which, const char* trigger) {
            AudioSystem::PlayMinigameSound(kCrackTapSound);
            AudioSystem::PlayMinigameSound(kCrackSounds[which]);
            if (shell) shell->SetTrigger(trigger);
        };
        if (!part->crack1) {
            crack(0, "crack1");
            part->crack1 = true;
        }
        if (bAnimCompleted && !part->crack2) {
            crack(1, "crack2");
            part->crack2 = true;
            // Cleared here so that the same tap cannot fall through to the third crack; the next
            // one has to wait for the animation.
            bAnimCompleted = false;
        }
        if (bAnimCompleted && !part->crack3) {
            crack(2, "crack3");
            part->crack3 = true;
        }
    }
    // The third tap leaves the flag as it is, so the test can pass in that same frame.
    if (!bAnimCompleted || !part->crack3) return DonutPhase::EGGCRACK;
    bAnimCompleted = false;
    if (arrow) arrow->SetBool("on", false);
    draggedObject = nullptr;
    if (!eggOneCracked) {
        eggOneCracked = true;
        // The second egg is ingredient 3 and goes through the slide, drag and fall like the first.
        itemIndex = 3;
        AudioSystem::PlayMinigameSound(kNextSound);
        return DonutPhase::MOVENEXT;
    }
    cooking::SetAlpha(eggArrow, 0);
    return DonutPhase::OPENFLAVORS;
}

IceCreamGame::DonutPhase IceCreamGame::OpenFlavors(float& t) {
    t = std::min(t, 1.0f);
    const Ref<SpriteRenderer> flavour = cooking::Look(flavorObj);
    // Opens the choice only while flavorObj has no sprite. ClickItem sets one and closes the
    // panel, and without this test the next frame would open it again.
    if (flavorUI && (!flavour || !flavour->GetSprite())) flavorUI->SetBool("on", true);
    // Waits for the panel's closing state, so the flavour does not slide in until the animator has
    // got there.
    if (!flavorUI || flavorUI->StateName() != "flavors_ui_off") return DonutPhase::OPENFLAVORS;
    itemIndex = kFlavorStep;
    AudioSystem::PlayMinigameSound(kNextSound);
    return DonutPhase::MOVENEXT;
}

// One index f reads the sprite, blender, colour, shadow and sign lists, so they must share the
// same order. An index outside flavorObjSprites changes nothing.
void IceCreamGame::ClickItem(int f) {
    if (!HasIndex(flavorObjSprites, f)) return;
    cooking::Show(flavorObj, flavorObjSprites[f]);
    for (const Ref<Button>& button : flavorButtons) {
        // One choice per game: the buttons go dead before the panel has finished closing.
        if (button) button->interactable = false;
    }
    if (flavorUI) flavorUI->SetBool("on", false);
    cooking::Show(flavorInBlenderObj, cooking::At(flavorsInBlenderSprites, f));
    const Color twist = cooking::At(blenderTwistColors, f);
    Tint(creamObjects, twist);
    Tint(pourShadow, cooking::At(twistShadowColors, f));
    // Kept for Next, which passes colour and sign to the second stage.
    selectedFlavor = twist;
    selectedflavorSign = cooking::At(flavorSigns, f);
    AudioSystem::PlayMinigameSound(kFlavorSound);
    // Flavour 5 takes the crumble colour from entry 4, while 6 and 8 are given an empty sprite
    // instead.
    if (f == kCrumbleTinted) Tint(crumble, cooking::At(blenderTwistColors, kCrumbleTint));
    if (f == kNoCrumbleA || f == kNoCrumbleB) {
        for (const Ref<Object>& crumbs : crumble) cooking::Show(crumbs, {});
    }
}

// Waits for a stop press and then settles it. A stop pressed at t 3 sets t to 0 on the next frame,
// and the outcome follows when t is back at 0.5.
IceCreamGame::DonutPhase IceCreamGame::Mixing(float& t) {
    if (clicked) {
        if (t >= 1) {
            t = 0;
        } else if (t >= kOutcomeDelay) {
            if (bDone) {
                if (blenderAnimator) {
                    // PressStop froze the animator at speed 0; it has to run again for the move to
                    // "done" to play.
                    blenderAnimator->speed = 1;
                    blenderAnimator->SetBool("done", true);
                }
                if (mixingLoop) mixingLoop->Stop();
                itemIndex = kBlenderStep;
                return DonutPhase::DRAG;
            }
            if (bFailed) {
                if (blenderAnimator) {
                    blenderAnimator->Play("blender_shake", 0, 0);
                    blenderAnimator->speed = 1;
                }
                cooking::Show(redBtn, btnRedOff);
                // Clearing clicked lets the stop button be pressed again. The loop was only muted,
                // not stopped, so raising its volume is enough.
                clicked = bFailed = false;
                if (mixingLoop) mixingLoop->volume = 1;
            }
        }
    }
    if (Input::PointerPressed()) {
        const std::vector<Ref<Collider>> hits = cooking::UnderPointer();
        if (cooking::Hits(hits, greenBtn)) {
            AudioSystem::PlayMinigameSound(kStartSound);
            if (blenderAnimator) blenderAnimator->SetBool("mix", true);
            // Further presses on the green button do not restart a loop that is already playing.
            if (mixingLoop && !mixingLoop->IsPlaying()) mixingLoop->Play();
        }
        if (cooking::Hits(hits, redBtn) && !clicked) PressStop();
    }
    return DonutPhase::MIXING;
}

void IceCreamGame::PressStop() {
    cooking::Show(redBtn, btnRedOn);
    // Without a pointer the value lies just outside the band, so the stop counts as missed. Both
    // edges of the band count as a hit.
    const float y = shakePointer ? shakePointer->LocalPosition().y : kBand + 1;
    clicked = true;
    if (y >= -kBand && y <= kBand) {
        bDone = true;
        AudioSystem::PlayMinigameSound(kGoodStopSound);
    } else {
        bFailed = true;
        AudioSystem::PlayMinigameSound(kBadStopSound);
    }
    if (blenderAnimator) blenderAnimator->speed = 0;  // The pointer stops where it was caught.
    if (mixingLoop) mixingLoop->volume = 0;
}

// Holds until IceCreamConeSelector::AnimCompleted sets bConeSelect.
IceCreamGame::DonutPhase IceCreamGame::Freezer(float& t) {
    if (blenderAnimator) blenderAnimator->SetBool("freeze", true);
    if (!bConeSelect) return DonutPhase::FREEZER;
    t = 0;
    return DonutPhase::CONESELECT;
}

IceCreamGame::DonutPhase IceCreamGame::ConeSelect() {
    if (!Input::PointerPressed()) return DonutPhase::CONESELECT;
    // The first cone among the hits is chosen; its current sprite is what the next stage shows.
    for (const Ref<Collider>& hit : cooking::UnderPointer()) {
        if (!Includes(cones, hit->object)) continue;
        AudioSystem::PlayMinigameSound(kConeSound);
        hit->object->SetPosition(hit->object->Position().WithY(kChosenConeY));
        if (const Ref<SpriteRenderer> look = cooking::Look(hit->object)) selectedCone = look->GetSprite();
        return DonutPhase::NEXT;
    }
    return DonutPhase::CONESELECT;
}

void IceCreamGame::Next(float t) {
    // True in the single frame in which the timer passes 1, although the phase never ends. With
    // frames of 0.02 seconds, 1.01 passes because 0.99 came before it; at 1.03 the earlier value
    // is already above 1.
    if (!(t > 1 && t - Time::Delta() <= 1) || !nextGame) return;
    nextGame->object->SetActive(true);
    nextGame->coneSprite = selectedCone;  // Before the next stage starts.
    nextGame->flavorColor = selectedFlavor;
    nextGame->flavorSign = selectedflavorSign;
    object->SetActive(false);
}

// These four only play a sound and leave the phase untouched. Describe registers them under their
// string names.
void IceCreamGame::BlenderPour() { AudioSystem::PlayMinigameSound(kPourSound); }
void IceCreamGame::ContainerOrFreezerAudio() { AudioSystem::PlayMinigameSound(kContainerSound); }
void IceCreamGame::PlaceContainerInFreezer() { AudioSystem::PlayMinigameSound(kIntoFreezerSound); }
void IceCreamGame::IceCreamFreeze() { AudioSystem::PlayMinigameSound(kFreezeSound); }

void IceCreamDraggable::Describe(Type<IceCreamDraggable>& type) {
    type.Field("targetAngle", &IceCreamDraggable::targetAngle);
    type.Field("states", &IceCreamDraggable::states);
    type.Field("linkedDraggable", &IceCreamDraggable::linkedDraggable);
    type.Field("isLinked", &IceCreamDraggable::isLinked);
    type.Field("draggableIndex", &IceCreamDraggable::draggableIndex);
    type.Field("isGame2", &IceCreamDraggable::isGame2);
    type.Field("isScooper", &IceCreamDraggable::isScooper);
    type.Field("isIns", &IceCreamDraggable::isIns);
    type.Field("eggCracks", &IceCreamDraggable::eggCracks);
    type.Field("crackedEgg", &IceCreamDraggable::crackedEgg);
    type.Field("crack1", &IceCreamDraggable::crack1).InspectOnly();
    type.Field("crack2", &IceCreamDraggable::crack2).InspectOnly();
    type.Field("crack3", &IceCreamDraggable::crack3).InspectOnly();
    type.Method("AnimCompleted", &IceCreamDraggable::AnimCompleted);
    type.Method("CrackEgg", &IceCreamDraggable::CrackEgg);
}

void IceCreamDraggable::Wake() { startPos = object->Position(); }

// Passes contacts to the stage the part belongs to. In the second stage a topping reports scoops
// only; touching anything else would otherwise clear draggableInCollider while it is still over
// the top scoop.
void IceCreamDraggable::OnTriggerEnter(Ref<Collider> other) {
    if (!isGame2) {
        if (const Ref<IceCreamGame> game = IceCreamGame::Instance()) game->Collide(object, other->object);
        return;
    }
    const Ref<IceCreamGame2> stage = IceCreamGame2::Instance();
    if (!stage) return;
    if (isScooper || (isIns && Includes(stage->scoops, other->object))) stage->Collide(object, other->object);
}

// Null tells Collide that the topping has left a scoop. The scooper needs no such report, since
// its contacts act at once.
void IceCreamDraggable::OnTriggerExit(Ref<Collider> other) {
    const Ref<IceCreamGame2> stage = IceCreamGame2::Instance();
    if (isGame2 && isIns && stage && Includes(stage->scoops, other->object)) stage->Collide(object, nullptr);
}

// Sets one flag on the game, not on this part; Fall and EggCrack both read it, and the phase
// running at that moment gives it its meaning.
void IceCreamDraggable::AnimCompleted() {
    if (const Ref<IceCreamGame> game = IceCreamGame::Instance()) game->bAnimCompleted = true;
}

void IceCreamDraggable::CrackEgg() {
    // Tested first because crack1 stays true after the second crack. The third crack keeps showing
    // eggCracks[1].
    if (crack2) {
        cooking::Show(crackedEgg, cooking::At(eggCracks, 1));
    } else if (crack1) {
        cooking::Show(crackedEgg, cooking::At(eggCracks, 0));
    }
}

void IceCreamConeSelector::Describe(Type<IceCreamConeSelector>& type) {
    type.Method("AnimCompleted", &IceCreamConeSelector::AnimCompleted);
}

// Lets the Freezer phase go on to the choice of a cone.
void IceCreamConeSelector::AnimCompleted() {
    if (const Ref<IceCreamGame> game = IceCreamGame::Instance()) game->bConeSelect = true;
}

void IceCreamKids::Describe(Type<IceCreamKids>&) {}

void IceCreamKids::Update() {
    // The objects under the pointer are looked up only in the frame of a press, as the earlier
    // tests end the check first.
    if (cooking::Paused() || !Input::PointerPressed() || !cooking::Hits(cooking::UnderPointer(), object)) return;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger("action");
}

}  // namespace roam
