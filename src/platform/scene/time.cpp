/*
 * Holds the game's clocks in one shared state. BeginFrame moves them on by a frame, and
 * NextFixedStep, called until it gives false, lets fixed time catch up with scaled time.
 */
#include "platform/scene/time.h"

#include "platform/math/scalar.h"

namespace roam {
namespace {

struct State {
    float scale = 1;
    float delta = 0;
    float unscaledDelta = 0;
    double now = 0;
    double unscaledNow = 0;
    double fixedNow = 0;
    bool inFixedStep = false;
    int64_t frame = 0;
} state;

}  // namespace

float Time::Delta() { return state.inFixedStep ? kFixedStep : state.delta; }
float Time::UnscaledDelta() { return state.unscaledDelta; }
float Time::FixedStepProgress() { return Clamp01(static_cast<float>(state.now - state.fixedNow) / kFixedStep); }
double Time::Now() { return state.now; }
double Time::UnscaledNow() { return state.unscaledNow; }
int64_t Time::Frame() { return state.frame; }
float Time::Scale() { return state.scale; }
// Negative scales and NaN both fail the comparison and become 0.
void Time::SetScale(float scale) { state.scale = scale > 0 ? scale : 0; }

void Time::Reset() { state = {}; }

void Time::BeginFrame(float seconds) {
    state.unscaledDelta = Clamp(seconds, 0, kLongestFrame);
    state.delta = state.unscaledDelta * state.scale;
    state.unscaledNow += state.unscaledDelta;
    state.now += state.delta;
    ++state.frame;
}

bool Time::NextFixedStep() {
    // With fixedNow at 0.10 and now at 0.15, two calls step to 0.12 and 0.14. The third gives
    // false, and FixedStepProgress is then 0.5.
    state.inFixedStep = state.fixedNow + kFixedStep <= state.now;
    if (state.inFixedStep) state.fixedNow += kFixedStep;
    return state.inFixedStep;
}

}  // namespace roam
