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

/// Holds every sprite and letter in use. It is cut into square blocks, each packed in shelves. When it is full, the
/// block that recent frames needed least is emptied; it grows only if all of them are busy, by a page: a texture of
/// its own for the blocks that it adds. A page is never given up, for a driver may hold a texture that is deleted for
/// long after, and the pages before keep what they hold and where they hold it.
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

    /// The texture of the page that holds a block; the first block holds the white patch.
    unsigned Texture(int block = 0) const { return PageOf(block).texture; }
    /// Where a texel of the atlas lies in its block's texture.
    Vec2 Uv(int block, Vec2 texel) const;
    /// How far apart neighbouring texels of a block lie in its texture.
    Vec2 UvPerTexel(int block) const { return {1.0f / kWidth, 1.0f / PageOf(block).height}; }
    /// Texture coordinates that read opaque white.
    Vec2 White() const { return Uv(0, {2, 2}); }

private:
    static constexpr int kWidth = 2048;
    static constexpr int kColumns = kWidth / kBlock;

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

    /// Holds the blocks from the atlas's row `top` on.
    struct Page {
        unsigned texture = 0;
        int top = 0;
        int height = 0;
    };

    const Page& PageOf(int block) const;
    void Grow(int rows);
    std::optional<AtlasSlot> Place(int block, int width, int rows);
    AtlasSlot Allocate(int width, int rows);

    Batch& batch;
    std::vector<Page> pages;
    int height = 0;  ///< Of all the pages together.
    std::vector<Block> blocks;
    uint64_t frame = 1;
};

}  // namespace roam
