/*
 * Registers the redirect component and exposes its target for scenes to set.
 */
#include "player/touch_redirect.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(TouchRedirect);

void TouchRedirect::Describe(Type<TouchRedirect>& type) { type.Field("touchTarget", &TouchRedirect::touchTarget); }

}  // namespace roam
