#pragma once

namespace roam {

/// The surface the game is drawn on, in pixels. It can change between any two frames.
class Screen {
public:
    static int Width();
    static int Height();
    /// Width over height.
    static float Aspect();

    /// Keeps the display from dimming and locking while the game runs.
    static void KeepAwake(bool awake);
    static bool IsKeptAwake();

    /// Called by the engine and the window.
    static void Resize(int width, int height);
};

}  // namespace roam
