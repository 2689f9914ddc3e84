#pragma once

#include "platform/animation/controller.h"
#include "platform/resources/asset.h"

namespace roam {

/// One run of a controller on one object: its parameters, where each layer is, and the fields that it has taken over.
class Playback {
public:
    Playback(Asset<AnimatorController> controller, Ref<Object> root);

    void Step(float seconds);
    /// Steps as cheaply as can be when nothing has changed since a step that found every layer waiting, and answers
    /// whether it did.
    bool TryRest(float seconds);
    /// Whether the next step may rest, unless a parameter is set first.
    bool IsResting() const { return resting && !parametersSet; }
    /// Passes seconds as resting steps would, without asking whether it may.
    void Rest(double seconds) { restedSeconds += seconds; }
    void Jump(int layer, int state, float normalizedTime);
    /// Gives every field its resting value back. Nothing plays afterwards.
    void Release();
    /// Throws ContentError for the first track or event that finds nothing on this object.
    void Validate() const;

    const StatePlayer* Player(int layer);

    const std::vector<int>& Parameters() const { return parameters; }
    void SetParameter(int index, int value);

private:
    using Channel = AnimatorController::Channel;

    /// What a layer does to a channel: value = what lies beneath * factor + offset.
    struct Effect {
        int channel = 0;
        float factor = 1;
        float offset = 0;
    };
    struct Layer {
        StatePlayer player;
        std::vector<Effect> effects;
        std::vector<Effect> fadingFrom;
        CrossFade fade;
        float fadeTime = 0;
    };
    struct Target {
        Ref<Referable> instance;
        const FieldInfo* field = nullptr;
        float restingNumber = 0;
        std::shared_ptr<void> restingValue;
    };
    struct Binding {
        std::vector<Target> targets;  ///< Found anew each time the channel is taken over.
        Effect total;
        bool wanted = false;  ///< Some layer has it in this frame.
        bool taken = false;
    };

    /// Gives the layers the seconds rested since they last moved on.
    void CatchUp();
    static Effect& EffectOn(std::vector<Effect>& effects, int channel);
    void Sample(Layer& layer, float seconds) const;
    void Apply();
    void TakeOver(const Channel& channel, Binding& binding) const;
    void Write(const Channel& channel, const Binding& binding) const;
    void GiveBack(const Channel& channel, Binding& binding) const;

    Ref<Object> Find(const std::string& path) const;
    std::vector<Target> TargetsOf(const Channel& channel) const;
    /// Gives whether anything has the method; with `dryRun` nothing is called.
    bool Fire(const AnimatorController::Call& call, bool dryRun) const;

    Asset<AnimatorController> controller;
    Ref<Object> root;
    std::vector<Layer> layers;
    std::vector<Binding> bindings;
    bool isStill = false;  ///< The last step found no track on any layer, and nothing taken.
    bool released = false;
    /// The last step took no transition, fired nothing and left every layer waiting, with these parameters.
    bool resting = false;
    std::vector<int> restingParameters;
    /// Whether a parameter has been set since `restingParameters` were taken: until then they are the same.
    bool parametersSet = false;
    /// Seconds rested that the layers have not yet been given: a resting playback touches only itself in a frame.
    double restedSeconds = 0;
    std::vector<int> parameters;
};

}  // namespace roam
