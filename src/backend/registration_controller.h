#pragma once

#include "app/hud_panel.h"
#include "core/singleton.h"

namespace roam {

/// The screen on which a guest becomes an account.
class RegistrationController : public Singleton<RegistrationController> {
public:
    /// Opens as a `HudPanel` of its own, which needs a connection.
    Ref<Object> panel;

    void RegistrationPanelOpen() { HudPanel::Open(panel); }
    void RegistrationPanelClose() { HudPanel::Close(panel); }
};

}  // namespace roam
