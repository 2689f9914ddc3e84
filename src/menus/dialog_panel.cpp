/*
 * Polls the backend hub on each update and switches between two objects, the message dialog and
 * the wait panel. A pending operation raises the wait panel, a system message replaces it with the
 * dialog, and the wait panel goes down once no operation is running. The close button only hides
 * both, so a later update can raise either again.
 */
#include "menus/dialog_panel.h"

#include "backend/backend_hub.h"
#include "platform/log.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"

namespace roam {
namespace {

// Ten steps of 36 degrees make a full turn, so the hourglass goes round once a second.
constexpr float kSpinTick = 0.1f, kSpinTurn = -36;

}  // namespace

ROAM_COMPONENT(dialogpanel);

void dialogpanel::Describe(Type<dialogpanel>& type) {
    type.Field("dialog", &dialogpanel::dialog).Required();
    type.Field("txtMessage", &dialogpanel::txtMessage).Required();
    type.Field("txtHeader", &dialogpanel::txtHeader).Required();
    type.Field("btnClose", &dialogpanel::btnClose).Required();
    type.Field("btnQuit", &dialogpanel::btnQuit).Required();
    type.Field("dialog_wait", &dialogpanel::dialog_wait).Required();
    type.Field("imgHourglass", &dialogpanel::imgHourglass).Required();
    type.Method("OnCloseClick", &dialogpanel::OnCloseClick);
    type.Method("OnQuitClick", &dialogpanel::OnQuitClick);
}

void dialogpanel::Update() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    if (hub->HasPendingOperation()) {
        dialog->SetActive(false);
        dialog_wait->SetActive(true);
    }
    std::string header, message;
    bool closeable = true;
    if (hub->HasSystemMessage(header, message, closeable)) {  // Second, so that a message wins.
        txtHeader->SetText(header);
        txtMessage->SetText(message);
        btnClose->SetActive(closeable);
        btnQuit->SetActive(!closeable);
        dialog_wait->SetActive(false);
        dialog->SetActive(true);
    }
    if (!dialog_wait->IsActive()) return;
    // An operation that was answered without a message ends the wait too, so that it never lasts for good.
    if (!hub->IsOperationRunning()) return dialog_wait->SetActive(false);
    // Spends the elapsed time in whole ticks and keeps the remainder: a frame of 0.25 s turns the
    // hourglass twice, by -72 in all, and leaves about 0.05 s for the next frame.
    for (fSpinTimer += Time::UnscaledDelta(); fSpinTimer >= kSpinTick; fSpinTimer -= kSpinTick) {
        imgHourglass->SetLocalAngle(imgHourglass->LocalAngle() + kSpinTurn);
    }
}

void dialogpanel::OnCloseClick() {
    dialog->SetActive(false);
    dialog_wait->SetActive(false);
}

void dialogpanel::OnQuitClick() {
    Log::Info("dialogpanel Quit");
    if (BackendHub::Instance()) BackendHub::Instance()->QuitApplication();
}

}  // namespace roam
