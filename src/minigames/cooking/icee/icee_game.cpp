/*
 * Runs a solo drink-making sequence as a chain of steps stored in currentState. Update moves the
 * chain on and RunStep carries out the current step each frame, while button calls such as
 * ClickItem and Accept do their work between frames. A step ends when something sets bNextState
 * and a timer; once the timer has run out, Update goes to the following enum value, so the order
 * of gameState is the order of play. The waiting time lets an animation or sound finish, and most
 * handlers ignore input while bNextState is set. Visible changes go through small helpers that
 * tolerate missing objects and animators.
 */
#include "minigames/cooking/icee/icee_game.h"

#include <algorithm>
#include <cmath>

#include "app/loading_screen.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "minigames/cooking/icee/icee_parts.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/button.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr char kScene[] = "icee_maker";
constexpr float kShelfSpacing = 5;
// A release more than this far from its press is a swipe along the shelf; anything shorter is a
// tap that picks an item.
constexpr float kSwipe = 0.5f;
// Distance from the goal at which the shelf changes from its eased scroll to a steady one.
constexpr float kFastScrollUntil = 0.2f;
// The lid needs this much vertical travel between press and release; sideways movement doesn't
// count.
constexpr float kLidSwipe = 1;
constexpr float kFadeRate = 3;
// Index of the child of a choice button that holds its lock, so the order of children in the
// button matters.
constexpr int kLockChild = 2;

// These values go to PlayMinigameSound as plain indices, so inserting or reordering entries must
// leave the numbers as they are.
enum Sound : int {
    ARRIVED = 0,
    POPUP = 1,
    STEP = 2,
    DECAL = 3,
    STRAW = 4,
    TOPPER = 5,
    FLAVOR = 6,
    FLAVOR_POUR = 8,
    SCOOP = 9,
};

void Play(int sound) { AudioSystem::PlayMinigameSound(sound); }

Ref<Animator> AnimatorOf(const Ref<Object>& thing) { return thing ? thing->Find<Animator>() : nullptr; }

void Trigger(const Ref<Object>& thing, const char* name) {
    if (const Ref<Animator> animator = AnimatorOf(thing)) animator->SetTrigger(name);
}

void SetInt(const Ref<Object>& thing, const char* name, int value) {
    if (const Ref<Animator> animator = AnimatorOf(thing)) animator->SetInt(name, value);
}

bool IsActive(const Ref<Object>& thing) {
    const Ref<Animator> animator = AnimatorOf(thing);
    return animator && animator->GetBool("active");
}

/// Sets the "active" of a panel or bar; true when that changed it.
bool SetActive(const Ref<Object>& thing, bool on) {
    // This drives an animator parameter, unlike Object::SetActive, which is called on the shelves
    // and locks. Callers use the result to play a sound once, on the frame of the change, though
    // they ask for the same state every frame.
    const Ref<Animator> animator = AnimatorOf(thing);
    if (!animator || animator->GetBool("active") == on) return false;
    animator->SetBool("active", on);
    return true;
}

void ShowSprite(const Ref<Object>& thing, const std::vector<Asset<Sprite>>& sprites, int index) {
    const Ref<SpriteRenderer> renderer = thing ? thing->Find<SpriteRenderer>() : nullptr;
    // An index outside the list leaves the old sprite in place.
    if (renderer && HasIndex(sprites, index)) renderer->SetSprite(sprites[index]);
}

/// Fades a renderer toward white at `alpha`; false once it is gone.
bool FadeOut(const Ref<Object>& thing, float step) {
    const Ref<SpriteRenderer> renderer = thing ? thing->Find<SpriteRenderer>() : nullptr;
    if (!renderer || renderer->color.a <= 0) return false;
    renderer->color = Color{1, 1, 1, std::max(0.0f, renderer->color.a - step)};
    return true;
}

