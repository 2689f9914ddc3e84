/*
 * Lights a row of stars from a count and removes a floating score label on request. A change to
 * `activeStars` shows once `SetStars` runs, and `Kill` is registered by name beside the label
 * field.
 */
#include "minigames/arcade/dance/dance_parts.h"

#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(DanceSpecialStars);
ROAM_COMPONENT(DanceTargetScore);

void DanceSpecialStars::Describe(Type<DanceSpecialStars>& type) {
    type.Field("stars", &DanceSpecialStars::stars).Required();
    type.Field("sprites", &DanceSpecialStars::sprites).Required();
    type.Field("activeStars", &DanceSpecialStars::activeStars).InspectOnly();
}

void DanceSpecialStars::SetStars() {
    constexpr size_t kLit = 0, kUnlit = 1;
    if (sprites.size() <= kUnlit) return;
    // With `activeStars` at 2, stars 0 and 1 get sprite 0 and star 2 gets sprite 1.
    for (int i = 0; i < Count(stars); ++i) {
        if (stars[i]) stars[i]->sprite = sprites[i < activeStars ? kLit : kUnlit];
    }
}

void DanceTargetScore::Describe(Type<DanceTargetScore>& type) {
    type.Field("scoreText", &DanceTargetScore::scoreText).Required();
    type.Method("Kill", &DanceTargetScore::Kill);
}

void DanceTargetScore::Kill() { object->Destroy(); }

}  // namespace roam
