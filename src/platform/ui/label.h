#pragma once

#include "platform/device/terms.h"
#include "platform/render/text_layout.h"
#include "platform/ui/graphic.h"

namespace roam {

/// Text in the interface. It wraps, and shrinks to fit its rectangle. Touches pass through it unless told otherwise.
class Label : public Graphic {
public:
    Label();
    static void Describe(Type<Label>& type);

    float fontSize = 64;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool shrink = true;
    bool tags = true;   ///< Reads <color=#RRGGBB>...</color> and <sprite=emoji:star>. Turn off for what players type.
    float outline = 0;  ///< Its width as a share of the font size.
    Color outlineColor = kInk;

    /// What it shows, whether that came from a term or not.
    const std::string& Text() const;
    /// Shows plain text, in place of any term.
    void SetText(std::string value);
    /// Shows the text of a term.
    void SetTerm(std::string key);
    const std::string& TermKey() const { return term.key; }

    /// The room that the text takes up in its present rectangle.
    Vec2 TextSize();

    Vec2 NaturalSize(float width) override;
    void Draw(DrawList& list, const Rect& rect, const Affine& place, Color tint) override;

private:
    friend class InputField;

    TextStyle Style() const;
    const TextLayout& LaidOut(const Rect& rect);

    Term term;
    mutable std::string text;
    mutable std::string lookedUp;  ///< The term whose text `text` holds.
    bool showCaret = false;
    TextLayout shown;
    TextLayout measured;
};

}  // namespace roam
