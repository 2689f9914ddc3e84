#include "platform/render/graphics.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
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

/// The renderers and masks of active objects in hierarchy order, gathered anew only when the hierarchy has changed.
/// Whether each is enabled is read as it is drawn, for a blinking light switches its renderer on and off all the time.
struct Drawables {
    void Refresh() {
        if (std::exchange(revision, Scenes::Revision()) == Scenes::Revision()) return;
        renderers = Scenes::FindAll<Renderer>();
        masks = Scenes::FindAll<SpriteMask>();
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

/// Pixels of grabs that have been read, for the next ones. Filled by whichever thread read them.
class SpentGrabs {
public:
    void Give(std::vector<uint8_t>&& pixels) {
        std::scoped_lock hold(lock);
        // Enough for a reader that keeps a few frames at once; the rest go.
        if (spent.size() < kMostKept) spent.push_back(std::move(pixels));
    }

    std::vector<uint8_t> Take(size_t size) {
        std::vector<uint8_t> pixels;
        {
            std::scoped_lock hold(lock);
            if (!spent.empty()) {
                pixels = std::move(spent.back());
                spent.pop_back();
            }
        }
        pixels.resize(size);  // Zeroes only what the buffer did not hold before.
        return pixels;
    }

private:
    static constexpr size_t kMostKept = 4;
    std::mutex lock;
    std::vector<std::vector<uint8_t>> spent;
};
SpentGrabs spentGrabs;

/// Copies the pixels of a mapped buffer out on a thread of its own, and hands them over from there.
class GrabCopier {
public:
    using Done = std::function<void(FrameGrab&&)>;

    ~GrabCopier() {
        if (!thread.joinable()) return;
        {
            std::scoped_lock hold(lock);
            stopping = true;
        }
        changed.notify_all();
        thread.join();
    }

    /// `pixels` stay mapped until `Wait` has returned.
    void Copy(const void* pixels, int width, int height, Done done) {
        if (!thread.joinable()) thread = std::thread([this] { Run(); });
        {
            std::scoped_lock hold(lock);
            job = Job{pixels, width, height, std::move(done)};
        }
        changed.notify_all();
    }

    /// Until the last copy has been handed over.
    void Wait() {
        std::unique_lock hold(lock);
        changed.wait(hold, [&] { return !job; });
    }

private:
    struct Job {
        const void* pixels;
        int width;
        int height;
        Done done;
    };

    void Run() {
        std::unique_lock hold(lock);
        for (;;) {
            changed.wait(hold, [&] { return job || stopping; });
            if (!job) return;
            Job& taken = *job;
            hold.unlock();
            FrameGrab grab{taken.width, taken.height,
                           spentGrabs.Take(static_cast<size_t>(taken.width) * taken.height * 4)};
            // A buffer that would not map gives a black frame, not one left over from before.
            if (taken.pixels) {
                std::memcpy(grab.rgba.data(), taken.pixels, grab.rgba.size());
            } else {
                std::ranges::fill(grab.rgba, uint8_t{0});
            }
            taken.done(std::move(grab));
            hold.lock();
            job.reset();
            changed.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable changed;
    std::optional<Job> job;
    bool stopping = false;
    std::thread thread;
};

/// Screens read back through pixel buffers, so that the frame waits for nothing: the pixels are taken a frame later,
/// and copied out of one buffer while the next is filled.
struct Grabs {
    struct Buffer {
        unsigned name = 0;
        size_t bytes = 0;
        int width = 0;
        int height = 0;
    };

    std::function<void(FrameGrab&&)> wanted;    ///< For the next frame drawn.
    std::function<void(FrameGrab&&)> inFlight;  ///< For the frame that `filling` is being filled from.
    std::array<Buffer, 2> buffers;
    int filling = 0;
    int mapped = -1;  ///< The buffer that the copier reads.
    std::unique_ptr<GrabCopier> copier;

    void Start(unsigned framebuffer) {
        if (!wanted) return;
        Collect();
        inFlight = std::exchange(wanted, nullptr);
        filling = mapped == 0 ? 1 : 0;
        Buffer& buffer = buffers[filling];
        buffer.width = Screen::Width();
        buffer.height = Screen::Height();
        if (!buffer.name) glGenBuffers(1, &buffer.name);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.name);
        // Its grab has been copied out: the buffer is free to fill again without new storage.
        if (const size_t bytes = static_cast<size_t>(buffer.width) * buffer.height * 4; bytes != buffer.bytes) {
            glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_READ);
            buffer.bytes = bytes;
        }
        glReadPixels(0, 0, buffer.width, buffer.height, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }

    /// Maps the buffer of the grab in flight and starts its copy.
    void Collect() {
        if (!inFlight) return;
        Settle();
        const Buffer& buffer = buffers[filling];
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer.name);
        const void* pixels =
            glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(buffer.bytes), GL_MAP_READ_BIT);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        if (pixels) mapped = filling;
        if (!copier) copier = std::make_unique<GrabCopier>();
        copier->Copy(pixels, buffer.width, buffer.height, std::exchange(inFlight, nullptr));
    }

    /// Waits for the copy under way, which has long been done when a frame has passed since, and unmaps its buffer.
    void Settle() {
        if (copier) copier->Wait();
        if (mapped < 0) return;
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers[mapped].name);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        mapped = -1;
    }

    /// Hands over every grab that has been started.
    void Finish() {
        Collect();
        Settle();
    }

