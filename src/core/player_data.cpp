/*
 * Answers questions about the player from the record, the look, the inventory and the game data,
 * whichever is present. Each source is looked up anew on every call, so answers change as soon as
 * a source registers or goes away.
 */
#include "core/player_data.h"

#include <algorithm>

#include "core/config/configuration.h"
#include "core/game_data_store.h"
#include "core/inventory_store.h"
#include "core/users_look.h"
#include "platform/log.h"

namespace roam {
namespace {

constexpr int kLevelsOfATier = 4;
constexpr int kTopTier = 7;

}  // namespace

const BackendConfiguration& PlayerData::Balance() {
    // Static, because the function returns a reference that must outlive the call.
    static const BackendConfiguration defaults;
    const PlayerRecord* const record = PlayerRecord::Current();
    return record ? record->Balance() : defaults;
}

DateTime PlayerData::UtcNow() {
    const PlayerRecord* const record = PlayerRecord::Current();
    return record ? record->UtcNow() : Clock::UtcNow();
}

int PlayerData::Level() {
    const PlayerRecord* const record = PlayerRecord::Current();
    return record ? record->Level() : 1;
}

int PlayerData::TierOfLevel(int level) {
    // Rounds up, so levels 1 to 4 are tier 1 and level 5 gives (5 + 3) / 4 = 2. Level 25 reaches
    // tier 7, where higher levels stay; level 0 is raised to tier 1.
    return std::clamp((level + kLevelsOfATier - 1) / kLevelsOfATier, 1, kTopTier);
}

ItemDescriptor::Gender PlayerData::Gender() {
    const UsersLook* const look = UsersLook::Current();
    return look && look->IsGirl() ? ItemDescriptor::Gender::GIRL : ItemDescriptor::Gender::BOY;
}

bool PlayerData::Owns(const std::string& itemID) {
    const auto inventory = InventoryStore::Instance();
    return inventory && inventory->HaveItem(itemID);
}

// Has no fallback: the inventory store must be up before this is called.
void PlayerData::Give(const ItemDescriptor& item) {
    InventoryStore::Instance()->AddItemToInventory(item.itemID, 1, "", true);
}

// Only asks and uses up no drop. Without a record the answer is no.
bool PlayerData::HasItemDropLeft() {
    const PlayerRecord* const record = PlayerRecord::Current();
    if (record && record->DailyItemDropsLeft() > 0) return true;
    Log::Debug("No item drops are left for today.");
    return false;
}

int PlayerData::GameData(const std::string& key) {
    const auto store = GameDataStore::Instance();
    return store ? store->GetGameDataInt(key) : -1;
}

}  // namespace roam
