#pragma once

#include "core/singleton.h"

namespace roam {

/// The interface of the garbage truck mission.
class MissionMenu : public Singleton<MissionMenu> {
public:
    Ref<Object> exitPopup;

    void ShowExitPopup() { exitPopup->SetActive(true); }
};

}  // namespace roam
