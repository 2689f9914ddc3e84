// Reward boxes and level-up rewards.

#include "core/catalogue/catalogue.h"
#include "core/config/configuration.h"
#include "core/game_state.h"
#include "core/player_data.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/storage/files.h"
#include "platform/text.h"

namespace roam {
namespace {

/// Levels past the table take its last row.
const levelup_reward* RowOfCurrentLevel() {
    // The result points into the balance tables, so it is for use at once, not for keeping. Any
    // level without a row of its own gets the last row, so null means that the table is empty.
    const auto& rows = PlayerData::Balance().levelup_rewards;
    for (const levelup_reward& row : rows) {
        if (row.iLevel == PlayerData::Level()) return &row;
    }
    return rows.empty() ? nullptr : &rows.back();
}

}  // namespace

int LocalItemData::SelectRandomItemFromRewardBox(const rewardbox& box) {
    if (box.items.empty()) return -1;
    float draw = Random::Real();
    for (int i = 0; i < Count(box.items); ++i) {
        if (box.items[i].odds >= draw) return i;
        draw -= box.items[i].odds;
    }
    // Reached when the odds add up to less than the draw, through rounding or the table itself;
    // the first entry takes that remainder.
    return 0;
}

// The tier is an upper limit, while the rarity must match exactly. The store must equal the whole
// availability apart from case, unlike the substring test of IsInPool. Empty types allow every
// type.
const ItemDescriptor* LocalItemData::GetItemFromRewardBox(std::string_view store, std::string_view types, int rarity,
                                                          int maxTier, Gender gender, const ItemList& leftOut,
                                                          bool allowOwned) const {
    return PickAny(ItemsWhere([&](const ItemDescriptor& item) {
        const auto isIt = [&](const ItemDescriptor* other) { return other->itemID == item.itemID; };
        return item.tier <= maxTier && item.rarity == rarity && item.Suits(gender) &&
               ToLower(item.availability) == ToLower(store) && (types.empty() || item.IsOfTypes(types)) &&
               (allowOwned || !PlayerData::Owns(item.itemID)) && std::none_of(leftOut.begin(), leftOut.end(), isIt);
    }));
}

// Picks one entry and stays with it: first among the items the player lacks, then among all that
// fit. Null means that the box is empty or that nothing in the catalogue fits the entry; the other
// entries are not tried.
const ItemDescriptor* LocalItemData::DrawFromBox(const rewardbox& box) const {
    const int index = SelectRandomItemFromRewardBox(box);
    if (index < 0) return nullptr;
    const rewardboxitem& entry = box.items[index];
    const auto draw = [&](bool allowOwned) {
        return GetItemFromRewardBox(entry.sStoreName, entry.sType, entry.iRarity, entry.iTier, PlayerData::Gender(), {},
                                    allowOwned);
    };
    const ItemDescriptor* unowned = draw(false);
    return unowned ? unowned : draw(true);
}

// Tier 0 stands for a level whose row has no box, and for an empty table.
int LocalItemData::GetTierForCurrentLevel() const {
    const levelup_reward* row = RowOfCurrentLevel();
    return row && row->reward_box ? row->reward_box->iTier : 0;
}

const ItemDescriptor* LocalItemData::GetRewardBox(const std::string& source, int rarity) {
    if (!PlayerData::HasItemDropLeft()) return nullptr;
    PlayerRecord* const record = PlayerRecord::Current();
    const Files::Together drop;  // The day's count of drops and the thing dropped.
    const int tier = GetTierForCurrentLevel();
    // Several boxes can share a rarity and tier. One whose draw finds nothing is passed over for
    // the next, and the first item found ends the search.
    for (const rewardbox& box : PlayerData::Balance().rewardboxes) {
        const ItemDescriptor* item = box.iRarity == rarity && box.iTier == tier ? DrawFromBox(box) : nullptr;
        if (!item) continue;
        // Counted only once there is an item, so a search that finds nothing costs the player none
        // of the day's drops.
        if (!gin::cheat_bypass_daily_limits) record->UseDailyItemDrop();
        PlayerData::Give(*item);
        record->LogItemEarned(source, *item, box.iBoxID);
        return item;
    }
    return nullptr;
}

// Gives nothing only when the reward table is empty. A row without a box, or a draw that finds no
// item, still reports its coins and is logged with an item count of 0.
std::optional<LevelUpReward> LocalItemData::GetLevelupReward() {
    const levelup_reward* row = RowOfCurrentLevel();
    if (!row) return std::nullopt;
    PlayerRecord* const record = PlayerRecord::Current();
    LevelUpReward reward{row->iCoins};
    if (const ItemDescriptor* item = row->reward_box ? DrawFromBox(*row->reward_box) : nullptr) {
        PlayerData::Give(*item);
        record->LogItemEarned("level_up", *item, row->reward_box->iBoxID);
        reward.items.push_back(item);
    }
    record->LogLevelUp(PlayerData::Level(), Count(reward.items), reward.iCoins);
    return reward;
}

// Asks about the whole catalogue, whatever the tier, rarity or store, and stops at the first item
// not owned. A true answer therefore does not promise that a particular box will yield something
// new.
bool LocalItemData::IsRewardItemAvailable() const {
    return FirstWhere([](const ItemDescriptor& item) { return !PlayerData::Owns(item.itemID); }) != nullptr;
}

}  // namespace roam