/// The first thing of `kind` under a point of the scene.
Ref<Object> TouchedItem(Vec2 point, int kind) {
    // Colliders without an IceeScrollItem, or with one of another kind, are passed over, so
    // something overlapping the wanted item doesn't block the touch. The item component must sit
    // on the same object as the collider.
    for (const Ref<Collider>& hit : Physics::AtPoint(point)) {
        const Ref<IceeScrollItem> item = hit->object->Find<IceeScrollItem>();
        if (item && item->type == kind) return hit->object;
    }
    return nullptr;
}

}  // namespace

int icee::ShelfAfterSwipe(int place, bool toTheRight) {
    // A swipe left from place 3 gives 4; from place 9 it gives 10, which the clamp brings back to
    // 9, and a swipe right from 0 stays at 0.
    return std::clamp(place + (toTheRight ? -1 : 1), 0, kShelfPlaces - 1);
}

ROAM_COMPONENT(IceeGame);

void IceeGame::Describe(Type<IceeGame>& type) {
    type.Field("cups", &IceeGame::cups).Required();
    type.Field("lids", &IceeGame::lids).Required();
    type.Field("mainCupHolder", &IceeGame::mainCupHolder).Required();
    type.Field("mainLidHolder", &IceeGame::mainLidHolder).Required();
    type.Field("mainDecal", &IceeGame::mainDecal).Required();
    type.Field("mainStraw", &IceeGame::mainStraw).Required();
    type.Field("mainTopper", &IceeGame::mainTopper).Required();
    type.Field("decals", &IceeGame::decals).Required();
    type.Field("straws", &IceeGame::straws).Required();
    type.Field("toppers", &IceeGame::toppers).Required();
    type.Field("machine", &IceeGame::machine).Required();
    type.Field("mixer", &IceeGame::mixer);
    type.Field("mixerSprites", &IceeGame::mixerSprites);
    type.Field("flavorBag", &IceeGame::flavorBag);
    type.Field("machineDisplay", &IceeGame::machineDisplay);
    type.Field("flavorDisplay", &IceeGame::flavorDisplay);
    type.Field("iceSpoon", &IceeGame::iceSpoon).Required();
    type.Field("uiItems", &IceeGame::uiItems).Required();
    type.Field("uiAccept", &IceeGame::uiAccept).Required();
    type.Field("uiFlavor", &IceeGame::uiFlavor).Required();
    type.Field("itemPopups", &IceeGame::itemPopups).Required();
    type.Field("itemButtons", &IceeGame::itemButtons).Required();
    type.Field("decalButtons", &IceeGame::decalButtons);
    type.Field("strawButtons", &IceeGame::strawButtons);
    type.Field("topperButtons", &IceeGame::topperButtons);
    type.Field("flavorButtons", &IceeGame::flavorButtons).Required();
    // Each of these is the highest open index, not a count: 0 opens the first choice and 2 opens
    // the first three.
    type.Field("unlockedDecals", &IceeGame::unlockedDecals);
    type.Field("unlockedStraws", &IceeGame::unlockedStraws);
    type.Field("unlockedToppers", &IceeGame::unlockedToppers);
    type.Field("unlockedFlavors", &IceeGame::unlockedFlavors);
    type.Field("scrollSpeed", &IceeGame::scrollSpeed);
    type.Field("fader", &IceeGame::fader);
    type.Field("currentState", &IceeGame::currentState).InspectOnly();
    type.Field("bNextState", &IceeGame::bNextState).InspectOnly();
    type.Field("timer", &IceeGame::timer).InspectOnly();
    type.Field("cupInCenter", &IceeGame::cupInCenter).InspectOnly();
    type.Field("bItemsEntered", &IceeGame::bItemsEntered).InspectOnly();
    type.Field("itemSelected", &IceeGame::itemSelected).InspectOnly();
    type.Field("selectedFlavor", &IceeGame::selectedFlavor).InspectOnly();
    type.Field("selectedStraw", &IceeGame::selectedStraw).InspectOnly();
    type.Method("ToggleMainPopup", &IceeGame::ToggleMainPopup);
    type.Method("ClickItem", &IceeGame::ClickItem);
    type.Method("Accept", &IceeGame::Accept);
    type.Method("Reset", &IceeGame::Reset);
    type.Method("InGameExitPopup", &IceeGame::InGameExitPopup);
}

