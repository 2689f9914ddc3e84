#include "platform/render/art/svg_picture.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

#include "platform/render/art/painter.h"
#include "platform/text.h"

namespace roam {
namespace {

auto Parse(const std::string& markup, const Affine& m) {
    const std::string document =
        Concat("<svg xmlns='http://www.w3.org/2000/svg' font-family='Quicksand' font-weight='bold'>",
               "<g id='roam-picture' transform='matrix(", m.xAxis.x, " ", m.xAxis.y, " ", m.yAxis.x, " ", m.yAxis.y,
               " ", m.origin.x, " ", m.origin.y, ")'>", markup, "</g></svg>");
    return std::unique_ptr<RsvgHandle, void (*)(gpointer)>(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), nullptr),
        g_object_unref);
}

/// The box around the outlines, in the markup's own pixels.
Rect MeasureInk(const std::string& markup) {
    const auto handle = Parse(markup, {});
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    if (handle) rsvg_handle_get_geometry_for_layer(handle.get(), "#roam-picture", &viewport, &ink, nullptr, nullptr);
    const Vec2 corner{static_cast<float>(ink.x), static_cast<float>(ink.y)};
    return {corner, corner + Vec2{static_cast<float>(ink.width), static_cast<float>(ink.height)}};
}

/// The measured box ignores clipping, is that of a turned box where shapes are turned, and reaches out to the origin
/// where a stroke encloses no area.
bool MayBeMeasuredLoosely(const std::string& markup, const Rect& box) {
    for (const char* loose : {"clip-path", "mask=", "rotate(", "skew", "matrix("}) {
        if (Contains(markup, loose)) return true;
    }
    constexpr float kTouching = 1e-4f;
    const float nearest =
        std::min({std::abs(box.min.x), std::abs(box.min.y), std::abs(box.max.x), std::abs(box.max.y)});
    return nearest < kTouching && Contains(markup, "stroke=");
}

}  // namespace

SvgPicture::SvgPicture(std::string elements, std::optional<Rect> declaredBounds) : markup(std::move(elements)) {
    bounds = declaredBounds ? *declaredBounds : toUnits.Bounds(MeasureInk(markup));
    if (declaredBounds || bounds.Width() <= 0 || bounds.Height() <= 0) return;
    if (MayBeMeasuredLoosely(markup, bounds)) TrimBounds();
}

void SvgPicture::Move(const Affine& by) {
    toUnits = by * toUnits;
    bounds = by.Bounds(bounds);
}

bool SvgPicture::PaintsOnAnyThread() const { return !Contains(markup, "<text"); }

void SvgPicture::Paint(Bitmap& target, const Affine& toPixels) const {
    // The transform goes into the document, not the painter, so that scratch layers are no larger than the target.
    const auto handle = Parse(markup, toPixels * toUnits);
    const RsvgRectangle viewport{0, 0, static_cast<double>(target.width), static_cast<double>(target.height)};
    if (handle) rsvg_handle_render_document(handle.get(), Painter(target), &viewport, nullptr);
}

}  // namespace roam
