/*
 * Paints a pile of pictures as one, in the order they were added. Without crop, bites, eraser or
 * tint the layers go straight onto the target; otherwise they are gathered in a clear bitmap of
 * the target's size, cut, erased and tinted there, and only then laid over it, so that what the
 * target held stays uncut. Crop, bites and eraser share the layers' coordinates, while `bounds`
 * already includes `place`, so cutting has to come before moving.
 */
#include "platform/render/art/stack_picture.h"

#include <cairo.h>

#include <algorithm>

#include "platform/render/art/painter.h"

namespace roam {
namespace {

// The colour factors include the tint's alpha, which keeps pixels premultiplied: opaque red
// 0xFFFF0000 under white at alpha 0.5 gives 255 * 0.5 + 0.5 = 128, so 0x80800000.
void Multiply(Bitmap& bitmap, Color tint) {
    const float alpha = Clamp01(tint.a);
    const float factors[] = {Clamp01(tint.b) * alpha, Clamp01(tint.g) * alpha, Clamp01(tint.r) * alpha, alpha};
    for (uint32_t& pixel : bitmap.pixels) {
        if (pixel == 0) continue;
        uint32_t tinted = 0;
        for (int i = 0; i < 4; ++i) {
            tinted |= static_cast<uint32_t>((pixel >> 8 * i & 0xFF) * factors[i] + 0.5f) << 8 * i;
        }
        pixel = tinted;
    }
}

// Only the shape's alpha counts, not its colour: a cover of 0x40 keeps 191 parts of 255, so a
// channel of 100 falls to 74.
void CutOut(Bitmap& bitmap, const Picture& shape, const Affine& toPixels) {
    Bitmap cover(bitmap.width, bitmap.height);
    shape.Paint(cover, toPixels);
    for (size_t index = 0; index < bitmap.pixels.size(); ++index) {
        const uint32_t kept = 0xFF - (cover.pixels[index] >> 24);
        uint32_t faded = 0;
        for (int i = 0; i < 4; ++i) faded |= (bitmap.pixels[index] >> 8 * i & 0xFF) * kept / 0xFF << 8 * i;
        bitmap.pixels[index] = faded;
    }
}

}  // namespace

bool StackPicture::PaintsOnAnyThread() const {
    const auto anywhere = [](const std::shared_ptr<const Picture>& layer) { return layer->PaintsOnAnyThread(); };
    return std::ranges::all_of(layers, anywhere) && (!eraser || eraser->PaintsOnAnyThread());
}

void StackPicture::Add(std::shared_ptr<const Picture> picture) {
    bounds = layers.empty() ? picture->Bounds() : bounds.Including(picture->Bounds());
    layers.push_back(std::move(picture));
}

void StackPicture::Cut(std::optional<Rect> keep, std::vector<Bite> missing) {
    crop = keep;
    bites = std::move(missing);
    if (!crop) return;
    bounds = *crop;
    TrimBounds();
}

void StackPicture::Move(const Affine& by) {
    place = by * place;
    bounds = by.Bounds(bounds);
    // The box around a turned box overstates the drawing, so it is trimmed again.
    if (by.xAxis.y != 0) TrimBounds();
}

void StackPicture::Paint(Bitmap& target, const Affine& toPixels) const {
    const Affine inner = toPixels * place;
    if (inner.Determinant() == 0) return;
    if (!crop && bites.empty() && !eraser && tint == kWhite) {
        for (const auto& picture : layers) picture->Paint(target, inner);
        return;
    }
    Bitmap layer(target.width, target.height);
    for (const auto& picture : layers) picture->Paint(layer, inner);
    PaintCuts(layer, inner);
    if (eraser) CutOut(layer, *eraser, inner);
    if (tint != kWhite) Multiply(layer, tint);
    Painter(target).Cover(layer);
}

void StackPicture::PaintCuts(Bitmap& layer, const Affine& toPixels) const {
    const Painter painter(layer, toPixels);
    if (crop) {
        // This operator also clears what lies outside the filled path, which is what crops the
        // layer.
        cairo_set_operator(painter, CAIRO_OPERATOR_DEST_IN);
        cairo_rectangle(painter, crop->min.x, crop->min.y, crop->Width(), crop->Height());
        cairo_fill(painter);
    }
    cairo_set_operator(painter, CAIRO_OPERATOR_CLEAR);
    for (const Bite& bite : bites) {
        // A ring of small arcs around a plain hole: the marks of teeth.
        constexpr int kTeeth = 9;
        cairo_arc(painter, bite.center.x, bite.center.y, bite.radius * 0.7, 0, 2 * kPi);
        for (int i = 0; i < kTeeth; ++i) {
            // Teeth centred at 0.68 with a radius of 0.32 reach exactly the bite's full radius.
            const Vec2 tooth = bite.center + Vec2{bite.radius * 0.68f, 0}.Rotated(360.0f * i / kTeeth);
            cairo_new_sub_path(painter);
            cairo_arc(painter, tooth.x, tooth.y, bite.radius * 0.32, 0, 2 * kPi);
        }
        cairo_fill(painter);
    }
}

}  // namespace roam
