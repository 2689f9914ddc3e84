#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Shows a message from the server.
class servermessagepanel : public Component {
public:
    Ref<Object> pnlDialog;

    void OnClosePressed();
};

}  // namespace roam
