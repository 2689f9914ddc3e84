#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A tin in which a muffin is baked.
class bakeTin : public Component, public ItemListener {
public:
    Ref<Object> muffin;
    float timer = 0;  ///< Seconds in the oven.

    void ResetBakeTin();

    void OnItemReset(DollhouseItem& item) override;
};

}  // namespace roam
