#pragma once

#include "app/hud_panel.h"
#include "core/singleton.h"

namespace roam {

/// The friendship pass's track of rewards.
class FriendshipPassManager : public Singleton<FriendshipPassManager> {
public:
    /// Opens as a `HudPanel` of its own, whose content gives its analytics events.
    Ref<Object> progressPanel;

    void OpenProgressPanel() { HudPanel::Open(progressPanel); }
    void CloseProgressPanel() { HudPanel::Close(progressPanel); }
    /// The track has no levels yet.
    void CheckLevelUp(bool /*announce*/) {}
};

}  // namespace roam
