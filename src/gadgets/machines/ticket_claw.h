#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class Animator;
class Collider;

/// A claw machine that takes a ticket: the ticket in its slot wakes the controls, and its animation either wins the
/// prize (`ToySpawn`) or misses (`Fail`). Only one prize lies in the tray at a time; a win with a prize still there
/// keeps the ticket in.
class dollhouse_claw_machine : public Component {
public:
    static void Describe(Type<dollhouse_claw_machine>& type);

    bool ticketIn = false;
    bool toyPlaneOut = false;
    std::string refDollhouseItem;  ///< The prize's template.
    Ref<Animator> clawMachine;
    Ref<Collider> buttonDown;
    Ref<Collider> joystick;
    Ref<Collider> buttonLeft;
    Ref<Object> toyPlane;  ///< The last prize.
    Ref<Collider> ticketslot;
    Ref<Object> spawnPosition;

    // Animation events
    void ToySpawn();
    void Fail();
    /// Lets go of the ticket that the player holds into the slot.
    void ticket();
    void ResetTrigger();

    void Update() override;

private:
    void ShowTicketState();
    void PressControls();
};

}  // namespace roam
