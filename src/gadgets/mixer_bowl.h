#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A bowl that batter is mixed in.
class mixerBowl : public Component {
public:
    static void Describe(Type<mixerBowl>& type);

    std::vector<int> detection;  ///< For each ingredient, whether it is in the bowl.

    void clearMixerBowl();
};

}  // namespace roam
