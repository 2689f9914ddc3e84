#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/gpu/raster.h"

namespace roam {

class Batch;
struct Bitmap;

/// A new, empty OpenGL texture that takes a Bitmap's pixels as they are.
unsigned NewTexture(int width, int height);
void Upload(unsigned texture, int x, int y, const Bitmap& bitmap);
/// What a framebuffer holds, from its bottom left, in a Bitmap's pixels. It waits for the GPU to finish.
void Download(unsigned framebuffer, Bitmap& into);

/// The one texture that holds every sprite and letter in use. It is cut into square blocks, each packed in shelves.
/// When it is full, the block that recent frames needed least is emptied; it grows only if all of them are busy, and
/// keeps what it holds when it grows.
class Atlas {
public:
    static constexpr int kBlock = 256;

    explicit Atlas(Batch& batch);
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    void BeginFrame();
    uint64_t Frame() const { return frame; }

    /// Takes a bitmap no larger than a block. Any other slot may be lost by it.
    AtlasSlot Store(const Bitmap& bitmap);
    bool Holds(const AtlasSlot& slot) const;
    /// Notes that this frame shows so many of the slot's pixels; once a frame for each slot.
    void Touch(const AtlasSlot& slot, int area);

    unsigned Texture() const { return texture; }
    Vec2 Uv(Vec2 texel) const { return {texel.x / kWidth, texel.y / static_cast<float>(height)}; }
    /// Texture coordinates that read opaque white.
    Vec2 White() const { return Uv({2, 2}); }

private:
    static constexpr int kWidth = 2048;

    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;
    };
    struct Block {
        std::vector<Shelf> shelves;
        uint64_t lease = 0;
        uint64_t lastFrame = 0;
        int shownNow = 0;  ///< Pixels, in this frame and the one before.
        int shownBefore = 0;
    };

    void Resize(int newHeight);
    void Grow();
    std::optional<AtlasSlot> Place(int block, int width, int rows);
    AtlasSlot Allocate(int width, int rows);

    Batch& batch;
    unsigned texture = 0;
    int height = 0;
    std::vector<Block> blocks;
    uint64_t frame = 1;
};

}  // namespace roam
