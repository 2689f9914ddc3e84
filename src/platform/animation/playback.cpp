/*
 * Plays a controller on an object by writing fields. In a full step each layer may take a
 * transition, advances, and samples its clip into effects, each a factor and an offset on a
 * channel. Apply folds the layers' effects in order and writes them over the value a field had
 * when it was taken over; a field no longer wanted gets that value back. Calls are fired last. A
 * resting playback only counts seconds, which CatchUp must hand to the layers before they are read
 * or moved.
 */
#include "platform/animation/playback.h"

#include <algorithm>

#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

using Numbers = std::array<float, 4>;

bool IsAngle(const AnimatorController::Channel& channel) {
    return channel.field == "angle" && channel.type && !channel.type->create;
}

// Reads the whole field first, so that its other parts keep their present numbers, and calls Set
// only if this part differs. The field may hold at most four floats.
void WriteNumber(Referable& instance, const FieldInfo& field, int part, float value) {
    Numbers numbers;
    field.Get(&instance, numbers.data());
    if (std::exchange(numbers[part], value) != value) field.Set(&instance, numbers.data());
}

/// As a number or a flag where the method takes one, else as text.
std::optional<std::vector<Json>> ArgumentsFor(const MethodInfo& method, const std::string& written) {
    if (written.empty()) return method.parameterCount == 0 ? std::optional(std::vector<Json>()) : std::nullopt;
    // The parsed form goes first, so a method that accepts either gets "3" as a number, and one
    // that takes only text gets it on the second try.
    for (const Json& argument : {Json::Parse(written).value_or(Json()), Json(written)}) {
        if (method.Accepts({argument})) return std::vector{argument};
    }
    return std::nullopt;
}

}  // namespace

// `bindings` is sized from `controller`, which must stay declared before it. The players point
// into controller->layers, so those must stay in place while this lives.
Playback::Playback(Asset<AnimatorController> source, Ref<Object> root)
    : controller(std::move(source)), root(root), bindings(controller->channels.size()) {
    for (const AnimatorParameter& parameter : controller->parameters) parameters.push_back(parameter.initial);
    for (const StateMachine& machine : controller->layers) layers.push_back({StatePlayer(machine)});
}

const StatePlayer* Playback::Player(int layer) {
    CatchUp();
    return HasIndex(layers, layer) ? &layers[layer].player : nullptr;
}

void Playback::CatchUp() {
    if (restedSeconds == 0) return;
    for (Layer& layer : layers) layer.player.Rest(restedSeconds);
    restedSeconds = 0;
}

// Both indices are used unchecked. Catching up comes first, or the rested seconds would later be
// added to the new state. Clearing the fade makes this a hard cut, and the next step must be a
// full one to show it.
void Playback::Jump(int layer, int state, float normalizedTime) {
    CatchUp();
    layers[layer].player.Jump(state, normalizedTime, parameters);
    layers[layer].fade = {};
    resting = false;
}

void Playback::SetParameter(int index, int value) {
    parameters[index] = value;
    parametersSet = true;
}

bool Playback::TryRest(float seconds) {
    // Setting a parameter to the value it already had does not end the rest, as the lists
    // themselves are compared.
    if (!resting || (parametersSet && parameters != restingParameters)) return false;
    parametersSet = false;
    restedSeconds += seconds;
    return true;
}

void Playback::Step(float seconds) {
    CatchUp();
    StatePlayer::Outcome outcome;
    bool hasEffects = false;
    bool waiting = true;
    for (Layer& layer : layers) {
        if (const StateMachine::Transition* taken = layer.player.Choose(parameters, outcome)) {
            // The effects still hold what the last step sampled, a half-done fade included, so a
            // transition that interrupts a fade starts from there.
            layer.fadingFrom = layer.effects;
            layer.fade = taken->fade;
            layer.fadeTime = 0;
            waiting = false;
        }
        layer.player.Advance(seconds, parameters, outcome);
        Sample(layer, seconds);
        hasEffects |= !layer.effects.empty();
        waiting = waiting && layer.fadeTime >= layer.fade.seconds && layer.player.IsWaiting();
    }
    // Used triggers rule out a rest because they are reset below, which would make `parameters`
    // differ from the copy taken here.
    resting = waiting && !hasEffects && outcome.usedTriggers.empty() && outcome.calls.empty();
    if (resting) {
        restingParameters = parameters;
        parametersSet = false;
    }
    // Reset only after all layers have run, so that several can use one trigger, and before the
    // calls, so that a trigger set by a called method survives.
    for (const int trigger : outcome.usedTriggers) parameters[trigger] = 0;
    // Applies once more after the effects run out, so that taken fields are given back; further
    // empty steps skip it.
    if (!std::exchange(isStill, !hasEffects) || hasEffects) Apply();
    for (const int call : outcome.calls) {
        if (!Fire(controller->calls[call], false))
            Log::Error(controller->calls[call].source.Where(), ": nothing takes this event");
    }
}

