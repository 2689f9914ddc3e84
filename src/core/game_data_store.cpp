/*
 * Keeps the player's progress values as text in one map and writes the whole map to its file after
 * each change. The setters and the merge make sure that the file has been read before they write.
 * The getters look only at the map and load nothing, so before the first load they answer as if a
 * value were absent. A copy of the map can also be taken and put back, so that memory and file
 * stay in step when a larger save fails.
 */
#include "core/game_data_store.h"

#include "core/save_file.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"

namespace roam {

ROAM_COMPONENT(GameDataStore);

/// The values go back with their file when an action that changed them cannot be saved whole.
struct KeptGameData {
    static Files::Beside::Restore Remember() {
        const Ref<GameDataStore> store = GameDataStore::Instance();
        if (!store) return {};
        // The map is captured by value, and the store is looked up again on restoring because the
        // one seen now may be gone by then.
        return [kept = store->dictionary] {
            if (const Ref<GameDataStore> now = GameDataStore::Instance()) now->dictionary = kept;
        };
    }
};
namespace {
const Files::Beside keptGameData(&KeptGameData::Remember);
}  // namespace

void GameDataStore::Describe(Type<GameDataStore>& type) {
    type.Field("dictionary", &GameDataStore::dictionary).InspectOnly();
}

void GameDataStore::SetGameData(const std::string& sParamName, const std::string& sValue) {
    LoadOnce();
    dictionary[sParamName] = sValue;
    SaveGameDataToFile();
}

void GameDataStore::SetGameData(const std::string& sParamName, int iValue) {
    LoadOnce();
    const auto [entry, added] = dictionary.try_emplace(sParamName);
    // A text that already reads as the number is left as it is, so "07" stays when 7 is set. A new
    // entry must be written regardless: its empty text counts as 0 here, and setting 0 would
    // otherwise leave "", which GetGameDataInt reports as -1.
    if (added || ParseInt(entry->second).value_or(0) != iValue) entry->second = std::to_string(iValue);
    SaveGameDataToFile();
}

std::string GameDataStore::GetGameDataString(const std::string& sParamName) const {
    const auto entry = dictionary.find(sParamName);
    return entry == dictionary.end() ? "" : entry->second;
}

int GameDataStore::GetGameDataInt(const std::string& sParamName) const {
    return ParseInt(GetGameDataString(sParamName)).value_or(-1);
}

void GameDataStore::LoadGameDataFromFile() {
    dictionary.clear();
    // Raised even when there is no file to read; otherwise the next setter would load again and
    // clear the values set since.
    loaded = true;
    if (const std::optional<Json> saved = SaveFile::Read(kFileName)) TakeMembers(*saved);
}

void GameDataStore::SaveGameDataToFile() const {
    Json saved = Json::Object();
    for (const auto& [key, value] : dictionary) saved.Set(key, value);
    SaveFile::Write(kFileName, saved);
}

void GameDataStore::MergeGameData(const Json& objGameData) {
    // The file is read again as the base, and the given members then replace saved ones with the
    // same key.
    LoadGameDataFromFile();
    TakeMembers(objGameData);
    SaveGameDataToFile();
}

void GameDataStore::ResetGameData() {
    dictionary.clear();
    loaded = true;
    SaveGameDataToFile();
}

void GameDataStore::TakeMembers(const Json& object) {
    for (const auto& [key, value] : object.Members()) dictionary[key] = value.AsText();
}

void GameDataStore::LoadOnce() {
    if (!loaded) LoadGameDataFromFile();
}

}  // namespace roam
