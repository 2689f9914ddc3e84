#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A vending machine. It has nothing on sale yet.
class DollhouseVendingNew : public Component {
public:
    void OnClick() {}
};

}  // namespace roam