// An added effect has factor 1 and offset 0, which changes nothing beneath it. The reference holds
// only until the next addition to the same list.
Playback::Effect& Playback::EffectOn(std::vector<Effect>& effects, int channel) {
    const auto found = std::ranges::find(effects, channel, &Effect::channel);
    return found != effects.end() ? *found : effects.emplace_back(Effect{channel});
}

void Playback::Sample(Layer& layer, float seconds) const {
    layer.effects.clear();
    const float time = layer.player.ClipTime();
    for (const ClipTrack& track : layer.player.Current().clip.tracks) {
        Effect& effect = EffectOn(layer.effects, track.channel);
        const float value = track.curve.At(time);
        // Tracks on one channel build on each other in order. Set 2, Add 3, Multiply 2 makes
        // factor and offset (0, 2), then (0, 5), then (0, 10).
        switch (track.mode) {
            case ClipTrack::Mode::Set: effect = {track.channel, 0, value}; break;
            case ClipTrack::Mode::Add: effect.offset += value; break;
            case ClipTrack::Mode::Multiply:
                effect = {track.channel, effect.factor * value, effect.offset * value};
                break;
        }
    }

    layer.fadeTime = std::min(layer.fadeTime + seconds, layer.fade.seconds);
    // Also catches a fade of 0 seconds, which would divide by zero below.
    if (layer.fadeTime >= layer.fade.seconds) return;
    const float share = Eased(layer.fade.ease, layer.fadeTime / layer.fade.seconds);
    // A channel that only one side has fades against a neutral effect: half way from a Set of 10
    // to nothing is half of what lies beneath plus 5. Channels that jump hold indices, which
    // cannot be mixed.
    for (const Effect& old : layer.fadingFrom) {
        if (!controller->channels[old.channel].Jumps()) EffectOn(layer.effects, old.channel);
    }
    for (Effect& effect : layer.effects) {
        if (controller->channels[effect.channel].Jumps()) continue;
        const Effect& old = EffectOn(layer.fadingFrom, effect.channel);
        effect.factor = LerpUnclamped(old.factor, effect.factor, share);
        effect.offset = LerpUnclamped(old.offset, effect.offset, share);
    }
}

void Playback::Apply() {
    for (const Layer& layer : layers) {
        for (const Effect& effect : layer.effects) {
            Binding& binding = bindings[effect.channel];
            // The first layer on a channel starts from a neutral effect, not from the last frame's
            // total. A Set of 4 under a Multiply by 2 gives factor 0 * 2 and offset 4 * 2 + 0, so
            // 8.
            const Effect beneath = std::exchange(binding.wanted, true) ? binding.total : Effect{};
            binding.total = {effect.channel, beneath.factor * effect.factor,
                             beneath.offset * effect.factor + effect.offset};
        }
    }
    // A write may deactivate the animator's own object, which releases this.
    for (int i = 0; i < Count(bindings) && !released; ++i) {
        const Channel& channel = controller->channels[i];
        Binding& binding = bindings[i];
        if (!std::exchange(binding.wanted, false)) {
            GiveBack(channel, binding);
            continue;
        }
        if (!binding.taken) TakeOver(channel, binding);
        Write(channel, binding);
    }
}

// Must run before the first write, while the fields still hold their own values. `taken` is set
// even if no target is found, so the search is not repeated in each frame.
void Playback::TakeOver(const Channel& channel, Binding& binding) const {
    binding.taken = true;
    binding.targets = TargetsOf(channel);
    for (Target& target : binding.targets) {
        if (channel.Jumps()) {
            target.restingValue = channel.valueType->make();
            target.field->Get(target.instance.Get(), target.restingValue.get());
            continue;
        }
        Numbers numbers;
        target.field->Get(target.instance.Get(), numbers.data());
        target.restingNumber = IsAngle(channel) ? DeltaAngle(0, numbers[0]) : numbers[channel.part];
    }
}

