#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// The lane-crossing race. What the lobby and the popups touch of it.
class CrossRoadGame : public Singleton<CrossRoadGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    bool Resumed(const MinigameExitPopup& popup) override;
    void ChatSent() override { SwitchPopupActive(); }

    enum class state { START, COUNTDOWN };

    state gameState = state::START;
    bool popupActive = true;
    std::vector<int> playerIDs;
    std::vector<int> levelGenMulti;
    std::vector<bool> coinGen;
    std::vector<float> tileAnimShift;
    Ref<Object> player;  ///< The local runner.

    void SpawnSingle() {}
    void GenerateLevel() {}
    void GenerateLevelMulti() {}
    void SwitchPopupActive() { popupActive = !popupActive; }
    void SetProgressBar() {}
    void PlayCountDownSound() {}
    void AnalyticsStart() {}
};

}  // namespace roam
