/*
 * Sets every ingredient's entry back to 0, on request or on a scene reset, keeping the list's
 * length.
 */
#include "gadgets/mixer_bowl.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(mixerBowl);

void mixerBowl::Describe(Type<mixerBowl>& type) {
    type.Field("detection", &mixerBowl::detection);
    type.Method("clearMixerBowl", &mixerBowl::clearMixerBowl);
}

void mixerBowl::clearMixerBowl() { detection.assign(detection.size(), 0); }

}  // namespace roam
