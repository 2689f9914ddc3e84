#include <algorithm>

#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

/// Lets a butterfly or the like drift round its place, bobbing and facing the way it goes.
class RandomizedMovement : public Component {
public:
    static void Describe(Type<RandomizedMovement>& type) {
        type.Field("changeTime", &RandomizedMovement::changeTime);
        type.Field("range", &RandomizedMovement::range);
        type.Field("upDown", &RandomizedMovement::upDown);
    }

    void Start() override { basePos = object->LocalPosition(); }

    void Update() override {
        if ((t -= Time::Delta()) <= 0) ChooseGoal();
        pPos = Lerp(pPos, targetPos, Time::Delta() * speed);
        object->SetLocalScale({pPos.x > targetPos.x ? -1.0f : 1.0f, 1, 1});
        const float bob = upDown * static_cast<float>(std::sin(kPi * Time::Now()));
        object->SetLocalPosition(basePos + pPos + Vec2{0, bob});
    }

private:
    static constexpr float kStartingSpeed = 4;

    void ChooseGoal() {
        const float patience = Random::Real(0.5f, 1);
        targetPos = {Random::Real(-2 * range, 2 * range), Random::Real(-range, range)};
        const float distance = Distance(pPos, targetPos);
        t = patience * changeTime * distance;
        speed = distance > 0 ? kStartingSpeed / distance : 0;
    }

    float changeTime = 1;  ///< Scales the time between goals.
    float range = 3;       ///< Upward and downward; twice that sideways.
    float upDown = 0.4f;

    Vec3 basePos;
    Vec2 pPos;  ///< These two count from `basePos`.
    Vec2 targetPos;
    float t = 0;  ///< Seconds to the next goal.
    float speed = 0;
};
ROAM_COMPONENT(RandomizedMovement);

}  // namespace roam
