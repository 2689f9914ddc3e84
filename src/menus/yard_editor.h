#pragma once

#include "core/singleton.h"

namespace roam {

/// The editor of the home's yard.
class home_ui : public Singleton<home_ui> {
public:
    /// False also in a scene without one.
    static bool IsEditing() { return Instance() && Instance()->isEditMode; }

    bool isEditMode = false;

    /// Nothing can be placed in the yard, so there is nothing to write.
    void Save() {}
};

}  // namespace roam
