#pragma once

#include <array>

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;

/// A laboratory flask with three layers of liquid.
class DollhouseMixerFlask : public Component, public ItemListener {
public:
    static void Describe(Type<DollhouseMixerFlask>& type);

    std::vector<Ref<SpriteRenderer>> insideFluids;
    std::array<float, 3> fluidLevels{};

    void ResetFlask();

    void OnItemReset(DollhouseItem& item) override;
};

}  // namespace roam
