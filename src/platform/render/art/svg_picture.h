#pragma once

#include <optional>
#include <string>

#include "platform/render/art/picture.h"

namespace roam {

/// SVG elements as a picture. It keeps only their text: parsing a small drawing costs less than painting it.
class SvgPicture : public Picture {
public:
    /// Sheet pixels, with y down, to world units.
    static constexpr Affine kFromSheet{{0.01f, 0}, {0, -0.01f}, {}};

    /// Measures the drawing unless its bounds are given. A drawing of nothing has bounds without size.
    explicit SvgPicture(std::string markup, std::optional<Rect> declaredBounds = {});

    /// Scales and moves the drawing, bounds and all.
    void Move(const Affine& by);

    void Paint(Bitmap& target, const Affine& toPixels) const override;
    bool PaintsOnAnyThread() const override;

private:
    std::string markup;
    Affine toUnits = kFromSheet;
};

}  // namespace roam
