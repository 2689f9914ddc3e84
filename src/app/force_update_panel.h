#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;

/// The dialog that stops an outdated or closed build. It opens by itself, and offers only to update or to quit.
class forceupdatepanel : public Component {
public:
    Ref<Object> pnlDialog;
    Ref<Label> txtHeader;
    Ref<Label> txtMessage;

    static void Describe(Type<forceupdatepanel>& type);
    void Update() override;

    void OnUpdatePressed();
    void OnQuitPressed();
};

}  // namespace roam
