// What this device remembers between runs.

#include "platform/storage/preferences.h"

#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

// Indexed by the number of an `ItemType`, so the order must follow the enum. The text is part of
// saved keys: changing it loses sight of counts already stored.
constexpr std::string_view kItemTypeIDs[] = {"collectible"};

std::string CounterKey(gin::ItemType type, std::string_view name) {
    return Concat("inventory_", kItemTypeIDs[static_cast<int>(type)], "_", name);
}

bool IsSet(std::string_view key) { return Preferences::GetInt(key) != 0; }

}  // namespace

// Both overloads raise `saveNeeded`; a write that goes round them must raise it itself, or
// `SaveIfNeeded` will pass it over.
void gin::WritePreference(std::string_view key, int value) {
    Preferences::SetInt(key, value);
    saveNeeded = true;
}

void gin::WritePreference(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
    saveNeeded = true;
}

void gin::Save() {
    saveNeeded = false;
    Preferences::Flush();
}

void gin::SaveIfNeeded() {
    if (saveNeeded) Save();
}

// Writes directly because `WritePreference` has no overload for floats: 12.7 would silently become
// the int 12.
void gin::SaveMainScenePosition() {
    Preferences::SetFloat("posx", mainScenePosition.x);
    Preferences::SetFloat("posy", mainScenePosition.y);
    saveNeeded = true;
}

void gin::SaveDollScene(std::string_view doll, std::string_view scene) {
    // Read before the write replaces it. A doll never placed compares as "default".
    const std::string before = GetDollScene(doll);
    Log::Debug("DOLL SCENE CHANGE: ", doll, ": ", before, " -> ", scene);
    WritePreference(Concat("dollscene_", doll), scene);
    // Or-ed in, so that saving an unchanged scene does not wipe out an earlier move.
    dollSceneChanged |= before != scene;
}

std::string gin::GetDollScene(std::string_view doll) {
    return Preferences::GetString(Concat("dollscene_", doll), "default");
}

void gin::SetCharacterIndex(int index) { WritePreference("characterindex", index); }
int gin::GetCharacterIndex() { return Preferences::GetInt("characterindex"); }

void gin::VisitLocation(std::string_view location) {
    // The test spares a repeated visit the write and the flush that would follow.
    if (!IsLocationVisited(location)) WritePreference(Concat("locationvisited_", location), 1);
}

bool gin::IsLocationVisited(std::string_view location) {
    return !location.empty() && IsSet(Concat("locationvisited_", location));
}

void gin::ClearComingSoonPlayed(std::string_view location) {
    WritePreference(Concat("comingsoonplayed_", location), 0);
}

// Asking changes the answer, so call it once for each showing. `ClearComingSoonPlayed` makes the
// next call answer false again. An empty location never counts as played.
bool gin::IsComingSoonPlayed(std::string_view location) {
    const std::string key = Concat("comingsoonplayed_", location);
    if (!location.empty() && IsSet(key)) return true;
    WritePreference(key, 1);
    return false;
}

bool gin::IsBuildingShowed(std::string_view building) {
    return Preferences::GetString("lastbuildingshowed") == building;
}
void gin::SetLastBuildingShowed(std::string_view building) { WritePreference("lastbuildingshowed", building); }

bool gin::IsDollShowed(std::string_view doll) {
    // Whole names are compared, so "ann" is not found in "anna,ben,". A name must not contain a
    // comma.
    return Includes(Split(Preferences::GetString("dollsshowed"), ','), doll);
}

// Adds to the list, where `SetLastBuildingShowed` replaces its one name. A repeated doll gets a
// second entry, which does not change what `IsDollShowed` answers.
void gin::SetLastDollShowed(std::string_view doll) {
    WritePreference("dollsshowed", Concat(Preferences::GetString("dollsshowed"), doll, ","));
}

void gin::SaveNightState() { WritePreference("night", isNight ? 1 : 0); }
// Reads the stored value, which follows `isNight` only when `SaveNightState` is called.
bool gin::IsNight() { return IsSet("night"); }

void gin::IndicateFirstInstall() { WritePreference("firstinstall", 1); }
// The stored flag means the opposite of the question: this is true until `IndicateFirstInstall`
// has run.
bool gin::IsFirstInstall() { return !IsSet("firstinstall"); }

bool gin::IsGeneratedCode() { return IsSet("generatedcode"); }

// The key holds "disabled", so the gate is shown unless it was turned off.
bool gin::IsShowRewardedGate() { return !IsSet("rewardedgate"); }
void gin::DisableRewardedGate() { WritePreference("rewardedgate", 1); }
void gin::EnableRewardedGate() { WritePreference("rewardedgate", 0); }

void gin::AddToInventory(ItemType type, std::string_view name, int count) {
    WritePreference(CounterKey(type, name), GetCountInInventory(type, name) + count);
}

void gin::RemoveFromInventory(ItemType type, std::string_view name, int count) { AddToInventory(type, name, -count); }

int gin::GetCountInInventory(ItemType type, std::string_view name) {
    return Preferences::GetInt(CounterKey(type, name));
}

// Reads the copy that `SetTreehouseTutorialState` puts in the preferences, so it needs neither a
// store nor a player record.
TreehouseTutorialState gin::GetTreehouseTutorialState() {
    return static_cast<TreehouseTutorialState>(Preferences::GetInt("treehousetutorialstate"));
}

bool gin::IsNewVersion() {
    // Any difference counts, a step back to an older version included. Storing the version at once
    // makes the next call answer false, even in the same run.
    if (Preferences::GetString("versionstarted") == Device::AppVersion()) return false;
    WritePreference("versionstarted", Device::AppVersion());
    return true;
}

}  // namespace roam
