#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A clothing store's panel.
class character_uiext : public Component {
public:
    void ClickClose();
};

}  // namespace roam
