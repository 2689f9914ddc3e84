/*
 * Runs an AnimatorController's state machine on an object through a Playback, which holds the
 * parameters and one player per layer. Animate feeds scaled time into Advance, which either steps
 * the playback or, while nothing can change, only adds up the seconds. CatchUp hands those seconds
 * over before anything depends on the exact time. Setting a parameter or jumping to a state ends
 * the rest, and Rewind starts over with a fresh playback.
 */
#include "platform/animation/animator.h"

#include "platform/animation/playback.h"
#include "platform/lists.h"
#include "platform/resources/content_check.h"
#include "platform/scene/definition.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {
namespace {

const ContentCheck kCheckAnimators([](ContentReport&) {
    for (const std::string& name : YamlNamesIn("animators")) {
        if (name != "clips") Load<AnimatorController>(name);
    }
});

// Kinds other than Int are reported as booleans.
Json ParameterValues(Animator& animator) {
    Json values = Json::Object();
    for (const auto& [name, kind, initial] : animator.Parameters()) {
        values.Set(name,
                   kind == AnimatorParameter::Kind::Int ? Json(animator.GetInt(name)) : Json(animator.GetBool(name)));
    }
    return values;
}

/// Those that may not have stepped yet, in the order in which they began to run or were reset.
std::vector<Ref<Animator>> unstepped;

}  // namespace

ROAM_COMPONENT(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Type<Animator>& type) {
    type.Order(kPlatformOrder);
    type.Property("controller", &Animator::Controller, &Animator::SetController).Required();
    type.Field("speed", &Animator::speed);
    type.Field("unscaled", &Animator::unscaled);
    type.Property(
        "state", +[](Animator& self) { return self.StateName(); });
    type.Property("params", &ParameterValues);
    type.Method(
        "SetTrigger", +[](Animator& self, const std::string& name) { self.SetTrigger(name); });
    type.Method(
        "SetBool", +[](Animator& self, const std::string& name, bool value) { self.SetBool(name, value); });
    type.Method(
        "SetInt", +[](Animator& self, const std::string& name, int value) { self.SetInt(name, value); });
    type.Method(
        "Play", +[](Animator& self, const std::string& state) { self.Play(state); });
}

// Setting a controller starts over even if it is the same one, so parameter values and the current
// state are lost.
void Animator::SetController(Asset<AnimatorController> value) {
    controller = std::move(value);
    Rewind();
}

// Keeps the rule that a playback exists exactly when a controller does, which SetInt and GetInt
// rely on. The new playback is in place before the old one is released, and rested time is dropped
// because it belonged to the old one.
void Animator::Rewind() {
    const std::shared_ptr<Playback> old =
        std::exchange(playback, controller ? std::make_shared<Playback>(controller, object) : nullptr);
    if (old) old->Release();
    resting = false;
    restedSeconds = 0;
    hasStepped = false;
    unstepped.push_back(this);
}

// A name that the controller lacks is ignored, as is any name without a controller. Ending the
// rest makes the next Advance look at the new value.
void Animator::SetInt(std::string_view name, int value) {
    const int index = controller ? controller->ParameterIndex(name) : -1;
    if (index < 0) return;
    resting = false;
    playback->SetParameter(index, value);
}

int Animator::GetInt(std::string_view name) const {
    const int index = controller ? controller->ParameterIndex(name) : -1;
    return index >= 0 ? playback->Parameters()[index] : 0;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    static const std::vector<AnimatorParameter> kNone;
    return controller ? controller->parameters : kNone;
}

int Animator::LayerCount() const { return controller ? Count(controller->layers) : 0; }

const std::string& Animator::StateName(int layer) const {
    static const std::string kNone;
    return playback && playback->Player(layer) ? playback->Player(layer)->Current().name : kNone;
}

int Animator::StateHash(int layer) const {
    return playback && playback->Player(layer) ? playback->Player(layer)->Current().hash : 0;
}

// Time passed at rest has not reached the playback yet, so it is handed over before reading.
float Animator::NormalizedTime(int layer) const {
    CatchUp();
    return playback && playback->Player(layer) ? playback->Player(layer)->NormalizedTime() : 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    Play(static_cast<int>(StableHash(state)), layer, normalizedTime);
}

// A negative layer takes the first layer that has the state; otherwise only the given layer
// counts. If no state matches, nothing changes.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    for (int i = 0; i < LayerCount(); ++i) {
        const std::vector<StateMachine::State>& states = controller->layers[i].states;
        const auto found = std::ranges::find(states, stateHash, &StateMachine::State::hash);
        if (found == states.end() || (layer >= 0 && layer != i)) continue;
        // The rested seconds belong to the state being left; handed over after the jump, they
        // would move the new state forward.
        CatchUp();
        resting = false;
        return playback->Jump(i, static_cast<int>(found - states.begin()), normalizedTime);
    }
}

// A negative step, as from a negative speed, counts as zero. At rest, three steps of 0.02 seconds
// only leave 0.06 in restedSeconds, for CatchUp to pass on in one go.
void Animator::Advance(float seconds) {
    hasStepped = true;
    seconds = std::max(seconds, 0.0f);
    if (resting) {
        restedSeconds += seconds;
        return;
    }
    if (!playback) return;
    CatchUp();
    // Most animators wait for a parameter to change, and such a step can neither end nor replace the playback.
    if (playback->TryRest(seconds)) {
        resting = true;
        return;
    }
    // A step can lead to Rewind, which replaces the playback. This copy keeps the running one
    // alive until Step returns, and the comparison below keeps its resting state from being
    // applied to its successor.
    const std::shared_ptr<Playback> running = playback;
    running->Step(seconds);
    resting = running == playback && running->IsResting();
}

void Animator::CatchUp() const {
    if (restedSeconds == 0 || !playback) return;
    playback->Rest(restedSeconds);
    restedSeconds = 0;
}

void Animator::Animate() { Advance(speed * (unscaled ? Time::UnscaledDelta() : Time::Delta())); }

// One that another's clip has just switched on would otherwise be drawn for a frame as authored. Few are, so they are
// kept in a list rather than every animator being asked in every frame.
void Animator::ShowFirstPoses() {
    // The list is emptied before the loop, so animators added while others are posed wait for the
    // next call. One may be listed twice, by Rewind and by OnEnable; its first Advance sets
    // hasStepped and the second entry is skipped.
    for (const Ref<Animator>& animator : std::exchange(unstepped, {})) {
        if (animator && animator->isRunning && animator->hasStarted && !animator->hasStepped) {
            // A step of zero seconds applies the pose without moving time on.
            animator->RunGuarded("Pose", [&] { animator->Advance(0); });
        }
    }
}

void Animator::Start() { hasStarted = true; }

void Animator::OnEnable() {
    isRunning = true;
    // One that has stepped before was only switched off as a component and carries on where it
    // stopped.
    if (!hasStepped) unstepped.push_back(this);
}

void Animator::OnDisable() {
    isRunning = false;
    // Rewinds only if the object itself went inactive, so that it starts from the beginning when
    // it returns. Disabling just this component keeps state and parameters.
    if (!object->IsActiveInHierarchy()) Rewind();
}

void Animator::Validate(ContentReport&) {
    if (playback) playback->Validate();
}

}  // namespace roam
