#include "gadgets/cup_dispenser.h"

#include "items/item/dollhouse_item.h"
#include "items/unique_id.h"
#include "platform/scene/type.h"
#include "platform/text.h"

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

void DollhouseCupDispenser::OnItemLoaded(DollhouseItem& item) {
    const std::string name = UniqueID::NameOf(item.object);
    if (Contains(name, "dish") && !item.isAtOriginalPlace) MarkPickedUp(name);
}

}  // namespace roam
