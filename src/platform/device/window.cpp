/*
 * Opens the SDL window with its OpenGL ES context and drives the game from it. Run() polls events,
 * which Handle() sorts into input for InputFeed and news for the engine; then it measures the
 * screen, steps the engine, passes the game's wishes to SDL and draws if the draw pacer agrees.
 * Mouse and touch share one set of small finger ids, and their positions become screen pixels with
 * y up before they are fed. Minimising stops the steps and the drawing but not the polling, since
 * the event that ends the pause arrives there.
 */
#include "platform/device/window.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/device/device.h"
#include "platform/device/frame_pacer.h"
#include "platform/device/notifications.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/graphics.h"

namespace roam {
namespace {

constexpr SDL_Point kFirstSize{1280, 720};
constexpr SDL_Point kSmallestSize{480, 320};
constexpr int kStencilBits = 8;
constexpr int kMouseFinger = 0;

[[noreturn]] void FailToOpen() {
    // Copied before SDL_Quit(), which may wipe SDL's own text. The quit has to happen here because
    // a constructor that throws never reaches ~Window().
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw std::runtime_error("Cannot open a window: " + reason);
}

/// With no display SDL falls back on a driver that shows nothing. That is of use only to someone who asked for it.
bool HasDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy")) return true;
    // FailToOpen() takes its reason from SDL_GetError(), so this failure is put where SDL puts its
    // own.
    SDL_SetError("there is no display");
    return false;
}

std::optional<Key> KeyFor(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_SPACE: return Key::Space;
        case SDLK_SCROLLLOCK: return Key::ScrollLock;
        default: return std::nullopt;
    }
}

bool IsInput(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_TEXTINPUT:
        case SDL_KEYDOWN:
        case SDL_KEYUP: return true;
        default: return false;
    }
}

/// From shares of the window, y down, to the screen's pixels, y up.
Vec2 FromShares(float x, float y) { return {x * Screen::Width(), (1 - y) * Screen::Height()}; }

/// Tells the system what the game has asked of `Device` and `Screen`.
void PassOnWishes() {
    // SDL is called on a difference alone, so an input method that is already open is not started
    // again every frame.
    if (Device::IsTextInputOn() != static_cast<bool>(SDL_IsTextInputActive())) {
        Device::IsTextInputOn() ? SDL_StartTextInput() : SDL_StopTextInput();
    }
    Screen::IsKeptAwake() ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace

Window::Window(const std::string& title) {
    Device::ShareHeaps();  // Before the renderer starts its threads.
    // Otherwise SDL would also report a touch as a mouse, and one touch would be fed twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Lets the click that focuses the window count as a click in the game too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // HasDisplay() asks for the current driver, which is known only after SDL_Init() has
    // succeeded.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !HasDisplay()) FailToOpen();

    // SDL reads these attributes when it makes the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kFirstSize.x,
                              kFirstSize.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) context = SDL_GL_CreateContext(window);
    // The context stays null when the window could not be made, so this one test covers both
    // failures.
    if (!context) FailToOpen();
    SDL_SetWindowMinimumSize(window, kSmallestSize.x, kSmallestSize.y);
    SDL_GL_SetSwapInterval(1);

    Device::UseRealMachine();
    Notifications::UseDesktop(true);
    MeasureScreen();
    // Comes last because it needs the context, which SDL_GL_CreateContext() has made current on
    // this thread.
    Graphics::Start();
}

void Window::Tell(const std::string& text) const {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowTitle(window), text.c_str(), window) != 0) {
        Log::Warn("Cannot show a message: ", SDL_GetError());
    }
}

Window::~Window() {
    // The reverse of the constructor: the graphics stop while their context still exists, and the
    // context goes before its window.
    Graphics::Stop();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void Window::Run(Engine& engine) {
    for (FramePacer pacer; !Device::IsQuitting();) {
        // One reading of the clock serves the whole turn: the frame's length, the time of its
        // input and the choice to draw.
        const auto now = FramePacer::Clock::now();
        const float length = pacer.Begin(now);
        // Events are handled before the step, so what they feed is taken up by
        // InputFeed::BeginFrame() in this same turn.
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (IsInput(event)) drawPacer.NoteInput(now);
            Handle(event, engine);
        }
        if (!paused) {
            // Measured before the step, so that the game lays itself out for the size that is
            // drawn below.
            MeasureScreen();
            engine.Step(length);
            PassOnWishes();
            // The game steps on every unpaused turn, even on one whose picture is skipped.
            if (drawPacer.ShouldDraw(now, Device::TargetFrameRate())) {
                Graphics::DrawFrame();
                SDL_GL_SwapWindow(window);
            }
        }
        std::this_thread::sleep_until(pacer.WakeAt(Device::TargetFrameRate()));
    }
}

