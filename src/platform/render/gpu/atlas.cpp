#include "platform/render/gpu/atlas.h"

#include <GLES3/gl3.h>
// The extensions build on the core header.
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <utility>

#include "platform/render/art/picture.h"
#include "platform/render/gpu/batch.h"

namespace roam {
namespace {

/// Holds what the town shows at 1280x720, which the title leads to (about 85 blocks busy), with blocks to spare for
/// what passes by. Making a texture touches all its memory, which costs tens of milliseconds at this size: growing
/// into it in the middle of the town's first load would be felt.
constexpr int kFirstHeight = 3072;
/// It grows a little at a time, for each row of blocks costs the whole process two megabytes.
constexpr int kGrowth = 1024;
/// Of all the pages together: 128 megabytes.
constexpr int kLargestHeight = 16384;
/// Emptying a block that shows more than this would only have it painted again in the next frame.
constexpr int kBusyArea = Atlas::kBlock * Atlas::kBlock / 4;

/// Unique in the process, so that a picture that outlives an atlas finds nothing in the next.
uint64_t NewLease() {
    static uint64_t last = 0;
    return ++last;
}

}  // namespace

unsigned NewTexture(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void Upload(unsigned texture, int x, int y, const Bitmap& bitmap) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, bitmap.width, bitmap.height, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
                    bitmap.pixels.data());
}

void Download(unsigned framebuffer, Bitmap& into) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, into.width, into.height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels.data());
    for (uint32_t& pixel : into.pixels) pixel = (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
}

Atlas::Atlas(Batch& target) : batch(target) {
    Grow(kFirstHeight);
    // The first block is never emptied, and begins with the white patch.
    Bitmap white(4, 4);
    std::fill(white.pixels.begin(), white.pixels.end(), 0xFFFFFFFF);
    Store(white);
}

Atlas::~Atlas() {
    for (const Page& page : pages) glDeleteTextures(1, &page.texture);
}

const Atlas::Page& Atlas::PageOf(int block) const {
    const int row = block / kColumns * kBlock;
    return *std::find_if(pages.rbegin(), pages.rend(), [&](const Page& page) { return page.top <= row; });
}

Vec2 Atlas::Uv(int block, Vec2 texel) const {
    const Page& page = PageOf(block);
    return {texel.x / kWidth, (texel.y - page.top) / static_cast<float>(page.height)};
}

// The blocks before keep their places and their pages, so the slots that they hold stay valid.
void Atlas::Grow(int rows) {
    pages.push_back({NewTexture(kWidth, rows), height, rows});
    height += rows;
    blocks.resize(kColumns * (height / kBlock));
    for (Block& block : blocks) {
        if (block.lease == 0) block.lease = NewLease();
    }
}

void Atlas::BeginFrame() {
    ++frame;
    for (Block& block : blocks) block.shownBefore = std::exchange(block.shownNow, 0);
}

AtlasSlot Atlas::Store(const Bitmap& bitmap) {
    const AtlasSlot slot = Allocate(bitmap.width, bitmap.height);
    blocks[slot.block].lastFrame = frame;
    const Page& page = PageOf(slot.block);
    Upload(page.texture, slot.x, slot.y - page.top, bitmap);
    return slot;
}

bool Atlas::Holds(const AtlasSlot& slot) const {
    return static_cast<size_t>(slot.block) < blocks.size() && blocks[slot.block].lease == slot.lease;
}

void Atlas::Touch(const AtlasSlot& slot, int area) {
    blocks[slot.block].shownNow += area;
    blocks[slot.block].lastFrame = frame;
}

std::optional<AtlasSlot> Atlas::Place(int index, int width, int rows) {
    std::vector<Shelf>& shelves = blocks[index].shelves;
    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& open) {
        return rows <= open.height && rows * 3 >= open.height * 2 && open.used + width <= kBlock;
    });
    if (shelf == shelves.end()) {
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + rows > kBlock) return {};
        constexpr int kShelfStep = 8;
        shelf = shelves.insert(shelf, {top, (rows + kShelfStep - 1) / kShelfStep * kShelfStep, 0});
    }
    const int x = std::exchange(shelf->used, shelf->used + width);
    return AtlasSlot{index % kColumns * kBlock + x, index / kColumns * kBlock + shelf->y, index, blocks[index].lease};
}

AtlasSlot Atlas::Allocate(int width, int rows) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (const auto slot = Place(static_cast<int>(i), width, rows)) return *slot;
    }

    const auto need = [](const Block& block) {
        return std::pair(std::max(block.shownNow, block.shownBefore), block.lastFrame);
    };
    const auto spare = std::min_element(blocks.begin() + 1, blocks.end(),
                                        [&](const Block& a, const Block& b) { return need(a) < need(b); });
    if (need(*spare).first > kBusyArea && height + kGrowth <= kLargestHeight) {
        Grow(kGrowth);
        return Allocate(width, rows);
    }
    // What is waiting to be drawn may still read the pixels that are about to go.
    if (spare->lastFrame == frame) batch.Flush();
    *spare = {.lease = NewLease()};
    return *Place(static_cast<int>(spare - blocks.begin()), width, rows);
}

}  // namespace roam
