#pragma once

#include "items/hooks.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class BikeShelter;
class DollhouseSurface;
class SoundSource;

/// An item that rides off along its diagonal, the way that it faces, once a doll sits on it. When something solid on
/// layer 0 is in the way, the rider gets off and the bicycle turns round, so that the next ride goes back up.
class DollhouseBicycle : public Component, public ItemListener {
public:
    static void Describe(Type<DollhouseBicycle>& type);

    Ref<BikeShelter> bike_base;  ///< Where it is parked.

    void GetOff();

    /// While it is parked.
    bool HoldsItemInPlace(const DollhouseItem& item) const override;

    void Start() override;
    void Update() override;

private:
    void SetRidden(bool ridden);
    void Ride();
    void TurnRound();

    std::vector<Asset<Sprite>> animationFrames;
    Asset<Sprite> stoppedFrame;
    std::string setSpecialAnim;  ///< What the rider plays.
    Ref<SoundSource> activeSound;

    Ref<DollhouseSurface> seat;
    bool isRidden = false;
    bool isHeadingUp = false;  ///< It rides down towards the sea at first.
    float speed = 1;
    float animationTimer = 0;
};

}  // namespace roam
