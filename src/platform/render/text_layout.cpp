/*
 * Turns a string into placed marks: pictures of letters and inline sprites, each with a position,
 * a scale and perhaps a colour. Tags are first taken out of the text and remembered by byte
 * offset; Pango then shapes what is left at one fixed em, and the layout is wrapped and shrunk to
 * the box. Measurements are in ems with y up until a single affine map carries them into the box.
 * The letter pictures come from a process-wide cache, so separate layouts share them.
 */
#include "platform/render/text_layout.h"

#include <pango/pangocairo.h>

#include <map>

#include "platform/render/art/painter.h"
#include "platform/render/sprite.h"

namespace roam {
namespace {

/// Text is shaped at this size, unhinted, and then scaled.
constexpr float kEm = 256;
constexpr float kPangoEm = kEm * PANGO_SCALE;
constexpr float kShrinkStep = 0.93f;
constexpr float kInlineSpriteDrop = 0.15f;  ///< Below the baseline, in ems.

// `g_object_unref` and `g_free` both take a gpointer, so one deleter type serves objects and
// strings alike.
template <class T>
using Owned = std::unique_ptr<T, void (*)(gpointer)>;

/// One letter, an em high, on its baseline; grown by `outline` ems all round.
class GlyphPicture : public Picture {
public:
    // The one-pixel bitmap only gives cairo a context to build the path in; nothing is painted on
    // it. The path is copied out, in font units with y down, and outlives that context.
    GlyphPicture(cairo_scaled_font_t* font, unsigned glyph, float outline) : outline(outline) {
        Bitmap none(1, 1);
        const Painter painter(none);
        cairo_set_scaled_font(painter, font);
        const cairo_glyph_t placed{glyph, 0, 0};
        cairo_glyph_path(painter, &placed, 1);
        path = cairo_copy_path(painter);
        double left, top, right, bottom;
        cairo_path_extents(painter, &left, &top, &right, &bottom);
        bounds = kFromFont.Bounds({{float(left), float(top)}, {float(right), float(bottom)}});
        // A blank letter, such as a space, has no extents. Growing them would give it an area to
        // paint.
        if (!bounds.IsEmpty()) bounds = bounds.Grown(outline);
    }
    ~GlyphPicture() override { cairo_path_destroy(path); }

    /// It paints its own copy of the outline, and touches no font.
    bool PaintsOnAnyThread() const override { return true; }

    void Paint(Bitmap& target, const Affine& toPixels) const override {
        const Painter painter(target, toPixels * kFromFont);
        cairo_set_source_rgb(painter, 1, 1, 1);
        cairo_append_path(painter, path);
        cairo_fill_preserve(painter);
        // Half of a stroke falls inside the shape, so the line is twice as wide as the outline. An
        // outline of 0.1 gives a line of 51.2 font units, of which 25.6, a tenth of an em, lie
        // outside.
        cairo_set_line_width(painter, 2 * outline * kEm);
        cairo_set_line_join(painter, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(painter);
    }

private:
    // Cairo's y runs down and a picture's runs up, hence the minus: the font point (128, -256)
    // becomes (0.5, 1).
    static constexpr Affine kFromFont{{1 / kEm, 0}, {0, -1 / kEm}, {}};

    float outline;
    cairo_path_t* path;
};

/// The font and its letters, for the life of the process.
class Typeface {
public:
    static Typeface& Get() {
        static auto* typeface = new Typeface;
        return *typeface;
    }

    std::shared_ptr<const Picture> Glyph(PangoFont* font, unsigned glyph, float outline) {
        // A new key starts with a null picture, which is filled here. The font reference taken for
        // it is never given back, so no later font can get the same address and be handed these
        // letters.
        auto& picture = glyphs[{font, glyph, outline}];
        if (!picture) {
            g_object_ref(font);  // Its address is part of the key.
            picture = std::make_shared<GlyphPicture>(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font)), glyph,
                                                     outline);
        }
        return picture;
    }

    PangoContext* const context = pango_font_map_create_context(pango_cairo_font_map_get_default());

private:
    Typeface() {
        PangoFontDescription* description = pango_font_description_from_string("Quicksand Bold");
        // An absolute size is not in points, so no screen resolution enters and one em is exactly
        // `kPangoEm`.
        pango_font_description_set_absolute_size(description, kPangoEm);
        pango_context_set_font_description(context, description);
        pango_font_description_free(description);
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting would round shapes and advances to the pixels of this one size. Without it the
        // measurements stay proportional and hold at whatever scale the text is drawn.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
    }

