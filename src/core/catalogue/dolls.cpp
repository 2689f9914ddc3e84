// Which dolls the bar offers, and which of them are unlocked.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/player_data.h"
#include "core/scene_loader.h"
#include "platform/lists.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"

namespace roam {
namespace {

void AddOnce(std::vector<std::string>& list, const std::string& doll) {
    if (!Includes(list, doll)) list.push_back(doll);
}

}  // namespace

// The order of the loops is the order on the bar, because AddOnce leaves a doll at the place where
// it was first met.
std::vector<std::string> LocalItemData::GetDolls(std::string_view location, const std::vector<std::string>& onTheBar,
                                                 const std::vector<std::string>& visitors) {
    std::vector<std::string> list;
    for (const std::string& doll : onTheBar) AddOnce(list, doll);
    for (const std::string& doll : DollsOnOffer(location)) AddOnce(list, doll);
    for (const std::string& doll : visitors) AddOnce(list, doll);
    if (Preferences::GetInt("login_reward") == 1) AddOnce(list, "kidsis_email");
    return list;
}

// Each call of add walks the whole doll table, so the passes set the order and the table decides
// only within a pass. A doll that fits several passes stays where the first one put it.
std::vector<std::string> LocalItemData::DollsOnOffer(std::string_view location) {
    std::vector<std::string> list;
    const auto add = [&](const auto& wanted) {
        for (const auto& [id, doll] : dolltiers) {
            if (wanted(doll)) AddOnce(list, id);
        }
    };
    using Doll = const DollTierDescriptor&;
    add([](Doll doll) { return doll.locationID == "any"; });
    // One pass for each day puts these dolls in calendar order: after three gifts come those of
    // day_1, day_2 and day_3. With no gifts the loop does not run.
    for (int day = 1; day <= GetDailyGiftReceivedCount(); ++day) {
        add([place = Concat("day_", day)](Doll doll) { return doll.locationID == place; });
    }
    add([](Doll doll) { return PlayerData::Owns(doll.ID); });
    // The present location is left out here so that its own dolls come last, unless an earlier
    // pass has already listed them.
    add([&](Doll doll) { return doll.locationID != location && gin::IsLocationVisited(doll.locationID); });
    add([&](Doll doll) { return doll.locationID == location; });
    return list;
}

// An unknown doll, or one whose locationID has no row in the town table, counts as unlocked.
bool LocalItemData::IsDollUnlocked(std::string_view id) {
    const DollTierDescriptor* doll = GetDollTierDescriptor(id);
    const TownDescriptor* location = doll ? GetTownItemDescriptor(doll->locationID) : nullptr;
    if (!location) return true;
    const int xp = location->sceneID.empty() ? 0 : PlayerData::GameData(location->sceneID + "_xp");
    // Counts the thresholds at or below xp, which needs the table in ascending order. With 4
    // points these are 1, 2 and 4, so dolls up to level 3 are unlocked; 26 or more gives 8, the
    // highest step that experience can reach.
    const auto reachedStep = std::upper_bound(dollXPTable.begin(), dollXPTable.end(), xp) - dollXPTable.begin();
    return reachedStep >= doll->level;
}

}  // namespace roam
