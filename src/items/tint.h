#pragma once

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class Renderer;
class SceneConfig;

/// A renderer, and its colour in full daylight.
struct UntintedColor {
    Ref<Renderer> renderer;
    Color color;

    /// The pictures and particles on and below `root`, active or not. Items are left out: they tint themselves.
    static std::vector<UntintedColor> OfScenery(const Object& root);
    /// Unless the renderer is gone, or its object has a Tint that keeps its colours.
    void Apply(Color tint) const;
};

/// Darkens a decoration with the scene; or, as a glow, fades its own sprite in at night and out by day.
class Tint : public Component {
public:
    static void Describe(Type<Tint>& type);

    bool useTint = true;        ///< Without it, the object keeps its colours also under a tinted parent.
    bool disabledTint = false;  ///< Paused.
    bool isGlow = false;        ///< Counts only without `useTint`.
    bool isDarker = false;
    float glowAlpha = 0.25f;

    void GetStartingColors();
    void UpdateTinting();

    void Wake() override;
    void Start() override;
    void Update() override;

private:
    void Glow(const SceneConfig& config);

    std::vector<UntintedColor> childCols;
};

}  // namespace roam
