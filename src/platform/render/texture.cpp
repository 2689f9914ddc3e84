/*
 * Keeps a texture's pixels in memory and on the GPU, each made when first asked for. The OpenGL
 * names belong to the Gpu whose serial is in `gpuSerial`; under another one they are made anew and
 * filled from memory, and what a camera drew must be drawn again.
 */
#include "platform/render/texture.h"

#include <GLES3/gl3.h>

#include <utility>

#include "platform/render/art/picture.h"
#include "platform/render/gpu/atlas.h"
#include "platform/render/gpu/gpu.h"
#include "platform/resources/node.h"

namespace roam {

std::shared_ptr<Texture> Texture::FromNode(const Node& node) {
    constexpr float kLargest = 4096;
    node.AllowOnly({"size"});
    const Vec2 size = node.Require("size").AsVec2();
    if (!Rect{{1, 1}, {kLargest, kLargest}}.Contains(size)) node.Fail("a texture's sides run from 1 to 4096");
    return std::make_shared<Texture>(RoundToInt(size.x), RoundToInt(size.y));
}

Texture::Texture(int width, int height) : width(width), height(height) {}

Bitmap& Texture::Pixels() {
    if (!pixels) pixels = std::make_unique<Bitmap>(width, height);
    return *pixels;
}

Texture::~Texture() {
    // Under another Gpu the same numbers may name other objects, so they are left alone.
    if (!Gpu::Current() || Gpu::Current()->serial != gpuSerial) return;
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &stencil);
    glDeleteTextures(1, &texture);
}

bool Texture::IsOnGpu() const { return Gpu::Current() && Gpu::Current()->serial == gpuSerial; }

bool Texture::NeedsDrawing(uint64_t frame) const { return readBack || !drawn || !IsOnGpu() || IsShownIn(frame - 1); }

void Texture::Drawn(bool whole) {
    drawn = true;
    // A request for a whole drawing stays waiting through incomplete ones.
    if (!readBack || (readBackWhole && !whole)) return;
    Bitmap read(width, height);
    Download(GpuFramebuffer(), read);
    // The callback is taken out before it runs, so it can ask for another reading without that
    // being wiped.
    std::exchange(readBack, {})(std::move(read));
}

unsigned Texture::GpuTexture() const {
    // Needs a current Gpu. The exchange stores its serial and compares the old one in a single
    // step.
    if (std::exchange(gpuSerial, Gpu::Current()->serial) != Gpu::Current()->serial) {
        texture = NewTexture(width, height);
        framebuffer = stencil = 0;
        uploaded = false;
        drawn = false;
    }
    if (!std::exchange(uploaded, true)) Upload(texture, 0, 0, pixels ? *pixels : Bitmap(width, height));
    return texture;
}

unsigned Texture::GpuFramebuffer() const {
    // Must come first: it zeroes `framebuffer` when the Gpu has changed, and the test below would
    // otherwise return a name from the old one.
    const unsigned color = GpuTexture();
    if (framebuffer) return framebuffer;
    glGenRenderbuffers(1, &stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
    return framebuffer;
}

}  // namespace roam
