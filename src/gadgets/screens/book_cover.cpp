#include "gadgets/screens/book_cover.h"

#include "platform/physics/collider.h"
#include "player/hud_panel.h"
#include "player/player_controller.h"

namespace roam {

void BookCover::Opened() const {
    if (const Ref<HudPanel> panel = gameUI->Find<HudPanel>()) panel->Open();
}

void BookCover::HoldRoom() const {
    for (const Ref<Collider>& book : {redBookCollider, blueBookCollider}) {
        if (book) book->SetEnabled(false);
    }
    if (doors) doors->SetActive(false);
}

void BookCover::Exit(int exitIndex) const {
    if (exitIndex == 0) {
        if (const Ref<PlayerControlMain> player = PlayerControlMain::Local()) player->noControl = false;
    }
    for (const Ref<Collider>& book : {redBookCollider, blueBookCollider}) {
        if (book) book->SetEnabled(true);
    }
    if (doors) doors->SetActive(true);
    // Closed here too: an open book would hide the doors again in its next frame, and the reader could not leave.
    gameUI->SetActive(false);
}

}  // namespace roam
