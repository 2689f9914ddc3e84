#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"

namespace roam {

class Picture;

/// The game's ink, for text that names no colour.
inline constexpr Color kInk = Color::Rgb(0x433B6B);

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// Lengths are in the units of the box that the text is laid out in.
struct TextStyle {
    float size = 1;     ///< The font's em; a line is 1.25 of it.
    float minSize = 0;  ///< Above 0, text that does not fit its box shrinks, down to this size.
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = true;
    bool tags = true;   ///< Reads <color=#RRGGBB>...</color> and <sprite=emoji:star>. Off for what players type.
    float outline = 0;  ///< Its width as a share of the size; 0.1 is bold.
    Color outlineColor = kInk;

    bool operator==(const TextStyle&) const = default;
};

/// Text in Quicksand Bold, measured and placed. Needs no graphics context. Keep one for as long as its text shows.
class TextLayout {
public:
    /// A letter or an inline sprite: its picture, scaled and then moved.
    struct Mark {
        std::shared_ptr<const Picture> picture;
        Vec2 position;
        float scale = 1;
        std::optional<Color> color;  ///< Unset: the text's own.
    };

    /// Does nothing when nothing changed, so it can be called every frame. A box without width or height sets no
    /// limit that way: the text is aligned on its line or point.
    void Set(std::string_view text, const TextStyle& style, const Rect& box = {});

    /// Around the lines as placed, so its size is also what the text would like to have.
    const Rect& Bounds() const { return bounds; }
    /// A box without width, one line high, after the last letter.
    const Rect& Caret() const { return caret; }
    /// The size after shrinking.
    float FontSize() const { return fontSize; }
    /// Back to front.
    const std::vector<Mark>& Marks() const { return marks; }

private:
    void Arrange();

    std::string text;
    TextStyle style{.size = 0};
    Rect box;
    Rect bounds;
    Rect caret;
    float fontSize = 0;
    std::vector<Mark> marks;
};

}  // namespace roam
