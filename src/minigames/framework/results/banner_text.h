#pragma once

#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"
#include "platform/scene/component.h"

namespace roam {

class TextRenderer;

/// A word that arches over the results like a rainbow: one letter to a child, each turned to face out of the curve.
class BannerText : public Component {
public:
    static void Describe(Type<BannerText>& type);

    float fontSize = 1.1f;  ///< World units.
    float radius = 9;       ///< Of the arch; smaller bends more.
    float spacing = 0.04f;  ///< Between letters, in world units.
    Color color = kWhite;
    float outline = 0.14f;
    Color outlineColor = kInk;
    SortingLayer sortingLayer = SortingLayer::Interface;
    int order = 0;

    void SetText(const std::string& text);
    const std::string& Text() const { return text; }
    /// Lays the letters along the arch again.
    void Bend();

private:
    std::string text;
    std::vector<Ref<TextRenderer>> letters;
};

}  // namespace roam
