#pragma once

#include "platform/animation/parameter.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class AnimatorController;
class Playback;

/// Plays a controller's state machines on its object and the objects below. Unknown parameter and state names are
/// ignored, and read as false or 0. Deactivating the object resets it; disabling it only holds it still.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;
    static void Describe(Type<Animator>& type);

    float speed = 1;
    bool unscaled = false;  ///< Runs on while the time scale is 0.

    const Asset<AnimatorController>& Controller() const { return controller; }
    /// Starts afresh with it.
    void SetController(Asset<AnimatorController> value);

    void SetBool(std::string_view name, bool value) { SetInt(name, value); }
    /// Also true for a trigger that no transition has used yet.
    bool GetBool(std::string_view name) const { return GetInt(name) != 0; }
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    /// On a bool this sets it true.
    void SetTrigger(std::string_view name) { SetInt(name, 1); }
    void ResetTrigger(std::string_view name) { SetInt(name, 0); }
    const std::vector<AnimatorParameter>& Parameters() const;

    /// Layer 0 is the controller's `states`, or else its first short form.
    int LayerCount() const;
    /// "" for a layer that it does not have.
    const std::string& StateName(int layer = 0) const;
    /// The same on every device; 0 for a layer that it does not have.
    int StateHash(int layer = 0) const;
    /// Whole cycles in the integer part.
    float NormalizedTime(int layer = 0) const;

    /// Jumps to a state, on the first layer that has it unless one is given. A negative time wraps.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0);
    /// Steps it now; with 0 it only shows the pose that it is in.
    void Advance(float seconds);
    /// Shows the pose of each running animator that has not stepped since it began or was reset, as one that
    /// another's clip has just switched on. The engine calls it between animating and posing skeletons.
    static void ShowFirstPoses();

    void Start() override;
    void Animate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Validate(ContentReport& report) override;

private:
    void Rewind();
    /// Gives the playback the seconds that it has rested.
    void CatchUp() const;

    Asset<AnimatorController> controller;
    std::shared_ptr<Playback> playback;  ///< Shared, since an event may replace it while it runs.
    /// The playback rested in its last step and nothing has been asked of it since, so that a step of most animators
    /// reads nothing beyond this component: the seconds are handed on when it is next asked.
    bool resting = false;
    mutable double restedSeconds = 0;
    bool hasStepped = false;
    bool hasStarted = false;
    bool isRunning = false;
};

}  // namespace roam