void IceeGame::SeatsReady(MinigameStartPopup& lobby) { lobby.SoloPair(MinigameStartPopup::BackendName()); }

void IceeGame::Wake() { Singleton::Wake(); }

void IceeGame::Start() {
    // A duplicate instance stays idle here and in Update, so it neither starts the music nor runs
    // steps of its own.
    if (IsDuplicate()) return;
    if (fader) SetActive(fader, false);
    // The results screen shows the child's own doll.
    if (const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance()) rooms->SinglePlayerInstantiate();
    AudioSystem::PlayMusic(Music::ICEE);
}

Ref<IceeMainCup> IceeGame::MainCup() const { return mainCupHolder ? mainCupHolder->Find<IceeMainCup>() : nullptr; }

void IceeGame::Update() {
    if (IsDuplicate()) return;
    const float delta = Time::Delta();
    // The countdown and the step change are separate branches: the frame that takes the timer to
    // zero or below still belongs to the old step, and the change comes on the next Update.
    if (timer > 0) {
        timer -= delta;
    } else if (bNextState) {
        // The selection and both press flags are dropped with the old step, so a press begun there
        // can't be completed by a release in the new one. bNextState has to be cleared before
        // RunStep, since the new step reads it as "already finished".
        itemSelected = nullptr;
        bNextState = false;
        pressed = onLid = false;
        const gameState left = currentState;
        // The last state has no successor, so it is held instead of being counted past the end of
        // the enum.
        if (currentState != gameState::END_POPUP) currentState = static_cast<gameState>(static_cast<int>(left) + 1);
        if (left == gameState::START || left == gameState::CUP_SELECT) Play(STEP);
    }
    // Steps also run during the wait after they finish, which is why the cases below test
    // bNextState themselves.
    RunStep(delta);
}

void IceeGame::RunStep(float delta) {
    switch (currentState) {
        case gameState::START:
            if (!bNextState) {
                bNextState = true;
                timer = 1;
            }
            return;
        case gameState::CUP_SELECT: return ScrollSelect(cups, mainCupHolder, delta);
        case gameState::LID_SELECT:
            // The chosen cup is no longer a child of the shelf by now, having been moved to
            // mainCupHolder, so it stays visible when the shelf is switched off. The same holds
            // for the lid in the next step.
            if (cups) cups->SetActive(false);
            return ScrollSelect(lids, mainLidHolder, delta);
        case gameState::ITEMS:
            if (lids) lids->SetActive(false);
            // Accept has closed the bar by the time bNextState is set; without this return the
            // next line would open it again during the wait.
            if (bNextState) return;
            if (SetActive(uiItems, true)) Play(STEP);
            if (selectedStraw >= 0) SetActive(uiAccept, true);
            return;
        case gameState::MACHINE_START:
        case gameState::CLOSE_LID:
            if (!bNextState) Lid();
            return;
        case gameState::SELECT_FLAVOR:
            // Before a choice the panel is kept open; after it, the wait is used to fade in the
            // display. At 3 alpha per second a clear display is opaque after about a third of a
            // second, well within the 3 seconds ChooseFlavor allows.
            if (!bNextState) {
                if (SetActive(uiFlavor, true)) Play(STEP);
                return;
            }
            if (const Ref<SpriteRenderer> display = machineDisplay ? machineDisplay->Find<SpriteRenderer>() : nullptr) {
                display->color = Color{1, 1, 1, std::min(1.0f, display->color.a + kFadeRate * delta)};
            }
            return;
        case gameState::ICE:
            // The first frame only brings in the scoop and takes no touch; bIce keeps the trigger
            // from firing again on later frames. POUR does the same with bCupToPour.
            if (!bIce) {
                Trigger(iceSpoon, "activate");
                bIce = true;
                return;
            }
            return Ice();
        case gameState::MIXING:
            // This step needs no input: its first frame sets the timer, and the check keeps later
            // frames from restarting it.
            if (!bNextState) {
                bNextState = true;
                timer = 5.5f;
            }
            return;
        case gameState::POUR:
            if (!bCupToPour) {
                Trigger(mainCupHolder, "rise");
                bCupToPour = true;
                return;
            }
            return Ice();
        case gameState::DRINK: {
            const Ref<Animator> holder = AnimatorOf(mainCupHolder);
            if (!holder) return;
            if (!Input::PointerHeld()) {
                holder->SetBool("drink", false);
                return;
            }
            // Sipping starts when the finger is over the cup and ends only when it lifts, so
            // sliding off the cup while holding doesn't stop it.
            for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
                if (hit->object == mainCupHolder) holder->SetBool("drink", true);
            }
            return;
        }
        default: return;
    }
}

