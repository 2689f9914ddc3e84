#pragma once

#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

/// The strip from which a decoration is chosen for a slot.
class customization_ui : public Singleton<customization_ui> {
public:
    Ref<Object> acceptButton;
    Asset<Sound> customizationUnlock;
};

}  // namespace roam
