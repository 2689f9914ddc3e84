#pragma once

#include "platform/scene/component.h"

namespace roam {

class Collider;
class DollhouseItem;
class SoundSource;

/// The flight controls of a toy drone, switched on by its remote in a doll's hand: four arrows, held, speed it up
/// within the room's limits; let go, it glides to a stop. While it flies it is in front of everything, and the doors
/// and obstacles around stop catching touches.
class Dollhouse_drone : public Component {
public:
    /// Units a second gained each second that an arrow is held, and the share of its speed lost each second.
    static constexpr float kThrust = 20;
    static constexpr float kDrag = 2;
    /// Indoors its height stays within these.
    static constexpr float kLowest = -7;
    static constexpr float kHighest = 6.5f;

    static void Describe(Type<Dollhouse_drone>& type);

    Ref<Object> gameUI;  ///< The arrows and the exit button.
    Ref<Object> drone;
    Ref<Object> door;  ///< Closed during a flight, with its animator's bool "click".
    Ref<Object> door2;
    Ref<Object> buttonUp, buttonDown, buttonLeft, buttonRight, buttonOff;
    Ref<Object> room;  ///< Its `DollhouseRoom` gives the limits indoors, its `FollowCam` outdoors.
    std::vector<Ref<Object>> toDisable;
    bool bOutside = false;
    Ref<SoundSource> buttonSound;
    Ref<SoundSource> activateSound;

    bool UpPointerDown = false;
    bool DownPointerDown = false;
    bool LeftPointerDown = false;
    bool RightPointerDown = false;
    float velocityx = 0;
    float velocityy = 0;

    // Pointer down and up on the arrows.
    void UpClicked() { Press(UpPointerDown); }
    void DownClicked() { Press(DownPointerDown); }
    void LeftClicked() { Press(LeftPointerDown); }
    void RightClicked() { Press(RightPointerDown); }
    void UpClick() { UpPointerDown = false; }
    void DownClick() { DownPointerDown = false; }
    void LeftClick() { LeftPointerDown = false; }
    void RightClick() { RightPointerDown = false; }
    /// Ends the flight; 0 gives the player control back as well.
    void ExitPressed(int exitIndex);

    void Update() override;

    /// The drone's limits for each arrow: it accelerates up while y <= top, down while y >= bottom, and so on.
    struct Limits {
        float left, right, bottom, top;
    };
    Limits FlightLimits() const;

private:
    void Press(bool& arrow);
    void Accelerate(float dt, Vec3 position);
    void TakeOff(DollhouseItem& item);
    void KeepInView(Vec3 position, float dt);
    void SetDoorsCatching(bool catching);
    void SetObstaclesCatching(bool catching);
    void SetOnTop(bool onTop);

    bool flying = false;  ///< From the frame that it takes off to the end of the flight.
};

}  // namespace roam
