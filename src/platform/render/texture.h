#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace roam {

class Node;
struct Bitmap;

/// Pixels that a camera draws into, clear until it does. Content writes one in place: `{size: [512, 512]}`.
/// What a camera draws is shown from the GPU, and read back only when asked for. Code may paint one by pixel instead,
/// through `Pixels`, which lives in memory beside what the screen shows.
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

    /// What code paints, clear at first. A change shows once `PixelsChanged` says so.
    Bitmap& Pixels();
    const Bitmap& Pixels() const { return const_cast<Texture*>(this)->Pixels(); }
    void PixelsChanged() { uploaded = false; }

    /// Hands what a camera draws into it next, once, to `done`: a later frame, or in a run that draws no frames the
    /// next one that is drawn. One asked for while another waits replaces it.
    void ReadBackNextDraw(std::function<void(Bitmap&&)> done) { ReadBack(std::move(done), false); }
    /// The same, but with the first drawing that lacks none of the pictures that are still being painted elsewhere
    /// when a frame first shows them: what is kept of it then never lacks what the screen shows a frame later.
    void ReadBackWholeDraw(std::function<void(Bitmap&&)> done) { ReadBack(std::move(done), true); }
    /// For the renderer, once a camera has drawn into it; `whole` unless it left out pictures still being painted.
    void Drawn(bool whole = true);

    // For the renderer: OpenGL names, made when first asked for.
    unsigned GpuTexture() const;
    unsigned GpuFramebuffer() const;

    /// For the renderer, which counts its frames: the texture is shown in this one.
    void Shown(uint64_t frame) const { shownIn = frame; }
    bool IsShownIn(uint64_t frame) const { return shownIn == frame && IsOnGpu(); }
    /// Whether a camera must draw into it in this frame: it is to be read back, it holds nothing drawn yet, or the
    /// frame before showed it. One that nothing shows is left as it is.
    bool NeedsDrawing(uint64_t frame) const;

private:
    int width;
    int height;
    std::unique_ptr<Bitmap> pixels;
    std::function<void(Bitmap&&)> readBack;
    bool readBackWhole = false;
    mutable bool uploaded = false;
    mutable int gpuSerial = 0;  ///< Of the Gpu that the names below belong to.
    mutable unsigned texture = 0;
    mutable unsigned framebuffer = 0;
    mutable unsigned stencil = 0;
    mutable bool drawn = false;  ///< Into the names above.
    mutable uint64_t shownIn = 0;

    bool IsOnGpu() const;
    void ReadBack(std::function<void(Bitmap&&)> done, bool whole) {
        readBack = std::move(done);
        readBackWhole = whole;
    }
};

}  // namespace roam
