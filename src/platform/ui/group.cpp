/*
 * Registers two components that only hold settings; canvas hit tests, for one, read the group's
 * catchesTouches.
 */
#include "platform/ui/group.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(WidgetGroup);

void WidgetGroup::Describe(Type<WidgetGroup>& type) {
    type.Field("alpha", &WidgetGroup::alpha);
    type.Field("catchesTouches", &WidgetGroup::catchesTouches);
}

ROAM_COMPONENT(WidgetMask);

void WidgetMask::Describe(Type<WidgetMask>& type) { type.Field("shaped", &WidgetMask::shaped); }

}  // namespace roam
