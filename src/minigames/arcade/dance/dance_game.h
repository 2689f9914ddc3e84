#pragma once

#include <vector>

#include "core/singleton.h"

namespace roam {

/// The rhythm dance game.
class DanceGame : public Singleton<DanceGame> {
public:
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
