#pragma once

#include "platform/scene/component.h"

namespace roam {

/// The strip from which a decoration is chosen for a slot.
class customization_ui : public Component {
public:
    Ref<Object> acceptButton;
};

}  // namespace roam