    std::map<std::tuple<PangoFont*, unsigned, float>, std::shared_ptr<const Picture>> glyphs;
};

/// A text without its tags, and what they said, by byte.
struct RichText {
    // Goes through the source byte by byte. A '<' that has no '>' after it, or whose tag `TakeTag`
    // refuses, is kept as an ordinary letter, and reading goes on right behind it.
    RichText(std::string_view source, bool readTags) {
        while (!source.empty()) {
            const size_t end = readTags && source.starts_with('<') ? source.find('>') : source.npos;
            const bool isTag = end != source.npos && TakeTag(source.substr(1, end - 1));
            if (!isTag) plain += source.front();
            source.remove_prefix(isTag ? end + 1 : 1);
        }
    }

    // Takes the last change at or before the byte. With entries at 0 and 3, byte 2 gets the first
    // and byte 3 the second. The entry at 0 must stay, or `std::prev` could step before the
    // beginning.
    std::optional<Color> ColorAt(int byte) const { return std::prev(colors.upper_bound(byte))->second; }

    bool TakeTag(std::string_view tag) {
        const int here = static_cast<int>(plain.size());
        // Without a '=', `find` gives npos, and adding 1 wraps to 0, so the value is the whole
        // tag. That is how the short form, which starts with '#', is parsed.
        const std::string_view value = tag.substr(tag.find('=') + 1);
        if (tag == "/color" || tag.starts_with("color=") || (tag.starts_with("#") && Color::Parse(tag))) {
            // The changes form a flat list and not a stack: a closing tag writes an entry like the
            // others, and does not bring back an outer colour.
            colors[here] = Color::Parse(value);
            return true;
        }
        const Asset<Sprite> sprite = tag.starts_with("sprite=") ? Load<Sprite>(value) : nullptr;
        // A sprite that cannot be loaded makes this no tag, so its source text stays visible.
        if (!sprite) return false;
        sprites[here] = sprite;
        plain += '#';  // Stands in for it; only its room is used.
        return true;
    }

