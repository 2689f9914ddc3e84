#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A stack of cups.
class DollhouseCupDispenser : public Component, public ItemListener {
public:
    static void Describe(Type<DollhouseCupDispenser>& type);

    std::vector<Ref<Object>> cups;
    std::vector<bool> pickedUp;  ///< For each cup.

    /// Notes that the cup of that unique name has left the stack.
    void MarkPickedUp(const std::string& cupName);

    /// A dish of the stack that was saved away from it has left it.
    void OnItemLoaded(DollhouseItem& item) override;
};

}  // namespace roam
