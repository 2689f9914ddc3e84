/*
 * Maps between the world and pixels, and keeps the lists of cameras that drawing works from.
 * Switching a camera on or off updates both lists, and the order of switching on decides which
 * camera is the main one. Position, size and the pixels of the screen or target give one
 * transform, from which the conversions of points follow.
 */
#include "platform/render/camera.h"

#include <utility>

#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

std::vector<Ref<Camera>> enabledCameras;
std::vector<Ref<Camera>> undrawnCameras;

Vec2 ScreenPixels() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

// The height alone sets the scale; the width shows as much as fits. With a half height of 5 and
// 1600 by 1000 pixels, a unit is 100 pixels, and a center of (2, 0) gives the origin (600, 500),
// so that the center lands at (800, 500).
Affine ViewOf(Vec2 center, float halfHeight, Vec2 pixels) {
    const float scale = pixels.y / (2 * halfHeight);
    return Affine::From(pixels / 2 - center * scale, 0, {scale, scale});
}

}  // namespace

ROAM_COMPONENT(Camera);

void Camera::Describe(Type<Camera>& type) {
    type.Order(kPlatformOrder);
    type.Field("size", &Camera::size);
    type.Field("background", &Camera::background);
    type.Field("layers", &Camera::layers);
    type.Field("hiddenLayers", &Camera::hiddenLayers);
    type.Field("target", &Camera::target);
}

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : enabledCameras) {
        if (!camera->target) return camera;
    }
    return nullptr;
}

const std::vector<Ref<Camera>>& Camera::AllEnabled() { return enabledCameras; }

Affine Camera::MainView() { return Main() ? Main()->WorldToPixels() : ViewOf({}, kDefaultSize, ScreenPixels()); }

std::vector<Ref<Camera>> Camera::TakeUndrawn() { return std::exchange(undrawnCameras, {}); }

void Camera::OnEnable() {
    enabledCameras.push_back(this);
    // Switched on again, it draws as an enabled camera, so the one late drawing is no longer owed.
    std::erase(undrawnCameras, this);
    drawnSinceEnabled = false;
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
    // Without drawing, as in a game run headless, the list is only pruned of cameras gone.
    std::erase_if(undrawnCameras, [](const Ref<Camera>& camera) { return !camera; });
    if (target && !drawnSinceEnabled) undrawnCameras.push_back(this);
}

Vec2 Camera::Pixels() const { return target ? Vec2{1.0f * target->Width(), 1.0f * target->Height()} : ScreenPixels(); }

Affine Camera::WorldToPixels() const { return ViewOf(object->Position().XY(), size, Pixels()); }

Vec2 Camera::WorldToViewport(Vec2 point) const { return Scale(WorldToScreen(point), {1 / Pixels().x, 1 / Pixels().y}); }

// A hidden layer wins over a listed one. An object at exactly the camera's z is still seen.
bool Camera::Sees(const Renderer& renderer) const {
    const int layer = renderer.object->Layer();
    if ((!layers.empty() && !Includes(layers, layer)) || Includes(hiddenLayers, layer)) return false;
    if (target && !renderer.ShowsInTextures()) return false;
    return renderer.object->Position().z >= object->Position().z && renderer.Bounds().Overlaps(View());
}

}  // namespace roam