// Shared by the cup and lid steps: the shelf slides in, is browsed by swipes, then the chosen item
// flies to `target` while the rest fade. bItemsEntered separates the entrance from the browsing.
void IceeGame::ScrollSelect(const Ref<Object>& shelf, const Ref<Object>& target, float delta) {
    if (!shelf || !target) return;
    if (!bItemsEntered) {
        if (timer > 0 || bNextState || itemSelected) return;
        // The shelf slides in, slower as it nears its place.
        const Vec3 at = shelf->Position();
        // The speed follows the distance to x = -0.5 rather than to 0, so a shelf coming from
        // positive x still has some speed on arrival and lands exactly on zero. With scrollSpeed 6
        // it moves at 31.5 units a second at x = 10 and at 1.5 near 0.
        const Vec3 next = MoveTowards(at, Vec3{}, scrollSpeed * 0.5f * std::abs(at.x + 0.5f) * delta);
        shelf->SetPosition(next);
        if (next == Vec3{}) {
            bItemsEntered = true;
            cupInCenter = 0;
            scrollPoint = Vec3{};
        }
        return;
    }
    if (!itemSelected) ShelfInput(shelf);
    const Vec3 at = shelf->Position();
    if (bScroll) {
        const Vec3 gap = scrollPoint - at;
        if (std::sqrt(gap.x * gap.x + gap.y * gap.y + gap.z * gap.z) > kFastScrollUntil) {
            // Covers a share of the remaining gap each frame: with scrollSpeed 6 and a frame of
            // 1/60 second that is a tenth, so a gap of 5 shrinks to 4.5. The clamp stops a long
            // frame from overshooting. Such easing never quite arrives, so the steady scroll below
            // finishes the last 0.2.
            shelf->SetPosition(at + gap * std::clamp(scrollSpeed * delta, 0.0f, 1.0f));
        } else {
            bScroll = false;
            bSlowScroll = true;
        }
    } else if (bSlowScroll) {
        const Vec3 next = MoveTowards(at, scrollPoint, scrollSpeed / 3 * delta);
        shelf->SetPosition(next);
        if (next == scrollPoint) bSlowScroll = false;
    }
    if (!itemSelected) return;
    // The chosen item has left the shelf's children, so it keeps its colour while the others fade.
    // An item's first child is faded along with it, for as long as the item itself still shows.
    for (const Ref<Object>& other : shelf->Children()) {
        if (!FadeOut(other, kFadeRate * delta)) continue;
        if (const Ref<Object> first = other->Child(0)) FadeOut(first, kFadeRate * delta);
    }
    const Vec3 home = target->Position();
    const Vec3 next = MoveTowards(itemSelected->Position(), home, scrollSpeed * 3 * delta);
    itemSelected->SetPosition(next);
    // bNextState is already set on the frames after arrival, so the timer, the sound and the
    // hand-over below happen once.
    if (next != home || bNextState) return;
    timer = 0.8f;
    // Makes the next shelf play its own entrance; the wait and the selection hold that off until
    // the step has changed.
    bItemsEntered = false;
    Play(ARRIVED);
    if (currentState == gameState::CUP_SELECT) {
        if (const Ref<IceeMainCup> cup = MainCup()) cup->cupFront = itemSelected->Find<SpriteRenderer>();
    }
    bNextState = true;
}