void Window::Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT: return Device::Quit();
        case SDL_APP_LOWMEMORY: return engine.ReportLowMemory();
        case SDL_WINDOWEVENT: return HandleWindowChange(event, engine);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: return HandleMouse(event);
        case SDL_MOUSEWHEEL: return InputFeed::Wheel(event.wheel.preciseY);
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: return HandleTouch(event);
        case SDL_TEXTINPUT: return InputFeed::Text(event.text.text);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Keys without a meaning here are dropped. Keyboard repeats come as further
            // SDL_KEYDOWN events and are passed on; the input side sorts them out.
            if (const auto key = KeyFor(event.key.keysym.sym)) {
                event.type == SDL_KEYDOWN ? InputFeed::KeyDown(*key) : InputFeed::KeyUp(*key);
            }
    }
}

// Only minimising pauses, so that two windows side by side can play together.
void Window::HandleWindowChange(const SDL_Event& event, Engine& engine) {
    // Two passes over the same event: the first updates the flags, so that the draw pacer is told
    // before the second returns into the engine.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_HIDDEN: shown = false; break;
        case SDL_WINDOWEVENT_SHOWN: shown = true; break;
    }
    drawPacer.SetWatched(focused && shown);
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: return engine.SetFocused(true);
        // The release of a button or key may go to another window, which would leave it held here
        // for good. Releasing comes first, before the components hear of the change.
        case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseInput(); return engine.SetFocused(false);
        case SDL_WINDOWEVENT_MINIMIZED: ReleaseInput(); return SetPaused(true, engine);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: return SetPaused(false, engine);
    }
}

void Window::HandleMouse(const SDL_Event& event) const {
    // While a touch holds id 0 the mouse is ignored, or two devices would pull at one finger.
    if (touches.contains(kMouseFinger)) return;
    if (event.type == SDL_MOUSEMOTION) {
        // Fed with or without a button down: InputFeed takes a move of finger 0 while it is up as
        // hovering.
        InputFeed::FingerMove(kMouseFinger, ToPixels(event.motion.x, event.motion.y));
    } else if (event.button.button == SDL_BUTTON_LEFT) {
        const auto feed = event.type == SDL_MOUSEBUTTONDOWN ? InputFeed::FingerDown : InputFeed::FingerUp;
        feed(kMouseFinger, ToPixels(event.button.x, event.button.y));
    }
}

void Window::HandleTouch(const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (SDL_GetTouchDeviceType(touch.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touch pad moves the mouse.
    const Vec2 position = FromShares(touch.x, touch.y);
    if (event.type == SDL_FINGERDOWN) {
        // Takes the lowest free id, starting at 1 while the left button holds 0. With touches on 0
        // and 1 the next one gets 2; once 0 lifts, a new touch gets 0 again.
        int id = SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK ? kMouseFinger + 1 : kMouseFinger;
        while (!touches.emplace(id, touch.fingerId).second) ++id;
        return InputFeed::FingerDown(id, position);
    }
    const auto known = std::ranges::find_if(touches, [&](const auto& each) { return each.second == touch.fingerId; });
    // A finger that was down when ReleaseInput() emptied the map is unknown from then on, and is
    // ignored until it lands anew.
    if (known == touches.end()) return;
    if (event.type == SDL_FINGERMOTION) return InputFeed::FingerMove(known->first, position);
    InputFeed::FingerUp(known->first, position);
    touches.erase(known);
}

void Window::SetPaused(bool value, Engine& engine) {
    // One return to the screen can send several events, such as shown and restored; the engine
    // hears of a real change only.
    if (std::exchange(paused, value) != value) engine.SetPaused(value);
}

void Window::ReleaseInput() {
    InputFeed::ReleaseAll();
    touches.clear();
}

// The mouse comes in window points, which on a dense display are fewer than the drawable's pixels.
// With a window of 1280 by 720 and a screen of 2560 by 1440, the point (320, 180) is a quarter
// across and a quarter down, which gives the pixel (640, 1080) counted from the bottom.
Vec2 Window::ToPixels(int x, int y) const {
    SDL_Point size;
    SDL_GetWindowSize(window, &size.x, &size.y);
    return FromShares(static_cast<float>(x) / size.x, static_cast<float>(y) / size.y);
}

void Window::MeasureScreen() const {
    SDL_Point size;
    // The drawable's size, not the window's: the two differ on a dense display.
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    Screen::Resize(size.x, size.y);
}

}  // namespace roam
