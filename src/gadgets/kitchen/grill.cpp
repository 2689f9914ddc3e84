/*
 * Shows two coal sprites while the detector reports an object and pulses the alpha of the second,
 * on a timer that advances only while they are lit.
 */
#include "gadgets/kitchen/grill.h"

#include "items/item_detector.h"
#include "platform/math/scalar.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(grill_anim);

void grill_anim::Describe(Type<grill_anim>& type) {
    type.Field("detector", &grill_anim::detector).Required();
    type.Field("coal_1", &grill_anim::coal_1).Required();
    type.Field("coal_2", &grill_anim::coal_2).Required();
    type.Field("timer", &grill_anim::timer).InspectOnly();
}

// PingPong climbs to 1 and comes back: 1 s gives 0.8, 1.25 s gives 1, 2 s gives 0.4.
float grill_anim::Glow(float seconds) { return PingPong(seconds * kGlowRate, 1); }

void grill_anim::Update() {
    const bool lit = static_cast<bool>(detector->detectedObject);
    coal_1->SetEnabled(lit);
    coal_2->SetEnabled(lit);
    if (!lit) return;
    coal_2->color = {1, 1, 1, Glow(timer)};
    timer += Time::Delta();
}

}  // namespace roam
