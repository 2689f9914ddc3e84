#include "core/player_data.h"

#include "backend/backend_hub.h"
#include "backend/game_data_store.h"
#include "backend/inventory_store.h"
#include "core/users_look.h"
#include "platform/log.h"

namespace roam {

const BackendConfiguration& PlayerData::Balance() {
    static const BackendConfiguration defaults;
    const auto hub = BackendHub::Instance();
    return hub ? hub->cfg : defaults;
}

DateTime PlayerData::UtcNow() {
    const auto hub = BackendHub::Instance();
    return hub ? hub->GetValidServerDateTimeUTC() : Clock::UtcNow();
}

int PlayerData::Level() {
    const auto hub = BackendHub::Instance();
    return hub ? hub->user.level : 1;
}

ItemDescriptor::Gender PlayerData::Gender() {
    const UsersLook* const look = UsersLook::Current();
    return look && look->IsGirl() ? ItemDescriptor::Gender::GIRL : ItemDescriptor::Gender::BOY;
}

bool PlayerData::Owns(const std::string& itemID) {
    const auto inventory = InventoryStore::Instance();
    return inventory && inventory->HaveItem(itemID);
}

void PlayerData::Give(const ItemDescriptor& item) {
    InventoryStore::Instance()->AddItemToInventory(item.itemID, 1, "", true);
}

bool PlayerData::HasItemDropLeft() {
    const auto hub = BackendHub::Instance();
    if (hub && hub->user.GetDailyItemDropRemain() > 0) return true;
    Log::Debug("No item drops are left for today.");
    return false;
}

int PlayerData::GameData(const std::string& key) {
    const auto store = GameDataStore::Instance();
    return store ? store->GetGameDataInt(key) : -1;
}

}  // namespace roam
