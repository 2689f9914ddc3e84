#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

/// A decoration of the treehouse, made from `slotResource`. A press at the very top of the screen gives one with
/// several variants a new one, drawn at random.
class TreehouseSlot : public Component {
public:
    /// A press above this share of the screen's height re-rolls.
    static constexpr float kTopShare = 0.9f;

    static void Describe(Type<TreehouseSlot>& type);

    std::string slotResource;  ///< Empty shows nothing.
    Ref<Object> slotInstance;
    std::vector<std::string> slotVariants;

    void Start() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace roam
