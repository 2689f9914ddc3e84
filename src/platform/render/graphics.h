#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/ref.h"

namespace roam {

struct Bitmap;
class Renderer;

/// The pixels of one drawn frame, as OpenGL reads them: RGBA bytes, the bottom row first.
struct FrameGrab {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// What the latest drawn frame cost.
struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
    int renderers = 0;   ///< Those that some camera saw.
    int rasterised = 0;  ///< Pictures, or tiles of large ones, that were painted into the atlas.
};

/// Draws frames. Everything else in this folder works without it, so the game runs with no graphics context at all.
class Graphics {
public:
    /// How a frame treats a sprite that it holds only at another density, as while the camera zooms.
    enum class Quality {
        Smooth,  ///< Spreads the repainting over several frames.
        Exact,   ///< Repaints it now; for screenshots.
    };

    /// Begins to draw with the current OpenGL ES 3 context, whose surface needs eight stencil bits.
    static void Start();
    /// The same with a context of its own, which needs no display and follows the Screen's size. False, with an
    /// error logged, when the machine has none to give.
    static bool StartOffscreen();
    /// Call it while the context still exists. Harmless when not started.
    static void Stop();
    static bool IsStarted();
    /// Whether pictures that have just come into view are still being painted, and do not show yet.
    static bool IsPainting();

    /// The cameras with a target texture, then the main camera, at the Screen's size.
    /// The caller swaps the buffers. Does nothing when not started.
    static void DrawFrame(Quality quality = Quality::Smooth);
    /// Draws a frame and gives its pixels. Only when started.
    static Bitmap Capture();
    /// Draws a frame and writes it as a PNG. False when not started or when the file cannot be written.
    static bool SaveScreenshot(const std::string& file);
    static const DrawStats& Stats();

    /// While a cover rises over a scene that is being left, the main camera shows whatever sorts behind `front` as it
    /// was in the first frame after this call, one picture in place of all that the scene draws, and draws `front` and
    /// what is before it as usual. It lets go by itself when the next scene is loaded, or when `front` goes; null lets
    /// go now.
    static void HoldBehind(Ref<Renderer> front);

    /// Copies the screen of the next drawn frame without waiting for the GPU to finish it: `done` gets the pixels
    /// after the frame after is drawn, or by the end of `FinishGrabs`, on a thread of its own that copies them out.
    /// One asked for while another is due replaces it.
    static void GrabNextFrame(std::function<void(FrameGrab&&)> done);
    /// Whether a grab waits for a frame to be drawn: a program that draws only now and then draws one for it, and
    /// starts drawing for it if need be.
    static bool IsGrabDue();
    /// Hands over a grab that is under way at once, waiting for the GPU and the copy if need be.
    static void FinishGrabs();
    /// Gives the pixels of a grab back once they have been read, from any thread, for a later grab to fill: a grab
    /// then costs the frame a copy and no allocation.
    static void RecycleGrab(FrameGrab&& grab);
};

}  // namespace roam
