/*
 * Converts colors to and from 32-bit pixels with premultiplied alpha, and shrinks a picture's
 * bounds to what it paints by means of a small probe bitmap.
 */
#include "platform/render/art/picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace roam {

Color ColorOfPixel(uint32_t pixel) {
    const float alpha = static_cast<float>(pixel >> 24);
    if (alpha == 0) return kClear;
    return {(pixel >> 16 & 0xFF) / alpha, (pixel >> 8 & 0xFF) / alpha, (pixel & 0xFF) / alpha, alpha / 255};
}

uint32_t PixelOfColor(Color color) {
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    const auto byte = [](float value) {
        return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    // The color {1, 0.5, 0, 0.5} gives 0x80804000: alpha and red round to 128, green to 64.
    return byte(alpha) << 24 | byte(color.r * alpha) << 16 | byte(color.g * alpha) << 8 | byte(color.b * alpha);
}

// The bounds must already enclose the drawing, since paint outside them misses the probe. The
// result is accurate to 1/128 of each side; a blank probe changes nothing.
void Picture::TrimBounds() {
    constexpr int kProbe = 128;
    const Affine toPixels = BoxToBox(bounds, {{}, {kProbe, kProbe}});
    Bitmap probe(kProbe, kProbe);
    Paint(probe, toPixels);

    std::optional<Rect> covered;
    for (int y = 0; y < kProbe; ++y) {
        for (int x = 0; x < kProbe; ++x) {
            if (probe.At(x, y) == 0) continue;
            const Rect pixel = Rect::Around({x + 0.5f, y + 0.5f}, {1, 1});
            covered = covered ? covered->Including(pixel) : pixel;
        }
    }
    if (covered) bounds = toPixels.Inverse().Bounds(*covered);
}

// Mapping 2..4 to 0..128 scales by 64 and shifts by -128. A side without length gets scale 0 and
// lands on to.min.
Affine BoxToBox(const Rect& from, const Rect& to) {
    const Vec2 scale{from.Width() != 0 ? to.Width() / from.Width() : 0,
                     from.Height() != 0 ? to.Height() / from.Height() : 0};
    return Affine::From(to.min - Scale(from.min, scale), 0, scale);
}

}  // namespace roam
