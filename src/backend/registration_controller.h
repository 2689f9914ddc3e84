#pragma once

#include "core/singleton.h"

namespace roam {

/// The screen on which a guest becomes an account.
class RegistrationController : public Singleton<RegistrationController> {
public:
    Ref<Object> panel;

    void RegistrationPanelOpen() { panel->SetActive(true); }
    void RegistrationPanelClose() { panel->SetActive(false); }
};

}  // namespace roam
