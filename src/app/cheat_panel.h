#pragma once

#include "platform/scene/component.h"

namespace roam {

/// The developers' panel.
class cheatpanel : public Component {
public:
    void OpenDialog() { object->SetActive(true); }
};

}  // namespace roam
