#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// The heart meter: hearts toward the next gift, and gifts that are ready.
class userheartpanel : public Component {
public:
    static void Describe(Type<userheartpanel>& type);

    Ref<Label> txtHeartCount;
    Ref<Label> stackCount;
    Ref<Object> heartTarget;  ///< Where flying hearts land.
    Ref<Object> heartFill;
    Ref<Object> plusIcon;
    int flyingHearts = 0;
    int stackNumber = 0;
    int heartNumber = 0;
    int dailyHearts = 0;
    int dailyHeartsGifted = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    float counter = 0;  ///< The fill on show, in hearts.
    float t = 0;        ///< Of its easing.
};

}  // namespace roam
