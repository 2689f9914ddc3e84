#include "platform/render/graphics.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/device/screen.h"
#include "platform/log.h"
#include "platform/render/art/painter.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/gpu/atlas.h"
#include "platform/render/gpu/gpu.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

/// The enabled renderers and masks in hierarchy order, gathered anew only when the hierarchy has changed.
struct Drawables {
    void Refresh() {
        if (std::exchange(revision, Scenes::Revision()) == Scenes::Revision()) return;
        renderers = Scenes::FindAll<Renderer>();
        masks = Scenes::FindAll<SpriteMask>();
        std::erase_if(renderers, [](Ref<Renderer> renderer) { return !renderer->IsEnabled(); });
        std::erase_if(masks, [](Ref<SpriteMask> mask) { return !mask->IsEnabled(); });
    }

    uint64_t revision = 0;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<SpriteMask>> masks;
};

std::unique_ptr<Gpu> gpu;
Drawables drawables;
EGLDisplay ownDisplay = EGL_NO_DISPLAY;
EGLContext ownContext = EGL_NO_CONTEXT;
std::unique_ptr<Texture> ownScreen;  ///< Stands in for the window when there is none.

/// Screens read back through a pixel buffer, so that the read waits for nothing: the pixels are taken a frame later.
struct Grabs {
    std::function<void(FrameGrab&&)> wanted;    ///< For the next frame drawn.
    std::function<void(FrameGrab&&)> inFlight;  ///< For the frame that the buffer is being filled from.
    unsigned buffer = 0;
    int width = 0;
    int height = 0;

    void Start(unsigned framebuffer) {
        if (!wanted) return;
        Collect();
        inFlight = std::exchange(wanted, nullptr);
        width = Screen::Width();
        height = Screen::Height();
        if (!buffer) glGenBuffers(1, &buffer);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(width) * height * 4, nullptr, GL_STREAM_READ);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }

    void Collect() {
        if (!inFlight) return;
        FrameGrab grab{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        if (const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, grab.rgba.size(), GL_MAP_READ_BIT)) {
            std::memcpy(grab.rgba.data(), pixels, grab.rgba.size());
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        }
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        std::exchange(inFlight, nullptr)(std::move(grab));
    }

    void Release() {
        if (buffer) glDeleteBuffers(1, &buffer);
        *this = {};
    }
};
Grabs grabs;

std::vector<Renderer*> BackToFront(const Camera* camera) {
    std::vector<Renderer*> seen;
    for (const Ref<Renderer>& renderer : drawables.renderers) {
        if (!camera || camera->Sees(*renderer)) seen.push_back(renderer.Get());
    }
    std::ranges::stable_sort(seen, {}, [](const Renderer* renderer) {
        return std::tuple(renderer->sortingLayer, renderer->order, -renderer->object->Position().z);
    });
    return seen;
}

void DrawMasked(DrawList& list, Renderer& renderer) {
    std::vector<const SpriteMask*> masks;
    const Rect bounds = renderer.Bounds();
    for (const Ref<SpriteMask>& mask : drawables.masks) {
        const bool inRange = mask->sortingLayer == renderer.sortingLayer && renderer.order >= mask->backOrder &&
                             renderer.order <= mask->frontOrder;
        if (inRange && mask->sprite && mask->object->WorldTransform().Bounds(mask->sprite->Bounds()).Overlaps(bounds)) {
            masks.push_back(mask.Get());
        }
    }
    const bool inside = renderer.masking == Renderer::Masking::Inside;
    if (masks.empty()) return inside ? void() : renderer.Draw(list);
    const auto shape = [&] {
        for (const SpriteMask* mask : masks) list.DrawSprite(*mask->sprite, mask->object->WorldTransform());
    };
    list.PushMask(shape, inside);
    renderer.Draw(list);
    list.PopMask();
}

void DrawView(const Camera* camera, unsigned framebuffer, int width, int height) {
    gpu->batch.Target(framebuffer, width, height);
    const Color clear = camera ? camera->background : kWhite;
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawList list(*gpu, camera ? camera->WorldToPixels() : Camera::MainView());
    for (Renderer* renderer : BackToFront(camera)) {
        list.SetAdditive(renderer->additive);
        renderer->RunGuarded("Draw", [&] {
            renderer->masking == Renderer::Masking::None ? renderer->Draw(list) : DrawMasked(list, *renderer);
        });
        ++gpu->stats.renderers;
    }
    gpu->batch.Flush();
}

unsigned ScreenFramebuffer() {
    if (ownContext == EGL_NO_CONTEXT) return 0;
    if (!ownScreen || ownScreen->Width() != Screen::Width() || ownScreen->Height() != Screen::Height()) {
        ownScreen = std::make_unique<Texture>(Screen::Width(), Screen::Height());
    }
    return ownScreen->GpuFramebuffer();
}

}  // namespace

void Graphics::Start() { gpu = std::make_unique<Gpu>(); }

bool Graphics::StartOffscreen() {
    constexpr EGLint kVersion[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    ownDisplay = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(ownDisplay, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API)) {
        ownContext = eglCreateContext(ownDisplay, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, kVersion);
    }
    if (ownContext == EGL_NO_CONTEXT || !eglMakeCurrent(ownDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, ownContext)) {
        Log::Error("This machine gives no OpenGL ES 3 context without a window");
        return false;
    }
    Start();
    return true;
}

void Graphics::Stop() {
    if (gpu) grabs.Collect();
    grabs.Release();
    ownScreen.reset();
    gpu.reset();
    if (ownContext == EGL_NO_CONTEXT) return;
    eglMakeCurrent(ownDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(ownDisplay, std::exchange(ownContext, EGL_NO_CONTEXT));
}

bool Graphics::IsStarted() { return gpu != nullptr; }

bool Graphics::IsPainting() { return gpu && gpu->IsPainting(); }

void Graphics::DrawFrame(Quality quality) {
    if (!gpu) return;
    gpu->BeginFrame(quality);
    drawables.Refresh();
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        const Asset<Texture>& target = camera->target;
        if (!target) continue;
        DrawView(camera.Get(), target->GpuFramebuffer(), target->Width(), target->Height());
        target->Drawn();
        camera->MarkDrawn();
    }
    for (const Ref<Camera>& camera : Camera::TakeUndrawn()) {
        if (!camera || !camera->target) continue;
        DrawView(camera.Get(), camera->target->GpuFramebuffer(), camera->target->Width(), camera->target->Height());
        camera->target->Drawn();
    }
    DrawView(Camera::Main().Get(), ScreenFramebuffer(), Screen::Width(), Screen::Height());
    // The frame before has long been drawn by now, so taking its pixels does not wait.
    grabs.Collect();
    grabs.Start(ScreenFramebuffer());
    // A window's swap waits for the drawing; without one, a frame's time would go unmeasured.
    if (ownContext != EGL_NO_CONTEXT) glFinish();
}

Bitmap Graphics::Capture() {
    DrawFrame(Quality::Exact);
    Bitmap frame(Screen::Width(), Screen::Height());
    Download(ScreenFramebuffer(), frame);
    return frame;
}

bool Graphics::SaveScreenshot(const std::string& file) { return gpu && WritePng(Capture(), file); }

void Graphics::GrabNextFrame(std::function<void(FrameGrab&&)> done) { grabs.wanted = std::move(done); }

bool Graphics::IsGrabDue() { return grabs.wanted != nullptr; }

void Graphics::FinishGrabs() {
    if (gpu) grabs.Collect();
}

const DrawStats& Graphics::Stats() {
    static const DrawStats kNone;
    return gpu ? gpu->stats : kNone;
}

}  // namespace roam
