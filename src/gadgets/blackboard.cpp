#include "gadgets/blackboard.h"

#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(DollhouseBlackboard);

bool DollhouseBlackboard::OnItemHeldOver(DollhouseItem& chalk, Object& below, Vec2 /*point*/) {
    if (object != &below || chalk.category != DollhouseItemCategory::SPRAY) return false;
    if (!chalk.attachedToDoll) iteminhand = chalk.object;
    return chalk.object->Position() != chalk.prevPosition;
}

}  // namespace roam
