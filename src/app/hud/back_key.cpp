/*
 * Decides what a press of the back key closes, trying the doll menu, the store, the dialogs, the
 * panels and the HUD's popups in that order before it leaves the scene. `CloseDialogs`,
 * `CloseTopmostPanel` and `ClosePopup` return whether they took the press, and `AnswerBackKey`
 * chains them so that the first to do so stops the rest. It has to run every frame, since it also
 * counts down its own delays.
 */
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "app/minigame_start_panel.h"
#include "app/scene_exit.h"
#include "app/server_message_panel.h"
#include "app/title.h"
#include "avatar/panels/store_panel.h"
#include "avatar/panels/wardrobe_panel.h"
#include "core/scene_names.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "menus/dialog_panel.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "player/hud_panel.h"
#include "progression/gifts/daily_gift.h"

namespace roam {
using namespace hud;
namespace {

constexpr float kSecondsBetweenPresses = 0.5f;

}  // namespace

/// One press closes one thing; with nothing open it leaves the scene. Only leaving waits for the delay after arriving:
/// a popup opened at once still closes on the first press.
void main_ui::AnswerBackKey() {
    backButtonCooldown = MoveTowards(backButtonCooldown, 0, Time::Delta());
    backPressCooldown = MoveTowards(backPressCooldown, 0, Time::Delta());
    if (!Input::KeyPressed(Key::Escape) || backPressCooldown > 0 || loadingscreen::IsBusy()) return;
    Log::Debug("exit");
    // Set for every press that gets this far, even one that closes nothing: a second press 0.3
    // seconds later is ignored, one after 0.6 seconds is answered.
    backPressCooldown = kSecondsBetweenPresses;

    if (const auto menu = dollmenu::Instance(); menu && menu->isOpened) {
        menu->Toggle();
        return SetFlag("hide", false);
    }
    // Remembered before the store is closed, so that the end of the chain below still knows that
    // this press was used and does not leave the scene.
    const bool shopping = IsShown(storePanel);
    if (shopping) storePanel->Find<character_uiext>()->ClickClose();
    if (CloseDialogs() || CloseTopmostPanel() || ClosePopup() || shopping || !loadingscreen::Instance()) return;
    // Under whatever else hides the HUD (gifts, a reveal, a tutorial) the child is meant to finish it first.
    if (Flag("hide") || backButtonCooldown > 0) return;
    backButtonCooldown = kSecondsBetweenPresses;

    if (const auto room = NetworkRoomManager::Instance(); room && room->isMainScene) {
        SaveBeforeLeaving(kTitleScene);
        loadingscreen::Instance()->Load(kTitleScene);
    } else if (isDollHouse) {
        // With false the other player of a shared room is still asked, and the tutorial can still
        // refuse the exit.
        onExitPressed(false);
    } else if (const auto title = titlePanel ? titlePanel->Find<title_ui>() : nullptr) {
        title->AnswerBackKey();
    }
}

bool main_ui::CloseDialogs() {
    const auto system = object->FindInChildren<dialogpanel>();
    const auto server = object->FindInChildren<servermessagepanel>();
    // Both states are read before either dialog is closed, since afterwards they could no longer
    // tell what was open. If both show, one press closes both.
    const bool systemShown = system && IsShown(system->dialog);
    const bool serverShown = server && IsShown(server->pnlDialog);
    if (systemShown) system->OnCloseClick();
    if (serverShown) server->OnClosePressed();
    return systemShown || serverShown;
}

bool main_ui::CloseTopmostPanel() {
    const auto calendar = dailygift::Instance();
    if (HudPanel::CloseTopmost()) return true;
    // While a calendar exists it takes the press even when it is not active: nothing closes then,
    // but true is returned, so neither a popup nor the scene beneath reacts.
    if (calendar) {
        if (calendar->bActive) calendar->Exit();
    } else if (IsInventoryShown()) {
        Wardrobe()->onClose();
    } else if (IsShown(popupWelcome)) {
        onCloseWelcom();
    } else if (const auto entry = Scenes::Find<minigamestartpanel>()) {
        entry->Close();
    } else {
        return false;
    }
    return true;
}

bool main_ui::ClosePopup() {
    // Only the first match closes. The open rows of buttons come last, so a popup shown together
    // with them goes first and they wait for the next press.
    if (IsShown(needsPopup)) {
        CloseNeedsPopup();
    } else if (IsShown(coinsearnPopup)) {
        CloseCoinsEarnPopup();
    } else if (IsShown(popupWatch)) {
        CloseWatchPopup();
    } else if (IsShown(popupWatchHearts)) {
        CloseWatchPopupHearts();
    } else if (IsShown(buildingUnlock)) {
        CloseBuildingUnlock();
    } else if (const SharedRoom* const net = SharedRoom::Current(); net && net->IsPopupOpen()) {
        OnSharedPlayClose();
    } else if (Flag("toggle") || Flag("zoom_ext")) {
        // Either flag alone leads here, and both are cleared, so one press is enough for the two
        // rows.
        SetFlag("toggle", false);  // The row of more buttons, and the zoom slider.
        SetFlag("zoom_ext", false);
    } else {
        return false;
    }
    return true;
}

}  // namespace roam
