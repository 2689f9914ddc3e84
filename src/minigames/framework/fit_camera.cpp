/*
 * Enlarges the main camera's size on screens narrower than the layout, and remembers the camera so
 * that a repeated call does not enlarge it twice.
 */
#include "minigames/framework/fit_camera.h"

#include "platform/render/camera.h"

namespace roam {
namespace {

constexpr float kLayoutAspect = 16.0f / 9;

}  // namespace

void FitMinigameCamera() {
    static Ref<Camera> fitted;
    const Ref<Camera> camera = Camera::Main();
    if (!camera || camera == fitted) return;
    fitted = camera;
    const float aspect = camera->Aspect();
    // At 4:3 the factor is (16 / 9) / (4 / 3), about 1.33, so a size of 5 becomes about 6.67.
    if (aspect > 0 && aspect < kLayoutAspect) camera->size *= kLayoutAspect / aspect;
}

}  // namespace roam
