#pragma once

#include "core/registered.h"
#include "platform/scene/ref.h"

namespace roam {

class Object;

/// What the game below the player's folder knows of the scene's camera and tells it: the rectangle that the view stays
/// in, what it follows or glides to, and how far a scroll or an open menu moves it. The camera's controller
/// (`FollowCam`, player/follow_cam.h) is the one, and registers as it wakes; `Current()` is null in a scene without
/// one.
class SceneCamera : public Registered<SceneCamera> {
public:
    Ref<Object> targetObject;
    /// The rectangle that the view stays in.
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    /// How far scrolling moves it back each frame. Unless outdoors, `yOffset` raises the view instead.
    float xOffset = 0;
    float yOffset = 0;

    /// The object of the camera, which stands where the view is and carries the overlay that dims the scene.
    virtual Object& CameraObject() const = 0;
    /// Ends a live scroll, and with it forgets the target.
    virtual void ResetScroll() = 0;

protected:
    ~SceneCamera() = default;
};

}  // namespace roam