void Playback::Write(const Channel& channel, const Binding& binding) const {
    for (const Target& target : binding.targets) {
        if (!target.instance) continue;
        if (channel.Jumps()) {
            target.field->Set(target.instance.Get(), channel.values[RoundToInt(binding.total.offset)].get());
        } else {
            // Starts from the resting number, not the current one, or a factor of 2 would double
            // the field again in each frame.
            WriteNumber(*target.instance, *target.field, channel.part,
                        target.restingNumber * binding.total.factor + binding.total.offset);
        }
    }
}

void Playback::GiveBack(const Channel& channel, Binding& binding) const {
    if (!std::exchange(binding.taken, false)) return;
    for (const Target& target : binding.targets) {
        // Giving `active` back to the root could switch it on again just when its deactivation has
        // released this playback.
        const bool wouldWakeItself = channel.field == "active" && channel.path.empty();
        if (!target.instance || wouldWakeItself) continue;
        if (channel.Jumps()) {
            target.field->Set(target.instance.Get(), target.restingValue.get());
        } else {
            WriteNumber(*target.instance, *target.field, channel.part, target.restingNumber);
        }
    }
}

void Playback::Release() {
    // If a write in Apply led here, this stops its loop before it takes over further channels.
    released = true;
    for (int i = 0; i < Count(bindings); ++i) GiveBack(controller->channels[i], bindings[i]);
}

Ref<Object> Playback::Find(const std::string& path) const { return path.empty() ? root : root->FindNearest(path); }

std::vector<Playback::Target> Playback::TargetsOf(const Channel& channel) const {
    const Ref<Object> object = Find(channel.path);
    if (!object) return {};
    if (channel.type && !channel.type->create) return {{object, channel.type->FindField(channel.field)}};
    std::vector<Target> targets;
    for (const Ref<Component>& component :
         channel.deep ? object->FindAllInChildren<Component>(Inactive::Include) : object->FindAll<Component>()) {
        const TypeInfo& type = component->GetType();
        // Without a type any component that has the field will do; with one, the component's type
        // must be exactly that. Only a deep channel goes on past the first match.
        const FieldInfo* field = !channel.type || channel.type == &type ? type.FindField(channel.field) : nullptr;
        if (!field || field->valueType != channel.valueType) continue;
        targets.push_back({component, field});
        if (!channel.deep) break;
    }
    return targets;
}

// Unlike a channel that is not deep, a call goes to each component that takes it. The object
// itself is asked only if the call names its type. A dry run does the same matching without the
// Invoke, so Validate and Step agree on what counts as taken.
bool Playback::Fire(const AnimatorController::Call& call, bool dryRun) const {
    const Ref<Object> object = Find(call.path);
    if (!object) return false;
    bool taken = false;
    const auto offer = [&](Referable& receiver, const TypeInfo& type) {
        const MethodInfo* method = !call.type || call.type == &type ? type.FindMethod(call.method) : nullptr;
        const auto arguments = method ? ArgumentsFor(*method, call.argument) : std::nullopt;
        taken |= arguments.has_value();
        if (arguments && !dryRun) method->Invoke(receiver, *arguments);
    };
    if (call.type && !call.type->create) offer(*object, *call.type);
    for (const Ref<Component>& component : object->FindAll<Component>()) {
        component->RunGuarded(call.method.c_str(), [&] { offer(*component, component->GetType()); });
    }
    return taken;
}

void Playback::Validate() const {
    for (const Channel& channel : controller->channels) {
        // A deep channel may have no targets as long as its object exists.
        if (TargetsOf(channel).empty() && !(channel.deep && Find(channel.path))) {
            channel.source.Fail(
                Concat("no \"", channel.field, "\" to animate at \"", channel.path, "\" of ", root->Path()));
        }
    }
    for (const AnimatorController::Call& call : controller->calls) {
        if (!Fire(call, true))
            call.source.Fail(Concat("nothing takes the event \"", call.source.AsText(), "\" on ", root->Path()));
    }
}

}  // namespace roam
