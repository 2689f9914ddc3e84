#pragma once

#include <memory>
#include <string>

#include "platform/math/color.h"

namespace roam {

class Node;
struct Bitmap;

/// Pixels that a camera draws into or that code paints. Content writes one in place: `{size: [512, 512]}`.
/// Row 0 is the bottom. What a camera draws can be shown, but not read back by pixel.
class Texture {
public:
    static constexpr const char* kKind = "texture";
    static std::shared_ptr<Texture> Load(const std::string&) { return nullptr; }
    static std::shared_ptr<Texture> FromNode(const Node& node);

    /// Clear at first.
    Texture(int width, int height);
    ~Texture();

    int Width() const { return width; }
    int Height() const { return height; }

    /// Outside the texture, reading gives clear and writing does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // For the renderer: OpenGL names, made when first asked for.
    unsigned GpuTexture() const;
    unsigned GpuFramebuffer() const;

private:
    bool Covers(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    int width;
    int height;
    std::unique_ptr<Bitmap> painted;
    mutable bool uploaded = false;
    mutable int gpuSerial = 0;  ///< Of the Gpu that the names below belong to.
    mutable unsigned texture = 0;
    mutable unsigned framebuffer = 0;
    mutable unsigned stencil = 0;
};

}  // namespace roam
