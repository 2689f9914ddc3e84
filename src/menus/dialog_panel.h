#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// Shows the messages that the backend hub has for the player, one at a time, with a close button, or a quit
/// button when the message may not be closed; and an hourglass while an account operation runs, until it is answered.
class dialogpanel : public Component {
public:
    static void Describe(Type<dialogpanel>& type);

    Ref<Object> dialog;
    Ref<Label> txtMessage;
    Ref<Label> txtHeader;
    Ref<Object> btnClose;
    Ref<Object> btnQuit;
    Ref<Object> dialog_wait;
    Ref<Object> imgHourglass;
    float fSpinTimer = 0;

    void Update() override;
    void OnCloseClick();
    void OnQuitClick();
};

}  // namespace roam
