#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roam {

class Json;

/// One kind of item that a store slot may show.
struct storeslotitem {
    std::string sTheme;
    int iTier = 0;
};

/// One place on a store's shelf.
struct storeslot {
    int iMinLevel = 0;            ///< The player level needed to buy the slot's item.
    std::array<float, 3> odds{};  ///< Of common, rare and epic.
    std::vector<storeslotitem> items;
};

/// The slot plan of one store.
struct storeslots {
    std::string sStoreName;
    std::vector<storeslot> slots;
};

/// The coin price of the items of one tier and rarity.
struct itemcost {
    int iTier = 0;
    int iRarity = 0;
    int iPrice = 0;
};

/// One kind of item that a reward box may hold.
struct rewardboxitem {
    float odds = 0;
    std::string sTheme;
    std::string sType;       ///< Item types, comma-separated; empty for any.
    std::string sStoreName;  ///< The availability that the item must have.
    int iTier = 0;           ///< The highest tier.
    int iRarity = 0;
};

/// What a reward box of one tier and rarity may hold. The odds of its entries add up to 1.
struct rewardbox {
    int iBoxID = 0;
    int iTier = 0;
    int iRarity = 0;
    std::vector<rewardboxitem> items;
};

/// What reaching a level gives.
struct levelup_reward {
    int iLevel = 0;
    int iCoins = 0;
    std::optional<rewardbox> reward_box;
};

/// The numbers of the economy. Every reload replaces the record, so read it through the hub's `cfg` each time.
class BackendConfiguration {
public:
    std::vector<int> xpPerLevel{0, 6, 15, 27, 42, 60, 81, 105, 132};  ///< Entry n: the experience of level n + 1.
    std::vector<std::string> PrefixMessages;                          ///< The preset chat phrases.
    int daily_xp_limit = 40;
    int daily_item_limit = 3;
    int daily_mission_limit = 3;
    int level_limit = 30;
    std::vector<storeslots> stores;
    std::vector<itemcost> prices;
    std::vector<rewardbox> rewardboxes;
    std::vector<levelup_reward> levelup_rewards;
    std::vector<std::string> event_filter;  ///< Analytics events that are not sent.

    /// Restores the limits, the experience table and the phrases. The other lists stay.
    void ResetToDefault();
    void NormalizeRewardBoxOdds();
    /// The first box of that tier and rarity.
    std::optional<rewardbox> GetBox(int tier, int rarity) const;
    void ReportRewardBoxes() const;
    void ReportLevelupRewards() const;

    /// The database keeps lists and objects alike, and only its documents bring their own phrases.
    enum class Source { Text, Database };
    /// Applies a document's sections, catalogue overrides included. Answers "", or the fault that ended the reading;
    /// what came before a fault stays.
    std::string ReadDocument(const Json& document, Source source);

    // The spreadsheet form of the balance. Each replaces one table from its packaged text, or from the text given.
    void LoadStoreSlotsFromCSV();
    void LoadItemCostFromCSV();
    void LoadLevelsXPFromCSV();
    void LoadRewardBoxesFromCSV();
    void LoadLevelUpRewardsFromCSV();
    void LoadStoreSlotsFromCSV(std::string_view text);
    void LoadItemCostFromCSV(std::string_view text);
    void LoadLevelsXPFromCSV(std::string_view text);
    void LoadRewardBoxesFromCSV(std::string_view text);
    void LoadLevelUpRewardsFromCSV(std::string_view text);

    /// Turns the decimal commas inside double quotes into points.
    static std::string SolveComma(std::string_view line);
    /// The catalogue's names for the spreadsheet's words.
    static std::string GetValidItemType(std::string_view name);
    static std::string GetValidStoreName(std::string_view name);
    /// "0.7/0.2/0.1"; a missing or unreadable part is 0.
    static std::array<float, 3> ParseOdds(std::string_view text);
};

}  // namespace roam
