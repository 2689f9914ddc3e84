#pragma once

#include "platform/scene/component.h"

namespace roam {

class Animator;
class DollhouseSurface;
class TextRenderer;

/// A height chart that marks the age group of the doll at it; as a baby scale, it shows the weight of the baby on it.
class preschool_height_indicator : public Component {
public:
    static void Describe(Type<preschool_height_indicator>& type);

    Ref<Animator> indicator;        ///< The marker: bools "isBaby", "isKid", "isTeen" and "isAdult".
    Ref<DollhouseSurface> surface;  ///< Its occupancy turns the chart's own bool "occupied".
    bool bHospital = false;
    Ref<TextRenderer> onText;

    /// The weight that the scale shows for a baby, or none for one it does not know.
    static const char* WeightOf(std::string_view babyID);

    void Update() override;
};

}  // namespace roam
