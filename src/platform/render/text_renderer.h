#pragma once

#include "platform/device/terms.h"
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"

namespace roam {

/// Text that stands in the world, centred on its object.
class TextRenderer : public Renderer {
public:
    TextRenderer() { color = kInk; }
    static void Describe(Type<TextRenderer>& type);

    std::string text;  ///< Shown while there is no term.
    Term term;
    float fontSize = 0.6f;  ///< In world units.
    Vec2 box;               ///< When given, the text wraps and shrinks to fit it.
    float outline = 0;      ///< As a share of the font size.
    Color outlineColor = kInk;
    bool tags = true;

    /// Shows plain text, in place of any term.
    void SetText(std::string value);
    /// The room that the text takes up, in the object's space.
    Vec2 TextSize() const { return LaidOut().Bounds().Size(); }

    Rect Bounds() const override { return object->WorldTransform().Bounds(LaidOut().Bounds()); }
    void Draw(DrawList& list) override;

private:
    const TextLayout& LaidOut() const;

    mutable TextLayout layout;
};

}  // namespace roam
