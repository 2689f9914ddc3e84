#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// Shows the messages that the backend hub has for the player, one at a time, with a close button, or a quit
/// button when the message may not be closed.
class dialogpanel : public Component {
public:
    static void Describe(Type<dialogpanel>& type);

    Ref<Object> dialog;
    Ref<Label> txtMessage;
    Ref<Label> txtHeader;
    Ref<Object> btnClose;
    Ref<Object> btnQuit;

    void Update() override;
    void OnCloseClick() { dialog->SetActive(false); }
    void OnQuitClick();
};

}  // namespace roam
