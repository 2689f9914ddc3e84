/*
 * Keeps the surface's size and the stay-awake wish as plain globals, which the window writes and
 * reads around the engine's steps.
 */
#include "platform/device/screen.h"

#include <algorithm>

namespace roam {
namespace {

int screenWidth = 1280;
int screenHeight = 720;
bool keptAwake = false;

}  // namespace

int Screen::Width() { return screenWidth; }
int Screen::Height() { return screenHeight; }
float Screen::Aspect() { return static_cast<float>(screenWidth) / static_cast<float>(screenHeight); }

void Screen::KeepAwake(bool awake) { keptAwake = awake; }
bool Screen::IsKeptAwake() { return keptAwake; }

void Screen::Resize(int width, int height) {
    // A size of 0 becomes 1, so that Aspect() has no zero to divide by.
    screenWidth = std::max(width, 1);
    screenHeight = std::max(height, 1);
}

}  // namespace roam
