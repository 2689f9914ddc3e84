#include "platform/render/art/painter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace roam {
namespace {

auto SurfaceOf(Bitmap& bitmap, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    auto* bytes = reinterpret_cast<unsigned char*>(bitmap.pixels.data());
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(
        cairo_image_surface_create_for_data(bytes, format, bitmap.width, bitmap.height, bitmap.width * 4),
        cairo_surface_destroy);
}

}  // namespace

Painter::Painter(Bitmap& target, const Affine& toPixels) : context(cairo_create(SurfaceOf(target).get())) {
    const cairo_matrix_t matrix{toPixels.xAxis.x, toPixels.xAxis.y,  toPixels.yAxis.x,
                                toPixels.yAxis.y, toPixels.origin.x, toPixels.origin.y};
    cairo_set_matrix(context, &matrix);
}

Painter::~Painter() { cairo_destroy(context); }

void Painter::Cover(Bitmap& layer) {
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_set_source_surface(context, SurfaceOf(layer).get(), 0, 0);
    cairo_paint(context);
    cairo_restore(context);
}

bool WritePng(const Bitmap& bitmap, const std::string& file) {
    Bitmap topFirst(bitmap.width, bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.pixels.begin() + y * bitmap.width, bitmap.width,
                    topFirst.pixels.end() - (y + 1) * bitmap.width);
    }
    return cairo_surface_write_to_png(SurfaceOf(topFirst, CAIRO_FORMAT_RGB24).get(), file.c_str()) ==
           CAIRO_STATUS_SUCCESS;
}

}  // namespace roam
