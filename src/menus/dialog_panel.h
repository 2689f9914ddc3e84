#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Shows a message from the game itself.
class dialogpanel : public Component {
public:
    Ref<Object> dialog;

    void OnCloseClick() { dialog->SetActive(false); }
};

}  // namespace roam
