#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A stack of cups.
class DollhouseCupDispenser : public Component {
public:
    static void Describe(Type<DollhouseCupDispenser>& type);

    std::vector<Ref<Object>> cups;
    std::vector<bool> pickedUp;  ///< For each cup.

    /// Notes that the cup of that unique name has left the stack.
    void MarkPickedUp(const std::string& cupName);
};

}  // namespace roam
