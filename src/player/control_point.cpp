/*
 * Registers the marker component and makes its kind and radius available as named fields.
 */
#include "player/control_point.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(ControlPoint);

void ControlPoint::Describe(Type<ControlPoint>& type) {
    type.Field("controlType", &ControlPoint::controlType);
    type.Field("radius", &ControlPoint::radius);
}

}  // namespace roam
