/*
 * Runs one game for each ticket. Every frame it copies the ticket's state to the animator and the
 * colliders, turns presses into animator triggers, and checks whether the last prize has left the
 * tray. The animation answers through `ToySpawn` or `Fail`, which spend the ticket. `ticketIn` and
 * `toyPlaneOut` carry the state between frames and events.
 */
#include "gadgets/machines/ticket_claw.h"

#include "core/game_state.h"
#include "items/dispenser.h"
#include "items/item/item_state.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"
#include "player/touch_data.h"

namespace roam {

ROAM_COMPONENT(dollhouse_claw_machine);

void dollhouse_claw_machine::Describe(Type<dollhouse_claw_machine>& type) {
    type.Field("ticketIn", &dollhouse_claw_machine::ticketIn).InspectOnly();
    type.Field("toyPlaneOut", &dollhouse_claw_machine::toyPlaneOut).InspectOnly();
    type.Field("refDollhouseItem", &dollhouse_claw_machine::refDollhouseItem).Required();
    type.Field("clawMachine", &dollhouse_claw_machine::clawMachine).Required();
    type.Field("buttonDown", &dollhouse_claw_machine::buttonDown).Required();
    type.Field("joystick", &dollhouse_claw_machine::joystick).Required();
    type.Field("buttonLeft", &dollhouse_claw_machine::buttonLeft).Required();
    type.Field("toyPlane", &dollhouse_claw_machine::toyPlane).InspectOnly();
    type.Field("ticketslot", &dollhouse_claw_machine::ticketslot).Required();
    type.Field("spawnPosition", &dollhouse_claw_machine::spawnPosition).Required();
    type.Method("ToySpawn", &dollhouse_claw_machine::ToySpawn);
    type.Method("Fail", &dollhouse_claw_machine::Fail);
    type.Method("ticket", &dollhouse_claw_machine::ticket);
    type.Method("ResetTrigger", &dollhouse_claw_machine::ResetTrigger);
}

void dollhouse_claw_machine::Update() {
    ShowTicketState();
    if (Input::PointerPressed() && !gin::IsPointerOverUI()) PressControls();
    // A prize counts as taken once it is gone or no longer exactly at the spawn position, where
    // `ToySpawn` put it. If the first prize's template fails to load, `toyPlane` is null and the
    // tray is freed here too.
    if (toyPlaneOut && (!toyPlane || toyPlane->Position() != spawnPosition->Position())) {
        toyPlaneOut = false;
        clawMachine->SetBool("return", false);
    }
}

void dollhouse_claw_machine::ShowTicketState() {
    // The animator's bool can only switch the flag on; `ToySpawn` and `Fail` switch it off.
    if (clawMachine->GetBool("object0")) ticketIn = true;
    clawMachine->SetBool("ticketIn", ticketIn);
    for (const Ref<Collider>& control : {buttonDown, buttonLeft, joystick}) control->SetEnabled(ticketIn);
    ticketslot->SetEnabled(!ticketIn);
}

void dollhouse_claw_machine::PressControls() {
    // A control whose collider is off, with no ticket in, is not hit at all.
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        // These tests are separate, so where controls overlap one press sets the trigger of each
        // control it hits.
        if (hit == buttonDown) clawMachine->SetTrigger("down");
        if (hit == buttonLeft) clawMachine->SetTrigger("reset");
        if (hit == joystick) clawMachine->SetTrigger("joystick");
    }
}

void dollhouse_claw_machine::ToySpawn() {
    if (!toyPlaneOut) {
        if (const Asset<Template> prize = Load<Template>(refDollhouseItem)) {
            toyPlane = Instantiate(prize, {.position = spawnPosition->Position()});
            KeepMadeItem(*toyPlane);
            item_state::SetHomeHere(*toyPlane);
        }
        // The ticket is spent only in this branch, when the tray was free, and even if no template
        // was loaded.
        ticketIn = false;
        toyPlaneOut = true;
        clawMachine->SetBool("ticketIn", false);
    }
    // Set on each win, with or without a new prize; it goes back to false when the prize is taken
    // or on `Fail`.
    clawMachine->SetBool("return", true);
}

void dollhouse_claw_machine::Fail() {
    ticketIn = false;
    clawMachine->SetBool("ticketIn", false);
    clawMachine->SetBool("return", false);
}

void dollhouse_claw_machine::ticket() {
    if (const Ref<PlayerControlMain> player = PlayerControlMain::Local()) player->draggedItem = nullptr;
}

void dollhouse_claw_machine::ResetTrigger() {
    // These are the three triggers that `PressControls` sets; clearing them keeps an unused press
    // from carrying over.
    for (const char* trigger : {"joystick", "reset", "down"}) clawMachine->ResetTrigger(trigger);
}

}  // namespace roam
