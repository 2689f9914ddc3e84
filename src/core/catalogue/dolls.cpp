// Which dolls the bar offers, and which of them are unlocked.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/player_data.h"
#include "core/scene_loader.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "menus/doll_menu.h"
#include "platform/lists.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

void AddOnce(std::vector<std::string>& list, const std::string& doll) {
    if (!Includes(list, doll)) list.push_back(doll);
}

/// Dolls on the bar keep their places while the player stays in a scene.
std::vector<std::string> DollsOnTheBar() {
    std::vector<std::string> list;
    const auto bar = dollmenu::Instance();
    const auto loading = SceneLoader::Current();
    if (!bar || (loading && loading->isLoading)) return list;
    for (const auto& doll : bar->dolls) {
        if (doll) AddOnce(list, item_state::CurrentDollId(*doll));
    }
    return list;
}

}  // namespace

std::vector<std::string> LocalItemData::GetDolls(std::string_view location) {
    std::vector<std::string> list = DollsOnTheBar();
    for (const std::string& doll : DollsOnOffer(location)) AddOnce(list, doll);

    const auto room = NetworkRoomManager::Instance();
    if (const auto connection = NetSystem::Instance(); connection && room && !room->bSinglePlayer) {
        for (const std::string& doll : connection->otherPlayerDolls) AddOnce(list, doll);
    }
    if (Preferences::GetInt("login_reward") == 1) AddOnce(list, "kidsis_email");
    return list;
}

std::vector<std::string> LocalItemData::DollsOnOffer(std::string_view location) {
    std::vector<std::string> list;
    const auto add = [&](const auto& wanted) {
        for (const auto& [id, doll] : dolltiers) {
            if (wanted(doll)) AddOnce(list, id);
        }
    };
    using Doll = const DollTierDescriptor&;
    add([](Doll doll) { return doll.locationID == "any"; });
    for (int day = 1; day <= GetDailyGiftReceivedCount(); ++day) {
        add([place = Concat("day_", day)](Doll doll) { return doll.locationID == place; });
    }
    add([](Doll doll) { return PlayerData::Owns(doll.ID); });
    add([&](Doll doll) { return doll.locationID != location && gin::IsLocationVisited(doll.locationID); });
    add([&](Doll doll) { return doll.locationID == location; });
    return list;
}

bool LocalItemData::IsDollUnlocked(std::string_view id) {
    const DollTierDescriptor* doll = GetDollTierDescriptor(id);
    const TownDescriptor* location = doll ? GetTownItemDescriptor(doll->locationID) : nullptr;
    if (!location) return true;
    const int xp = location->sceneID.empty() ? 0 : PlayerData::GameData(location->sceneID + "_xp");
    const auto reachedStep = std::upper_bound(dollXPTable.begin(), dollXPTable.end(), xp) - dollXPTable.begin();
    return reachedStep >= doll->level;
}

}  // namespace roam
