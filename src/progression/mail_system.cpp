#include "progression/mail_system.h"

#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(MailSystem);

}  // namespace roam
