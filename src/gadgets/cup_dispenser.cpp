#include "gadgets/cup_dispenser.h"

#include "items/unique_id.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseCupDispenser);

void DollhouseCupDispenser::Describe(Type<DollhouseCupDispenser>& type) {
    type.Field("cups", &DollhouseCupDispenser::cups);
}

void DollhouseCupDispenser::MarkPickedUp(const std::string& cupName) {
    pickedUp.resize(cups.size());
    for (size_t i = 0; i < cups.size(); ++i) {
        if (UniqueID::NameOf(cups[i]) == cupName) pickedUp[i] = true;
    }
}

}  // namespace roam
