#pragma once

#include <map>
#include <string>

#include "core/singleton.h"
#include "platform/storage/json.h"

namespace roam {

/// The player's progress values by key, on this device only. Every change is saved at once.
class GameDataStore : public Singleton<GameDataStore> {
public:
    static constexpr char kFileName[] = "GameData.dat";

    static void Describe(Type<GameDataStore>& type);

    void SetGameData(const std::string& sParamName, const std::string& sValue);
    void SetGameData(const std::string& sParamName, int iValue);
    /// "" when absent.
    std::string GetGameDataString(const std::string& sParamName) const;
    /// -1 when absent or not a whole number.
    int GetGameDataInt(const std::string& sParamName) const;

    void LoadGameDataFromFile();
    void SaveGameDataToFile() const;
    /// Lays the object's members over what is saved.
    void MergeGameData(const Json& objGameData);
    void ResetGameData();

private:
    void TakeMembers(const Json& object);
    /// A save writes the whole map, so one that came before the load would wipe the file.
    void LoadOnce();

    friend struct KeptGameData;

    std::map<std::string, std::string> dictionary;
    bool loaded = false;
};

}  // namespace roam
