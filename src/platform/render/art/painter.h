#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/art/picture.h"

struct _cairo;

namespace roam {

/// A Cairo context that paints into a bitmap for as long as it lives.
class Painter {
public:
    /// `toPixels` must not flatten.
    explicit Painter(Bitmap& target, const Affine& toPixels = {});
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter();

    operator _cairo*() const { return context; }

    /// Lays a bitmap of the same size over the target.
    void Cover(Bitmap& layer);

private:
    _cairo* context;
};

/// False when the file cannot be written.
bool WritePng(const Bitmap& bitmap, const std::string& file);
/// The bytes of a PNG file that keeps the bitmap with its transparency, the bottom row first as everywhere here.
std::string EncodePng(const Bitmap& bitmap);
/// Nothing when the bytes are not a PNG that can be read.
std::optional<Bitmap> DecodePng(std::string_view bytes);

}  // namespace roam