void IceeGame::ShelfInput(const Ref<Object>& shelf) {
    if (Input::PointerPressed() && !gin::IsPointerOverUI()) {
        tapPos = PointerWorldPoint();
        pressed = true;
    }
    // A release counts only if its press was taken here, so one that began over the UI is ignored.
    if (!Input::PointerReleased() || !pressed) return;
    pressed = false;
    const Vec2 release = PointerWorldPoint();
    const Vec2 moved = release - tapPos;
    if (std::sqrt(moved.x * moved.x + moved.y * moved.y) > kSwipe) {
        const int before = cupInCenter;
        // Length is measured in both axes but direction in x alone. Swiping left at place 3 makes
        // it 4, and the shelf then heads for x = -20.
        cupInCenter = icee::ShelfAfterSwipe(cupInCenter, release.x > tapPos.x);
        if (currentState == gameState::CUP_SELECT && cupInCenter != before) Play(STEP);
        scrollPoint = Vec3{-kShelfSpacing * static_cast<float>(cupInCenter), 0, 0};
        bScroll = true;
        bSlowScroll = false;
        AudioSystem::PlayMinigameSound(STEP, Random::Real(0.7f, 1), Random::Real(0.9f, 1.1f));
        return;
    }
    const int kind = currentState == gameState::CUP_SELECT ? IceeScrollItem::CUP : IceeScrollItem::LID;
    const Ref<Object> chosen = TouchedItem(release, kind);
    // The item must still belong to this shelf, which rules out one that was already moved to the
    // holder.
    if (!chosen || chosen->Parent() != shelf) return;
    // Cups and lids both become children of the cup holder, although a lid flies to mainLidHolder,
    // so that they follow the holder's later movements together.
    chosen->SetParent(mainCupHolder);
    itemSelected = chosen;
    bScroll = false;
    bSlowScroll = true;
}

void IceeGame::Lid() {
    if (Input::PointerPressed() && TouchedItem(PointerWorldPoint(), IceeScrollItem::LID)) {
        onLid = true;
        tapPos = PointerWorldPoint();
    }
    if (!Input::PointerReleased() || !onLid) return;
    onLid = false;
    const float y = PointerWorldPoint().y;
    // Opening needs an upward swipe and closing a downward one. Pressed at y = 0, a release at 1.5
    // opens the lid and one at 0.8 does nothing, leaving the child free to try again.
    if (currentState == gameState::MACHINE_START && tapPos.y < y - kLidSwipe) {
        Trigger(machine, "open_lid");
        bNextState = true;
        timer = 0.5f;
        // The flavour locks are set here, before the next step opens the panel that shows them.
        UnlockChoices(flavorButtons, unlockedFlavors);
    } else if (currentState == gameState::CLOSE_LID && tapPos.y > y + kLidSwipe) {
        Trigger(machine, "close_lid");
        bNextState = true;
        timer = 0.5f;
    }
}

void IceeGame::Ice() {
    // Acts on the press itself, with no release needed, and bNextState makes further presses
    // during the wait do nothing.
    if (!Input::PointerPressed() || bNextState) return;
    const Vec2 finger = PointerWorldPoint();
    if (currentState == gameState::ICE && TouchedItem(finger, IceeScrollItem::SCOOP)) {
        Trigger(iceSpoon, "pour");
        Play(SCOOP);
        Trigger(machine, "show_close");
        bNextState = true;
        timer = 0.5f;
    } else if (currentState == gameState::POUR && TouchedItem(finger, IceeScrollItem::TAP)) {
        Trigger(machine, "pour");
        Trigger(mainCupHolder, "fill");
        bNextState = true;
        timer = 3;
    }
}

void IceeGame::UnlockChoices(const std::vector<Ref<Button>>& buttons, int unlocked) {
    for (int k = 0; k < Count(buttons); ++k) {
        if (!buttons[k]) continue;
        // `unlocked` is inclusive: with 1, buttons 0 and 1 can be pressed and the locks show from
        // button 2 on.
        buttons[k]->interactable = k <= unlocked;
        if (const Ref<Object> lock = buttons[k]->object->Child(kLockChild)) lock->SetActive(k > unlocked);
    }
}

