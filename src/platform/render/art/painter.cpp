/*
 * Wraps the pixels of a Bitmap in Cairo surfaces, without copying them, for drawing and for
 * writing PNG files. A Painter holds the context that drawing calls use. The PNG functions work
 * apart from it and turn the rows over on the way, because bitmaps keep the bottom row first and
 * PNG the top row.
 */
#include "platform/render/art/painter.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace roam {
namespace {

// The surface borrows the pixels, so the bitmap must stay alive and keep its storage while the
// surface is in use. Both formats used here take 4 bytes a pixel, hence the row length.
auto SurfaceOf(Bitmap& bitmap, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    auto* bytes = reinterpret_cast<unsigned char*>(bitmap.pixels.data());
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(
        cairo_image_surface_create_for_data(bytes, format, bitmap.width, bitmap.height, bitmap.width * 4),
        cairo_surface_destroy);
}

}  // namespace

// The context takes its own reference to the surface, so the temporary pointer can let go at once.
// The target must outlive the Painter.
Painter::Painter(Bitmap& target, const Affine& toPixels) : context(cairo_create(SurfaceOf(target).get())) {
    const cairo_matrix_t matrix{toPixels.xAxis.x, toPixels.xAxis.y,  toPixels.yAxis.x,
                                toPixels.yAxis.y, toPixels.origin.x, toPixels.origin.y};
    cairo_set_matrix(context, &matrix);
}

Painter::~Painter() { cairo_destroy(context); }

void Painter::Cover(Bitmap& layer) {
    cairo_save(context);
    // Cairo places a source by the current matrix, so with toPixels still set the layer would be
    // moved and scaled.
    cairo_identity_matrix(context);
    cairo_set_source_surface(context, SurfaceOf(layer).get(), 0, 0);
    cairo_paint(context);
    cairo_restore(context);
}

namespace {

Bitmap UpsideDown(const Bitmap& bitmap) {
    Bitmap turned(bitmap.width, bitmap.height);
    for (int y = 0; y < bitmap.height; ++y) {
        std::copy_n(bitmap.pixels.begin() + y * bitmap.width, bitmap.width,
                    turned.pixels.end() - (y + 1) * bitmap.width);
    }
    return turned;
}

}  // namespace

bool WritePng(const Bitmap& bitmap, const std::string& file) {
    Bitmap topFirst = UpsideDown(bitmap);
    // RGB24 ignores the alpha byte, so the file is opaque, unlike that of EncodePng.
    return cairo_surface_write_to_png(SurfaceOf(topFirst, CAIRO_FORMAT_RGB24).get(), file.c_str()) ==
           CAIRO_STATUS_SUCCESS;
}

std::string EncodePng(const Bitmap& bitmap) {
    Bitmap topFirst = UpsideDown(bitmap);
    std::string bytes;
    const auto append = +[](void* into, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(into)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(SurfaceOf(topFirst).get(), append, &bytes) != CAIRO_STATUS_SUCCESS) return "";
    return bytes;
}

std::optional<Bitmap> DecodePng(std::string_view bytes) {
    const auto take = +[](void* from, unsigned char* data, unsigned int length) {
        auto& rest = *static_cast<std::string_view*>(from);
        // When the bytes run out, Cairo returns a surface with an error status, not null, so the
        // status is what tells success.
        if (rest.size() < length) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(rest.begin(), length, data);
        rest.remove_prefix(length);
        return CAIRO_STATUS_SUCCESS;
    };
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
        cairo_image_surface_create_from_png_stream(take, &bytes), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(surface.get());
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    cairo_surface_flush(surface.get());
    const int width = cairo_image_surface_get_width(surface.get());
    const int height = cairo_image_surface_get_height(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    Bitmap topFirst(width, height);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by Cairo's own stride in bytes, which need not equal the width times 4.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            // RGB24 leaves the top byte undefined, so it is filled in to make the pixel opaque.
            topFirst.pixels[static_cast<size_t>(y) * width + x] =
                format == CAIRO_FORMAT_RGB24 ? pixel | 0xFF000000 : pixel;
        }
    }
    return UpsideDown(topFirst);
}

}  // namespace roam