    std::string plain;
    std::map<int, std::optional<Color>> colors{{0, std::nullopt}};
    std::map<int, Asset<Sprite>> sprites;
};

Owned<PangoLayout> Shape(const RichText& text, TextAlign align) {
    Owned<PangoLayout> layout(pango_layout_new(Typeface::Get().context), g_object_unref);
    const Owned<char> valid(g_utf8_make_valid(text.plain.data(), static_cast<gssize>(text.plain.size())), g_free);
    pango_layout_set_text(layout.get(), valid.get(), -1);
    pango_layout_set_alignment(layout.get(), align == TextAlign::Left    ? PANGO_ALIGN_LEFT
                                             : align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_CENTER);
    PangoAttrList* attributes = pango_attr_list_new();
    for (const auto& [byte, sprite] : text.sprites) {
        // The room is one em high, stands on the baseline and keeps the sprite's proportions: a
        // sprite twice as wide as high gets two ems of width.
        const float aspect = sprite->Bounds().Width() / sprite->Bounds().Height();
        const PangoRectangle room{0, -TruncateToInt(kPangoEm), TruncateToInt(kPangoEm * aspect),
                                  TruncateToInt(kPangoEm)};
        PangoAttribute* shape = pango_attr_shape_new(&room, &room);
        shape->start_index = byte;
        shape->end_index = byte + 1;
        pango_attr_list_insert(attributes, shape);
    }
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

/// In ems, with y up from the layout's top left.
Rect InEms(const PangoRectangle& box) {
    // Pango gives the top and a height with y down, so the bottom edge becomes the lower y: a line
    // from 0 to 1.25 ems down runs from -1.25 to 0.
    return {{box.x / kPangoEm, -(box.y + box.height) / kPangoEm}, {(box.x + box.width) / kPangoEm, -box.y / kPangoEm}};
}

Rect Extents(PangoLayout* layout) {
    PangoRectangle logical;
    // The logical box counts line height and advances, not ink, so text does not shift up or down
    // with the letters that happen to be in it.
    pango_layout_get_extents(layout, nullptr, &logical);
    return InEms(logical);
}

/// Calls `visit(font, glyph, byte, place)` with each letter's place on its baseline, in ems.
template <class Visit>
void ForEachGlyph(PangoLayout* layout, const Visit& visit) {
    PangoLayoutIter* cursor = pango_layout_get_iter(layout);
    do {
        const PangoLayoutRun* run = pango_layout_iter_get_run_readonly(cursor);
        // A null run marks the end of a line. `continue` still evaluates the loop's condition,
        // which moves the cursor on.
        if (!run) continue;
        PangoRectangle extent;
        pango_layout_iter_get_run_extents(cursor, nullptr, &extent);
        const int baseline = pango_layout_iter_get_baseline(cursor);
        for (int i = 0, x = extent.x; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = run->glyphs->glyphs[i];
            // Clusters count bytes from the start of their item, so the item's offset is added to
            // get the byte in the whole text, by which colours and sprites are looked up.
            visit(run->item->analysis.font, info.glyph, run->item->offset + run->glyphs->log_clusters[i],
                  Vec2{(x + info.geometry.x_offset) / kPangoEm, -(baseline + info.geometry.y_offset) / kPangoEm});
            // Only the width moves the pen; the offsets above shift a single letter.
            x += info.geometry.width;
        }
    } while (pango_layout_iter_next_run(cursor));
    pango_layout_iter_free(cursor);
}

/// Wraps the layout to the box, and gives the largest allowed size at which it fits.
float FitInto(PangoLayout* layout, const TextStyle& style, const Rect& box) {
    // The layout itself stays at one em, and the box is measured against it instead: at size 2, a
    // box 6 wide wraps at 3 ems. Each try is 0.93 of the last, such as 1, 0.93, 0.865, and the
    // last one is exactly `minSize`, which is returned even if the text still overflows.
    for (float size = style.size;; size = std::max(size * kShrinkStep, style.minSize)) {
        if (style.wrap && box.Width() > 0) pango_layout_set_width(layout, TruncateToInt(box.Width() / size * kPangoEm));
        const Vec2 taken = Extents(layout).Size() * size;
        const bool fits =
            (box.Width() <= 0 || taken.x <= box.Width()) && (box.Height() <= 0 || taken.y <= box.Height());
        if (fits || style.minSize <= 0 || size <= style.minSize) return size;
    }
}

}  // namespace

void TextLayout::Set(std::string_view newText, const TextStyle& newStyle, const Rect& newBox) {
    if (newText == text && newStyle == style && newBox == box) return;
    text = newText;
    style = newStyle;
    box = newBox;
    Arrange();
}

void TextLayout::Arrange() {
    marks.clear();
    bounds = caret = {box.Center(), box.Center()};
    // Written so that NaN is turned away too. The text then has no marks, and its bounds are the
    // box's centre.
    if (!(style.size > 0)) return;
    const RichText rich(text, style.tags);
    const Owned<PangoLayout> layout = Shape(rich, style.align);
    fontSize = FitInto(layout.get(), style, box);

    const Rect extents = Extents(layout.get());
    // The share of the free room that goes left of and below the text: 0, a half or 1. Vertically
    // it is reversed, for Top comes first in the enum while y runs up. In a box 10 wide,
    // right-aligned text 4 wide starts at 6; in a box without width, centred text starts at -2
    // from its point.
    const Vec2 share{static_cast<int>(style.align) / 2.0f, 1 - static_cast<int>(style.verticalAlign) / 2.0f};
    const Vec2 corner = box.min + Scale(box.Size() - extents.Size() * fontSize, share);
    const Affine place = Affine::From(corner - extents.min * fontSize, 0, {fontSize, fontSize});
    bounds = place.Bounds(extents);
    PangoRectangle end;
    pango_layout_get_cursor_pos(layout.get(), static_cast<int>(rich.plain.size()), &end, nullptr);
    caret = place.Bounds(InEms(end));

    std::vector<Mark> outlines;
    ForEachGlyph(layout.get(), [&](PangoFont* font, unsigned glyph, int byte, Vec2 at) {
        if (const auto sprite = rich.sprites.find(byte); sprite != rich.sprites.end()) {
            const Rect& drawn = sprite->second->Bounds();
            const float scale = fontSize / drawn.Height();
            // The sprite's lower left corner, not its pivot, goes to the letter's place, a little
            // below the baseline. White is set outright because an unset colour would mean the
            // text's own.
            marks.push_back({sprite->second->GetPicture(),
                             place.Point(at - Vec2{0, kInlineSpriteDrop}) - drawn.min * scale, scale, kWhite});
        } else if (font && glyph != PANGO_GLYPH_EMPTY && !(glyph & PANGO_GLYPH_UNKNOWN_FLAG)) {
            marks.push_back({Typeface::Get().Glyph(font, glyph, 0), place.Point(at), fontSize, rich.ColorAt(byte)});
            if (style.outline <= 0) return;
            outlines.push_back(
                {Typeface::Get().Glyph(font, glyph, style.outline), place.Point(at), fontSize, style.outlineColor});
        }
    });
    // All outlines go behind all letters, so that no outline covers the letter next to it.
    marks.insert(marks.begin(), outlines.begin(), outlines.end());
}

}  // namespace roam
