/*
 * Restores the built-in economy numbers, scales reward odds, looks up boxes and writes the tables
 * to the log. All of it works on the lists held in the record, so a table must be filled before it
 * is scaled, searched or reported. Level rewards take their boxes from the same lookup, which
 * makes the box list the one to fill first.
 */
#include "core/config/balance.h"

#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

constexpr int kPhraseCount = 18;

}  // namespace

// A freshly built record supplies the numbers, so the initializers in the header remain their
// single source.
void BackendConfiguration::ResetToDefault() {
    const BackendConfiguration defaults;
    level_limit = defaults.level_limit;
    daily_xp_limit = defaults.daily_xp_limit;
    daily_item_limit = defaults.daily_item_limit;
    daily_mission_limit = defaults.daily_mission_limit;
    xpPerLevel = defaults.xpPerLevel;
    PrefixMessages.clear();
    for (int i = 1; i <= kPhraseCount; ++i) PrefixMessages.push_back(Terms::Get("BACKEND_PREDEF_" + ZeroPadded(i, 3)));
}

// Weights of 2, 1 and 1 become 0.5, 0.25 and 0.25. A box whose sum is 0 is skipped, as there is
// nothing to divide by.
void BackendConfiguration::NormalizeRewardBoxOdds() {
    for (rewardbox& box : rewardboxes) {
        float sum = 0;
        for (const rewardboxitem& entry : box.items) sum += entry.odds;
        if (sum <= 0) continue;
        for (rewardboxitem& entry : box.items) entry.odds *= 1 / sum;
    }
}

std::optional<rewardbox> BackendConfiguration::GetBox(int tier, int rarity) const {
    for (const rewardbox& box : rewardboxes) {
        if (box.iTier == tier && box.iRarity == rarity) return box;
    }
    Log::Warn("ERROR: RewardBox for tier ", tier, " and rarity", rarity, " not found!");
    return std::nullopt;
}

// "0.7/0.2" gives 0.7, 0.2 and 0; a fourth part is ignored.
std::array<float, 3> BackendConfiguration::ParseOdds(std::string_view text) {
    std::array<float, 3> odds{};
    const auto parts = Split(text, '/');
    for (int i = 0; i < std::min(Count(odds), Count(parts)); ++i) odds[i] = ParseFloat(parts[i]).value_or(0);
    return odds;
}

void BackendConfiguration::ReportRewardBoxes() const {
    for (int i = 0; i < Count(rewardboxes); ++i) {
        const rewardbox& box = rewardboxes[i];
        Log::Debug("   Box", i, " rarity:", box.iRarity, " tier:", box.iTier, " items(", Count(box.items), ")");
        for (int j = 0; j < Count(box.items); ++j) {
            const rewardboxitem& entry = box.items[j];
            Log::Debug("      Item", j, " odds: ", entry.odds, " rarity:", entry.iRarity, " tier:", entry.iTier,
                       " store:", entry.sStoreName, " type:", entry.sType);
        }
    }
}

void BackendConfiguration::ReportLevelupRewards() const {
    for (const levelup_reward& row : levelup_rewards) {
        Log::Debug("   Level", row.iLevel, " coins:", row.iCoins,
                   " item_count:", row.reward_box ? Count(row.reward_box->items) : 0);
    }
}

}  // namespace roam
