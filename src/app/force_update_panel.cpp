/*
 * Asks the backend every frame whether an update is forced, and once the scene has faded in, fills
 * in the dialog and opens it. Nothing here closes it again: its buttons either hand the store
 * page's address to the device or quit through the backend.
 */
#include "app/force_update_panel.h"

#include <utility>

#include "backend/backend_hub.h"
#include "core/build_settings.h"
#include "core/scene_loader.h"
#include "platform/device/device.h"
#include "platform/device/terms.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {

ROAM_COMPONENT(forceupdatepanel);

void forceupdatepanel::Describe(Type<forceupdatepanel>& type) {
    type.Field("pnlDialog", &forceupdatepanel::pnlDialog).Required();
    type.Field("txtHeader", &forceupdatepanel::txtHeader).Required();
    type.Field("txtMessage", &forceupdatepanel::txtMessage).Required();
    type.Field("btnUpdate", &forceupdatepanel::btnUpdate).Required();
    type.Field("btnQuit", &forceupdatepanel::btnQuit).Required();
    type.Method("OnUpdatePressed", &forceupdatepanel::OnUpdatePressed);
    type.Method("OnQuitPressed", &forceupdatepanel::OnQuitPressed);
}

void forceupdatepanel::Update() {
    const auto hub = BackendHub::Instance();
    const auto loading = SceneLoader::Current();
    // The open dialog is its own flag. The texts are therefore set once, and the note that
    // `OnUpdatePressed` may add is not overwritten on the next frame.
    if (pnlDialog->IsActive() || !hub || !hub->NeedForceUpdateDialog()) return;
    if (!loading || !loading->IsFadeinCompleted()) return;

    object->FindInParents<Canvas>()->catchesTouches = true;
    const std::string version = Device::AppVersion();
    // A finished test period takes precedence and names no required version, since its message
    // does not ask for an update.
    if (hub->bTestPeriodFinished) {
        txtHeader->SetText("Test period finished!");
        txtMessage->SetText(Concat("Test period for version ", version, " is finished!"));
    } else {
        txtHeader->SetText(Terms::Get("GUI_UPDATETITLE"));
        txtMessage->SetText(Concat(Terms::Get("ERROR_PLEASEUPDATE"), "\n\n", Terms::Get("ERROR_YOURVERSION"), " ",
                                   version, "\n", Terms::Get("ERROR_REQUIREDVERSION"), " ", hub->sRequiredVersion));
    }
    const bool canUpdate = Device::IsOpenableAddress(globalconfig::storePageAddress);
    btnUpdate->SetActive(canUpdate);
    // Only x is set to 0; y is kept, so the button stays on its row.
    if (!canUpdate) btnQuit->SetAnchoredPosition({0, btnQuit->object->LocalPosition().y});
    pnlDialog->SetActive(true);
}

void forceupdatepanel::OnUpdatePressed() {
    const std::string address = globalconfig::storePageAddress;
    // The answer comes through a callback, so the lambda carries its own copy of the address and
    // checks its reference to the panel before using it.
    Device::OpenAddress(address, [self = Ref<forceupdatepanel>(this), address](bool opened) {
        // The order matters: the flag is set only after a failure with the panel still there, so a
        // page that opens does not use up the one notice. A second failure adds no second note.
        if (opened || !self || std::exchange(self->bToldUnopened, true)) return;
        self->txtMessage->SetText(Concat(self->txtMessage->Text(), "\n\n", Terms::Get("GUI_UNOPENED"), "\n", address));
    });
}

void forceupdatepanel::OnQuitPressed() {
    Log::Info("Force update QUIT");
    BackendHub::Instance()->QuitApplication();
}

}  // namespace roam
