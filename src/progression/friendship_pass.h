#pragma once

#include "core/singleton.h"

namespace roam {

/// The friendship pass's track of rewards.
class FriendshipPassManager : public Singleton<FriendshipPassManager> {
public:
    Ref<Object> progressPanel;

    void OpenProgressPanel() { progressPanel->SetActive(true); }
    void CloseProgressPanel() { progressPanel->SetActive(false); }
    /// The track has no levels yet.
    void CheckLevelUp(bool /*announce*/) {}
};

}  // namespace roam
