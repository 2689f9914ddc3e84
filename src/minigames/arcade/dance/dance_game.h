#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"

namespace roam {

/// The rhythm dance game.
class DanceGame : public Singleton<DanceGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    void StartArrived(const std::vector<int>& data) override { generatedTrack = data; }
    void Restart(const MinigameExitPopup& popup) override;

    enum class state { IDLE, START };

    std::vector<Ref<Object>> dancingCharacters;
    int playerCount = 1;
    state currentState = state::IDLE;
    bool popupActive = true;
    std::vector<int> generatedTrack;

    /// Builds `generatedTrack` from the music.
    void GenerateTrack() {}
};

}  // namespace roam
