#pragma once

#include "core/singleton.h"

namespace roam {

/// The timed letter.
class MailSystem : public Singleton<MailSystem> {
public:
    bool bAnimInProgress = false;
    Ref<Object> nextTarget;  ///< What the guide arrow points to.
};

}  // namespace roam
