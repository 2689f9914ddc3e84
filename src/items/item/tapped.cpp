// What a finished tap does: it works a toy, and a second one on a doll opens the wardrobe.

#include "core/hud_state.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/item/frame_steps.h"
#include "platform/animation/animator.h"
#include "platform/rooms/network_view.h"

namespace roam {
namespace {

constexpr float kDoubleTapSeconds = 0.75f;

void ToggleTapFlag(const DollhouseItem& item) {
    const Ref<Animator> own = item.object->Find<Animator>();
    // The item's own animator wins over the linked one.
    const Ref<Animator> animator = own ? own : item.linkedAnimator;
    // A running pet keeps its flag, so a tap does not interrupt the run.
    if (item.tapAnim.empty() || !animator || (item.isPet && animator->GetBool("running"))) return;
    animator->SetBool(item.tapAnim, !animator->GetBool(item.tapAnim));
}

void ToggleWardrobe(const DollhouseItem& doll, HudState& hud) {
    if (hud.IsInventoryShown() && hud.targetDoll) {
        hud.CloseWardrobe();
    } else {
        hud.OpenWardrobeFor(doll.object);
    }
}

void TapDoll(DollhouseItem& doll) {
    HudState* const hud = HudState::Current();
    if (doll.BelongsToOtherPlayer()) {
        if (hud) hud->SetDollButtonInMulti(false);
        return;
    }
    if (doll.isBaby) return;
    // A doll in the menu never opens the wardrobe, and a first tap made earlier is forgotten.
    if (doll.object->FindInParents<dollmenu>()) {
        doll.preDoubleClick = false;
        return;
    }
    if (hud) hud->SetDollButtonInMulti(true);
    // The first tap turns the flag on and starts the timer of 0.75 seconds. A second tap that
    // still finds it on turns it off and toggles the wardrobe, so a third counts as a first again.
    doll.preDoubleClick = !doll.preDoubleClick;
    if (doll.preDoubleClick) {
        doll.doubleClickTimer = kDoubleTapSeconds;
    } else if (hud) {
        ToggleWardrobe(doll, *hud);
    }
}

}  // namespace

void DollhouseItem::Tapped(bool isMulti) {
    const Ref<NetworkView> view = object->Find<NetworkView>();
    // The sender is not among the others and does its own part below. Taps on dolls are not passed
    // on.
    if (isMulti && view && !isDoll) view->Call(To::Others, "TappedRPC", view->Id());
    isTapped = true;
    if (scriptToActivate) scriptToActivate->SetActive(true);
    ToggleTapFlag(*this);
    PlayAt(*this, tapSound);
    if (isDoll) TapDoll(*this);
}

}  // namespace roam
