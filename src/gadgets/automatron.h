#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"
#include "player/hooks.h"

namespace roam {

class SoundSource;

/// A ride that carries a doll or the avatar along its animation. It is made for one run, which its clip begins with the
/// event StartAnimation or PlaySpecialAnim and must end with Finish.
class Automatron : public Component, public ItemListener, public AvatarRide {
public:
    static void Describe(Type<Automatron>& type);

    Ref<Object> playerObject;  ///< The rider.
    Ref<Object> attachPoint;
    bool cameraOn = false;   ///< The rider follows the attach point.
    bool skatepark = false;  ///< The rider sorts by `newDepthPoint`, and a run serves the need to skate.

    void StartAnimation();
    void PlaySpecialAnim(const std::string& anim);
    void Finish();

    void Update() override;

    /// A doll put on the surface that starts this ride takes its seat.
    void OnItemDroppedOn(DollhouseItem& doll, Object& below) override;
    /// While the run goes on, the doll keeps to its seat.
    void OnItemCarried(DollhouseItem& doll) override;
    /// The attach point, while the rider follows it.
    Ref<Object> RiderSeat() const override { return cameraOn ? attachPoint : nullptr; }

private:
    Ref<SoundSource> effectSource;
    Ref<Object> newDepthPoint;
};

}  // namespace roam