void IceeGame::ToggleMainPopup(int index) {
    if (!HasIndex(itemPopups, index)) return;
    Play(POPUP);
    // Read before anything is closed, because pressing the button of an open popup must close it.
    // With popup 0 open, a press on 2 closes 0 and opens 2; a second press on 2 leaves all of them
    // closed.
    const bool wasOpen = IsActive(itemPopups[index]);
    for (int i = 0; i < Count(itemPopups); ++i) {
        if (i != index) SetActive(itemPopups[i], false);
    }
    for (int i = 0; i < Count(itemButtons); ++i) SetActive(itemButtons[i], i == index && !wasOpen);
    SetActive(itemPopups[index], !wasOpen);
    if (wasOpen) return;
    // ClickItem uses this to tell what its index refers to. It changes only on opening, so it
    // still names the right list after the popup closes.
    type = index;
    switch (index) {
        case 0: return UnlockChoices(decalButtons, unlockedDecals);
        case 1: return UnlockChoices(strawButtons, unlockedStraws);
        default: return UnlockChoices(topperButtons, unlockedToppers);
    }
}

void IceeGame::ClickItem(int itemIndex) {
    // The same handler serves the flavour panel and the three item popups; the current step
    // decides which is meant.
    if (currentState == gameState::SELECT_FLAVOR) return ChooseFlavor(itemIndex);
    if (currentState != gameState::ITEMS || bNextState) return;
    const int unlocked = type == 0 ? unlockedDecals : type == 1 ? unlockedStraws : unlockedToppers;
    if (itemIndex < 0 || itemIndex > unlocked) return;
    // ToggleMainPopup would open a closed popup, hence the check that it is open first.
    if (HasIndex(itemPopups, type) && IsActive(itemPopups[type])) ToggleMainPopup(type);
    switch (type) {
        case 0:
            Play(DECAL);
            ShowSprite(mainDecal, decals, itemIndex);
            return;
        case 1:
            if (!HasIndex(straws, itemIndex)) return;
            Play(STRAW);
            // The straw is the one choice the step insists on: Accept refuses while this is -1,
            // whereas the decal and topper can be left out.
            selectedStraw = itemIndex;
            ShowSprite(mainStraw, straws, itemIndex);
            SetActive(uiAccept, true);
            return;
        default:
            Play(TOPPER);
            ShowSprite(mainTopper, toppers, itemIndex);
            return;
    }
}

void IceeGame::ChooseFlavor(int index) {
    // Once a flavour is taken, bNextState blocks a second choice during the wait.
    if (bNextState || index < 0 || index > unlockedFlavors || !HasIndex(flavorButtons, index)) return;
    Play(FLAVOR);
    Play(FLAVOR_POUR);
    Play(STEP);
    if (flavorBag) {
        flavorBag->SetActive(true);
        SetInt(flavorBag, "flavor", index);
        Trigger(flavorBag, "go");
    }
    SetActive(uiFlavor, false);
    ShowSprite(machineDisplay, flavorDisplay, index);
    SetInt(machine, "flavor", index);
    ShowSprite(mixer, mixerSprites, index);
    selectedFlavor = index;
    bNextState = true;
    timer = 3;
}

void IceeGame::Accept() {
    if (currentState != gameState::ITEMS || bNextState || selectedStraw < 0) return;
    Play(POPUP);
    bNextState = true;
    timer = 0.5f;
    // Panels are closed directly rather than through ToggleMainPopup, which would play its sound
    // again and could open one that was closed.
    for (const Ref<Object>& popup : itemPopups) SetActive(popup, false);
    for (const Ref<Object>& button : itemButtons) SetActive(button, false);
    SetActive(uiItems, false);
    SetActive(uiAccept, false);
    Trigger(mainCupHolder, "exit_right");
    Trigger(machine, "start");
    Play(STEP);
}

void IceeGame::Reset() {
    Play(POPUP);
    // Starting over reloads the scene; no step, flag or choice is set back by hand.
    if (const Ref<loadingscreen> loading = loadingscreen::Instance()) loading->Load(kScene);
}

void IceeGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

}  // namespace roam
