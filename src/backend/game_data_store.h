#pragma once

#include "core/singleton.h"

namespace roam {

/// The player's progress values by key. Every change is saved at once.
class GameDataStore : public Singleton<GameDataStore> {
public:
    void SetGameData(const std::string& key, const std::string& value);
    void SetGameData(const std::string& key, int value);
    /// -1 when absent or not a whole number.
    int GetGameDataInt(const std::string& key) const;
};

}  // namespace roam
