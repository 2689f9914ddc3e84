/*
 * Counts down on a display and opens a randomly chosen box at zero. While a box is open the timer
 * rests at 0; once that box's "click" bool is false again, the countdown starts over. `i`
 * remembers which box to watch.
 */
#include "gadgets/puzzles/safe_boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kAfterClosing = 121;  ///< The display shows 2:00 for a second first.

}  // namespace

ROAM_COMPONENT(dollhouse_safeboxes);

void dollhouse_safeboxes::Describe(Type<dollhouse_safeboxes>& type) {
    type.Field("timer", &dollhouse_safeboxes::timer);
    type.Field("safebox", &dollhouse_safeboxes::safebox);
    type.Field("text", &dollhouse_safeboxes::text).Required();
    type.Field("i", &dollhouse_safeboxes::i).InspectOnly();
    type.Field("open", &dollhouse_safeboxes::open).InspectOnly();
}

std::string dollhouse_safeboxes::Countdown(float seconds) {
    // Rounded down and never negative: 65.9 seconds give 65, shown as "1:05".
    const int whole = static_cast<int>(std::floor(std::max(seconds, 0.0f)));
    char shown[16];
    std::snprintf(shown, sizeof shown, "%d:%02d", whole / 60, whole % 60);
    return shown;
}

void dollhouse_safeboxes::Update() {
    const Ref<Animator> display = text ? text->Find<Animator>() : nullptr;
    if (const Ref<TextRenderer> label = text ? text->FindInChildren<TextRenderer>() : nullptr) {
        label->SetText(Countdown(timer));
    }
    // From 1 or below it drops straight to 0, so a box opens as "0:00" comes up and not a second
    // later.
    timer = timer > 1 ? timer - Time::Delta() : 0;
    if (timer <= 0 && !open && !safebox.empty()) {
        i = Random::Int(0, static_cast<int>(safebox.size()));
        if (safebox[i]) safebox[i]->SetBool("click", true);
        if (display) display->SetBool("click", true);
        open = true;
    }
    // A box opened just above still has its bool set, so it does not count as closed in the same
    // frame.
    if (open && i < static_cast<int>(safebox.size()) && safebox[i] && !safebox[i]->GetBool("click")) {
        if (display) display->SetBool("click", false);
        timer = kAfterClosing;
        open = false;
    }
}

}  // namespace roam
