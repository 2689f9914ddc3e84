#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

/// A place in a shop or the treehouse that shows one piece of treehouse furniture, made from `slotResource`.
class TreehouseStoreSlot : public Component {
public:
    static void Describe(Type<TreehouseStoreSlot>& type);

    /// Puts the piece that `slotResource` names in place of the one shown; nothing when it is empty or names no
    /// template.
    void Refresh();

    std::vector<int> slots;  ///< The slot numbers of the pieces it takes.
    std::string slotResource;
    Ref<Object> slotInstance;
};

}  // namespace roam
