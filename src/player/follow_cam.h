#pragma once

#include "core/scene_camera.h"
#include "core/singleton.h"

namespace roam {

class Camera;

/// Places the scene's camera: scrolled with momentum in dollhouse scenes, gliding to a target in the town, following
/// the avatar elsewhere, and always within the scene's rectangle. Zooming is the HUD's.
class FollowCam : public Singleton<FollowCam>, public SceneCamera {
public:
    static void Describe(Type<FollowCam>& type);

    Ref<Object> introTarget;  ///< Where it stands while the intro plays.
    float playerScale = 1;    ///< The size and pace of whoever walks here.
    bool slider = false;      ///< The zoom slider is held.
    bool xScrolled = false;   ///< A scroll is live.
    bool bDisableScroll = false;

    /// Glides to a target that a close view frames by a point that far above its foot: a decoration slot by its
    /// middle. The glide ends, and `targetObject` turns null, once the view is there.
    void GlideTo(Ref<Object> target, float middleAbove);
    /// These two take units a second, and replace the offset.
    void ScrollX(float speedX);
    void ScrollY(float speedY);
    /// Adds a finger's movement in the world.
    void ScrollPos(float x, float y);
    /// One frame's loss of momentum.
    void SlowScroll();
    void ResetScroll() override;
    void EnterSlider() { slider = true; }
    void ExitSlider() { slider = false; }
    void SetXOffset(float value) { xOffset = value; }
    void SetYOffset(float value) { yOffset = value; }
    /// Goes to the target at once, and unloads the room that the player has left.
    void JumpToTarget();
    /// Where the view would stand if it were sent to `wanted` in a room that runs from `left` to `right`: as near as
    /// the scene's rectangle, and the town's band, let it come.
    Vec2 BoundedView(Vec2 wanted, float left, float right) const;

    Object& CameraObject() const override { return *object; }

    void Wake() override;
    void Update() override;

private:
    /// The slanted strip that the town lies in, measured up from its diagonal.
    struct Band {
        float bottom;
        float height;
    };
    static constexpr Band kScrollBand{-23, 130};
    static constexpr Band kJumpBand{10, 70};

    void DragInEditMode();
    void MeasureView(float raisedBy);
    void MoveOutdoors();
    void GlideToTarget();
    void Follow();
    void StayInBounds();
    float LimitY(Vec2 position, Band band) const;

    Ref<Camera> camera;
    Vec2 minVec;  ///< From the camera to the corners of its view.
    Vec2 maxVec;
    Vec2 speed;                ///< Of the glide.
    Ref<Object> framedTarget;  ///< The last target of `GlideTo`, which a close view frames `framedMiddle` higher.
    float framedMiddle = 0;
    float internalTimer = 0;
    Vec2 prevPosition;  ///< The world point under the pointer in the last frame.
    bool bDrag = false;
};

}  // namespace roam
