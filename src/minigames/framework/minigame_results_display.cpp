#include "minigames/framework/minigame_results_display.h"

#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(MinigameResultsDisplay);

void MinigameResultsDisplay::Describe(Type<MinigameResultsDisplay>& type) {
    type.Field("playerName", &MinigameResultsDisplay::playerName).Required();
    type.Field("place", &MinigameResultsDisplay::place).Required();
    type.Field("characterRenderer", &MinigameResultsDisplay::characterRenderer).Required();
}

void MinigameResultsDisplay::SetPlaceDisplay(int _place) {
    place->SetText(Place(_place));
    if (const auto animator = object->Find<Animator>()) animator->SetInt("place", _place);
}

std::string MinigameResultsDisplay::Place(int _place) {
    if (_place < 1 || _place > kPlaces) return "";
    return Terms::Get(Concat("REWARD_POS", _place));
}

}  // namespace roam
