/*
 * Registers the settings common to all controls, for types that extend Control.
 */
#include "platform/ui/control.h"

#include "platform/scene/type.h"

namespace roam {

void Control::Describe(Type<Control>& type) {
    type.Field("interactable", &Control::interactable);
    type.Field("dims", &Control::dims);
}

}  // namespace roam
