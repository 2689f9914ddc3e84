#pragma once

#include "platform/scene/component.h"

namespace roam {

class Label;
class Widget;

/// The dialog that stops an outdated or closed build. It opens by itself, and offers only to update or to quit; to
/// update only where the build names a store page, and it says so when that page cannot be opened here.
class forceupdatepanel : public Component {
public:
    Ref<Object> pnlDialog;
    Ref<Label> txtHeader;
    Ref<Label> txtMessage;
    Ref<Object> btnUpdate;
    Ref<Widget> btnQuit;  ///< Moves to the middle when it is alone.

    static void Describe(Type<forceupdatepanel>& type);
    void Update() override;

    void OnUpdatePressed();
    void OnQuitPressed();

private:
    bool bToldUnopened = false;
};

}  // namespace roam