    void Release() {
        Settle();
        copier.reset();
        for (Buffer& buffer : buffers) {
            if (buffer.name) glDeleteBuffers(1, &buffer.name);
        }
        *this = {};
    }
};
Grabs grabs;

/// What the main camera shows behind a renderer, kept as one picture: see `Graphics::HoldBehind`.
struct Held {
    Ref<Renderer> front;
    int sceneLoads = 0;
    std::unique_ptr<Texture> picture;  ///< Null until it has been drawn.

    bool IsOn() const { return front && front->IsEnabled() && sceneLoads == Scenes::LoadCount(); }
};
Held held;

std::vector<Renderer*> BackToFront(const Camera* camera) {
    std::vector<Renderer*> seen;
    for (const Ref<Renderer>& renderer : drawables.renderers) {
        if (renderer->IsEnabled() && (!camera || camera->Sees(*renderer))) seen.push_back(renderer.Get());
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
        if (!mask->IsEnabled()) continue;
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

/// Which of a view's renderers are drawn: all, or those behind a held one, or it and those before it over the picture
/// of the rest.
enum class Part { All, Behind, InFront };

void DrawView(const Camera* camera, unsigned framebuffer, int width, int height, Part part = Part::All) {
    gpu->batch.Target(framebuffer, width, height);
    const Color clear = camera ? camera->background : kWhite;
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    // Masks leave the stencil clear behind them, from here on.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<Renderer*> drawn = BackToFront(camera);
    const auto front = std::ranges::find(drawn, held.front.Get());
    if (front == drawn.end()) part = Part::All;
    if (part != Part::All) {
        part == Part::Behind ? drawn.erase(front, drawn.end()) : drawn.erase(drawn.begin(), front);
    }
    if (part == Part::InFront) {
        const Rect screen{{}, {static_cast<float>(width), static_cast<float>(height)}};
        DrawList(*gpu, {}).DrawTexture(*held.picture, screen, {});
    }
    DrawList list(*gpu, camera ? camera->WorldToPixels() : Camera::MainView(), camera ? camera->target.Get() : nullptr);
    for (Renderer* renderer : drawn) {
        list.SetAdditive(renderer->additive);
        renderer->RunGuarded("Draw", [&] {
            renderer->masking == Renderer::Masking::None ? renderer->Draw(list) : DrawMasked(list, *renderer);
        });
        ++gpu->stats.renderers;
    }
    gpu->batch.Flush();
}

/// The main camera's view, behind a held renderer from its picture.
void DrawScreen(unsigned framebuffer) {
    const Camera* camera = Camera::Main().Get();
    const int width = Screen::Width();
    const int height = Screen::Height();
    if (!held.IsOn() || !camera) {
        held = {};
        return DrawView(camera, framebuffer, width, height);
    }
    if (!held.picture || held.picture->Width() != width || held.picture->Height() != height) {
        held.picture = std::make_unique<Texture>(width, height);
        DrawView(camera, held.picture->GpuFramebuffer(), width, height, Part::Behind);
    }
    DrawView(camera, framebuffer, width, height, Part::InFront);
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
    held = {};
    if (gpu) grabs.Finish();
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
    // A texture that nothing showed in the frame before is not drawn into; if this frame shows it all the same, it is
    // drawn then, and the screen again, so that no frame shows what it held before.
    std::vector<Ref<Camera>> leftOut;
    const auto drawInto = [](Camera& camera) {
        const int unpainted = gpu->Unpainted();
        DrawView(&camera, camera.target->GpuFramebuffer(), camera.target->Width(), camera.target->Height());
        const bool whole = gpu->Unpainted() == unpainted;
        camera.target->Drawn(whole);
        // A texture that lacks tiles still being painted is drawn once more if its camera is switched off now.
        whole ? camera.MarkDrawn() : camera.MarkLeftOut();
    };
    for (const Ref<Camera>& camera : Camera::AllEnabled()) {
        if (!camera->target) continue;
        camera->target->NeedsDrawing(gpu->atlas.Frame()) ? drawInto(*camera) : leftOut.push_back(camera);
    }
    for (const Ref<Camera>& camera : Camera::TakeUndrawn()) {
        if (!camera || !camera->target) continue;
        // Its texture keeps this drawing: what it shows is painted now, not on other threads for a later frame.
        const Quality frameQuality = gpu->UseQuality(Quality::Exact);
        DrawView(camera.Get(), camera->target->GpuFramebuffer(), camera->target->Width(), camera->target->Height());
        gpu->UseQuality(frameQuality);
        camera->target->Drawn();
    }
    DrawScreen(ScreenFramebuffer());
    std::erase_if(leftOut, [](const Ref<Camera>& camera) {
        if (!camera || !camera->target) return true;
        if (camera->target->IsShownIn(gpu->atlas.Frame())) return false;
        camera->MarkLeftOut();
        return true;
    });
    if (!leftOut.empty()) {
        for (const Ref<Camera>& camera : leftOut) drawInto(*camera);
        DrawScreen(ScreenFramebuffer());
    }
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

void Graphics::RecycleGrab(FrameGrab&& grab) { spentGrabs.Give(std::move(grab.rgba)); }

bool Graphics::IsGrabDue() { return grabs.wanted != nullptr; }

void Graphics::FinishGrabs() {
    if (gpu) grabs.Finish();
}

void Graphics::HoldBehind(Ref<Renderer> front) {
    held = {.front = std::move(front), .sceneLoads = Scenes::LoadCount()};
}

const DrawStats& Graphics::Stats() {
    static const DrawStats kNone;
    return gpu ? gpu->stats : kNone;
}

}  // namespace roam
