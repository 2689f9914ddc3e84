/*
 * Runs a keypad whose display, lights and door follow `state` and `typedCode`. A press adds digits
 * while the state is Idle, and the fourth one moves it to Wrong or Accepted. Each of these lasts
 * about a second, counted in the shared `timer`, and then falls back to Idle with the code
 * cleared. The display is redrawn last in each update, so it shows a digit in the frame it was
 * typed.
 */
#include "gadgets/puzzles/keypad_safe.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr size_t kCodeLength = 4;
constexpr float kStateSeconds = 1;
constexpr float kBlinksPerSecond = 12;  ///< Halves of a blink: the display blinks six times a second.
// The index in `numberDigits` just after the pictures of the digits 0 to 9.
constexpr size_t kEmptySlot = 10;

void Show(const Ref<Object>& part, bool shown) {
    if (part) part->SetActive(shown);
}

/// A key keeps its collider; only its glow comes and goes.
void Glow(const Ref<Object>& key, bool shown) {
    if (const Ref<SpriteRenderer> glow = key ? key->Find<SpriteRenderer>() : nullptr) glow->SetEnabled(shown);
}

void ReleaseControl() {
    if (const Ref<PlayerControlMain> player = PlayerControlMain::Local()) player->noControl = false;
}

}  // namespace

ROAM_COMPONENT(safeGame);

void safeGame::Describe(Type<safeGame>& type) {
    type.Field("gameUI", &safeGame::gameUI).Required();
    type.Field("safeCollider", &safeGame::safeCollider).Required();
    type.Field("pressedButtons", &safeGame::pressedButtons);
    type.Field("number", &safeGame::number);
    type.Field("numberDigits", &safeGame::numberDigits);
    type.Field("redLight", &safeGame::redLight);
    type.Field("greenLight", &safeGame::greenLight);
    type.Field("doorHandle", &safeGame::doorHandle);
    type.Field("safeBox", &safeGame::safeBox);
    type.Field("correctCode", &safeGame::correctCode);
    type.Field("typedCode", &safeGame::typedCode).InspectOnly();
    type.Property(
        "state", +[](safeGame& safe) { return static_cast<int>(safe.state); });
}

void safeGame::Update() {
    if (state == State::Wrong) Blink();
    if (state == State::Accepted) Accept();
    if (Input::PointerReleased()) {
        // All keys go dark, not just the one under the pointer, which may have moved off the
        // pressed key by now.
        for (const Ref<Object>& key : pressedButtons) Glow(key, false);
    }
    if (gameUI && Input::PointerPressed()) {
        std::vector<Ref<Object>> hits;
        if (const Ref<Camera> camera = Camera::Main()) {
            for (const Ref<Collider>& collider : Physics::AtPoint(camera->ScreenToWorld(Input::PointerPosition()))) {
                hits.push_back(collider->object);
            }
        }
        Press(hits);
    }
    ShowDisplay();
}

void safeGame::Press(const std::vector<Ref<Object>>& hits) {
    for (const Ref<Object>& hit : hits) {
        if (doorHandle && hit == doorHandle->object) doorHandle->SetTrigger("wrong");
        for (size_t digit = 0; digit < pressedButtons.size(); ++digit) {
            if (hit != pressedButtons[digit]) continue;
            Glow(hit, true);
            // Digits count only in Idle, so the code cannot grow past four characters while a
            // result is shown. The key glows either way.
            if (state == State::Idle) TypeDigit(static_cast<int>(digit));
        }
    }
    // No hits at all count as outside too. A key must lie over `safeCollider`, or its press would
    // type a digit and then close the keypad.
    if (std::ranges::find(hits, safeCollider) == hits.end()) Close();
}

void safeGame::TypeDigit(int digit) {
    // Index 7 becomes the character '7'. This holds for ten keys at most, as index 10 would give
    // ':'.
    typedCode += static_cast<char>('0' + digit);
    if (typedCode.size() < kCodeLength) return;
    // Reached only with four digits typed, so a `correctCode` of any other length never matches.
    if (typedCode == correctCode) {
        state = State::Accepted;
        if (doorHandle) doorHandle->SetTrigger("open");
    } else {
        state = State::Wrong;
    }
}

void safeGame::Blink() {
    timer += Time::Delta();
    Show(redLight, true);
    // Even halves show the digits and odd ones hide them: 0.05 seconds gives 0 and shows, 0.1
    // gives 1 and hides, 0.2 gives 2 and shows.
    const bool shown = static_cast<int>(timer * kBlinksPerSecond) % 2 == 0;
    for (const Ref<Object>& slot : number) Show(slot, shown);
    if (timer <= kStateSeconds) return;
    typedCode.clear();
    state = State::Idle;
    timer = 0;
    Show(redLight, false);
    // The blinking may have stopped on a hidden half, so the slots are switched back on.
    for (const Ref<Object>& slot : number) Show(slot, true);
}

void safeGame::Accept() {
    Show(greenLight, true);
    Show(redLight, false);
    timer += Time::Delta();
    if (timer <= kStateSeconds) return;
    // The box opens only after the green light has had its time; `Close` during that second resets
    // the state, and this is not reached.
    if (safeBox) safeBox->SetBool("open", true);
    Show(gameUI, false);
    ReleaseControl();
    typedCode.clear();
    Show(greenLight, false);
    state = State::Idle;
    timer = 0;
}

void safeGame::Close() {
    Show(gameUI, false);
    ReleaseControl();
    state = State::Idle;
    // Both timed states count from zero and share this timer, so leaving one early has to clear
    // it.
    timer = 0;
    typedCode.clear();
    Show(redLight, false);
    Show(greenLight, false);
    for (const Ref<Object>& slot : number) Show(slot, true);
    if (safeBox) safeBox->SetBool("open", false);
}

void safeGame::ShowDisplay() {
    // All eleven pictures are needed, since an untyped slot uses the last one; with fewer the
    // display is left alone.
    if (numberDigits.size() <= kEmptySlot) return;
    for (size_t slot = 0; slot < number.size(); ++slot) {
        const Ref<SpriteRenderer> picture = number[slot] ? number[slot]->Find<SpriteRenderer>() : nullptr;
        if (!picture) continue;
        // With "94" typed, the first two slots show 9 and 4 and the others the empty picture.
        const size_t digit = slot < typedCode.size() ? static_cast<size_t>(typedCode[slot] - '0') : kEmptySlot;
        picture->SetSprite(numberDigits[digit]);
    }
}

}  // namespace roam
