/*
 * Registers the settings that drawable components share, and tells whether one is in view by
 * asking the enabled cameras until one sees it.
 */
#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/scene/type.h"

namespace roam {

void Renderer::Describe(Type<Renderer>& type) {
    type.Order(kPlatformOrder);
    type.Field("sortingLayer", &Renderer::sortingLayer);
    type.Field("order", &Renderer::order);
    type.Field("color", &Renderer::color);
    // Reads and writes the alpha inside `color`, so setting it keeps the hue, while setting
    // "color" replaces it.
    type.Property(
        "alpha", +[](Renderer& self) { return self.color.a; },
        +[](Renderer& self, float alpha) { self.color.a = alpha; });
    type.Field("additive", &Renderer::additive);
    type.Field("masking", &Renderer::masking);
}

bool Renderer::IsVisible() const {
    const auto seesThis = [this](const Ref<Camera>& camera) { return camera->Sees(*this); };
    return IsActiveAndEnabled() && std::ranges::any_of(Camera::AllEnabled(), seesThis);
}

}  // namespace roam
