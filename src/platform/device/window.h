#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/device/frame_pacer.h"
#include "platform/math/vector.h"

struct SDL_Window;
union SDL_Event;

namespace roam {

class Engine;

/// The game's resizable window: it draws the frames and feeds them touches, the mouse and keys.
/// Make it before the engine, whose pictures live in its graphics context.
class Window {
public:
    /// Throws `std::runtime_error` when the machine has no display or no OpenGL ES 3.
    explicit Window(const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Runs frames until the player closes the window or the game quits.
    void Run(Engine& engine);
    /// Says something in a small window of its own over this one, until it is closed: for when the game cannot start.
    void Tell(const std::string& text) const;

private:
    void Handle(const SDL_Event& event, Engine& engine);
    void HandleWindowChange(const SDL_Event& event, Engine& engine);
    void HandleMouse(const SDL_Event& event) const;
    void HandleTouch(const SDL_Event& event);
    void SetPaused(bool value, Engine& engine);
    void ReleaseInput();
    /// From the window's own points, y down, to the screen's pixels, y up.
    Vec2 ToPixels(int x, int y) const;
    void MeasureScreen() const;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool paused = false;
    bool focused = true;
    bool shown = true;
    DrawPacer drawPacer{FramePacer::Clock::now()};
    std::map<int, int64_t> touches;  ///< From a finger's small id to the system's.
};

}  // namespace roam
