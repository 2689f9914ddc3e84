/*
 * Turns screen positions into world points through the inverse of the main camera's view.
 */
#include "player/touch_data.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"

namespace roam {

Vec2 TouchData::WorldPoint() const { return Camera::MainView().Inverse().Point(touchPosition); }

Vec2 PointerWorldPoint() { return Camera::MainView().Inverse().Point(Input::PointerPosition()); }

}  // namespace roam
