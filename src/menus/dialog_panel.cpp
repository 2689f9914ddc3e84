#include "menus/dialog_panel.h"

#include "backend/backend_hub.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(dialogpanel);

void dialogpanel::Describe(Type<dialogpanel>& type) {
    type.Field("dialog", &dialogpanel::dialog).Required();
    type.Field("txtMessage", &dialogpanel::txtMessage).Required();
    type.Field("txtHeader", &dialogpanel::txtHeader).Required();
    type.Field("btnClose", &dialogpanel::btnClose).Required();
    type.Field("btnQuit", &dialogpanel::btnQuit).Required();
    type.Method("OnCloseClick", &dialogpanel::OnCloseClick);
    type.Method("OnQuitClick", &dialogpanel::OnQuitClick);
}

void dialogpanel::Update() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    std::string header, message;
    bool closeable = true;
    if (!hub || !hub->HasSystemMessage(header, message, closeable)) return;
    txtHeader->SetText(header);
    txtMessage->SetText(message);
    btnClose->SetActive(closeable);
    btnQuit->SetActive(!closeable);
    dialog->SetActive(true);
}

void dialogpanel::OnQuitClick() {
    Log::Info("dialogpanel Quit");
    if (BackendHub::Instance()) BackendHub::Instance()->QuitApplication();
}

}  // namespace roam
