/*
 * Lays out and draws text that comes either from a term or from plain text set by code. Text()
 * looks a term up when its key has changed, and both measuring and drawing go through it. Two
 * layouts are kept: `shown` for the present rectangle and `measured` for size queries, so that
 * asking for a size leaves the drawn layout alone.
 */
#include "platform/ui/label.h"

#include "platform/render/draw_list.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/arranger.h"

namespace roam {
namespace {

constexpr float kSmallestShare = 0.1f;  ///< Of the font size, when shrinking.
/// Added to a measured size, so that rounding does not wrap or shrink the very text that was measured.
constexpr Vec2 kSlack{2, 2};
constexpr float kCaretHalfWidth = 0.04f;  ///< Of the font size.
constexpr double kCaretShownShare = 0.6;  ///< Of each second.

}  // namespace

ROAM_COMPONENT(Label);

Label::Label() {
    color = kInk;
    catchesTouches = false;
}

void Label::Describe(Type<Label>& type) {
    type.Extends<Graphic>();
    type.Field("term", &Label::term);
    // Writing the text leaves the term in force, so that a copy keeps both.
    type.Property(
        "text", &Label::Text, +[](Label& self, const std::string& value) { self.text = value; });
    type.Field("fontSize", &Label::fontSize);
    type.Field("align", &Label::align);
    type.Field("verticalAlign", &Label::verticalAlign);
    type.Field("wrap", &Label::wrap);
    type.Field("shrink", &Label::shrink);
    type.Field("tags", &Label::tags);
    type.Field("outline", &Label::outline);
    type.Field("outlineColor", &Label::outlineColor);
}

const std::string& Label::Text() const {
    // The text is fetched again only when the key differs from the one last looked up. With both
    // empty, plain text stays untouched.
    if (lookedUp != term.key) {
        lookedUp = term.key;
        text = term.Text();
    }
    return text;
}

void Label::SetText(std::string value) {
    term = {};
    // Must be emptied along with the term, or the next Text() would see a changed key and
    // overwrite the new text.
    lookedUp.clear();
    text = std::move(value);
}

void Label::SetTerm(std::string key) {
    // An empty key clears the text too; otherwise the lookup waits for the next Text().
    if (key.empty()) SetText("");
    term.key = std::move(key);
}

Vec2 Label::TextSize() { return LaidOut(Arranger::RectOf(*object)).Bounds().Size(); }

Vec2 Label::NaturalSize(float width) {
    TextStyle style = Style();
    // Measures at the full font size, without shrinking.
    style.minSize = 0;
    measured.Set(Text(), style, {{}, {width, 0}});
    return measured.Bounds().Size() + kSlack;
}

void Label::Draw(DrawList& list, const Rect& rect, const Affine& place, Color tint) {
    const Color ink = color * tint;
    if (ink.a <= 0) return;
    list.DrawText(LaidOut(rect), place, ink);
    // The caret shows for the first 0.6 of each second. Its clock is the unscaled one, so changes
    // to the game's speed do not affect the blinking.
    if (showCaret && std::fmod(Time::UnscaledNow(), 1.0) < kCaretShownShare) {
        // Relies on LaidOut having just filled `shown`. At a laid-out size of 50 the half width is
        // 2, so the right edge moves out by 4.
        const Vec2 half{shown.FontSize() * kCaretHalfWidth, 0};
        list.DrawRect({shown.Caret().min, shown.Caret().max + half * 2}, place, ink);
    }
}

TextStyle Label::Style() const {
    return {.size = fontSize,
            .minSize = shrink ? fontSize * kSmallestShare : 0,
            .align = align,
            .verticalAlign = verticalAlign,
            .wrap = wrap,
            .tags = tags,
            .outline = outline,
            .outlineColor = outlineColor};
}

const TextLayout& Label::LaidOut(const Rect& rect) {
    shown.Set(Text(), Style(), rect);
    return shown;
}

}  // namespace roam
