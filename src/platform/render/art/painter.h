#pragma once

#include <string>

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

}  // namespace roam
