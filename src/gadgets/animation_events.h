#pragma once

#include <utility>

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class DollhouseSurface;

/// A bank of small actions that an animation's events string together; they are listed in its `Describe`. An event
/// whose target is missing does nothing.
class AnimObj : public Component {
public:
    static void Describe(Type<AnimObj>& type);

    void PlayObjectAnimationSound(int index);
    void PlayRandomObjectAnimationSound();

    /// Clears every flag of its own animator.
    void MixerMixClear();
    void TargetSwitchActive();
    void EmitSpecParticles();
    /// Presses the hotspot of the copy of that template.
    void ActionIconOnClick(const std::string& objectName);
    void ElevatorSwitch();
    void KillAttachedObject();
    void HideAttachedObject();
    void DropDoll(const std::string& dollID);
    void ForceBabyDropToGround();
    void KillNeedsPopup();

private:
    static void DescribeFlags(Type<AnimObj>& type);
    static void DescribeProps(Type<AnimObj>& type);
    template <size_t... Names>
    static void DescribeTargetMethods(Type<AnimObj>& type, std::index_sequence<Names...>);

    /// The active object of that name; both targets for "".
    void SwitchTargets(const std::string& name, bool on);
    void SwitchHotspots(bool on);

    std::vector<Asset<Sound>> objectAnimationSounds;
    Ref<Object> targetObject;
    Ref<Object> targetObjectB;
    bool bPlaySoundOnTarget = true;
    Ref<DollhouseSurface> attachObject;
    std::vector<Ref<Object>> objects;  ///< For the hotspot and particle events.
};

}  // namespace roam
