#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class BikeShelter;
class DollhouseSurface;
class SoundSource;

/// An item that rides off down its diagonal once a doll sits on it, until something solid on layer 0 is in the way.
class DollhouseBicycle : public Component {
public:
    static void Describe(Type<DollhouseBicycle>& type);

    Ref<BikeShelter> bike_base;  ///< Where it is parked.

    void GetOff();

    void Start() override;
    void Update() override;

private:
    void SetRidden(bool ridden);
    void Ride();

    std::vector<Asset<Sprite>> animationFrames;
    Asset<Sprite> stoppedFrame;
    std::string setSpecialAnim;  ///< What the rider plays.
    Ref<SoundSource> activeSound;

    Ref<DollhouseSurface> seat;
    bool isRidden = false;
    float speed = 1;
    float animationTimer = 0;
};

}  // namespace roam
