// Reads the balance from the comma-separated sheets in which it is edited.

#include <functional>
#include <span>

#include "core/catalogue/records.h"
#include "core/config/balance.h"
#include "core/table_text.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

using Row = std::vector<std::string>;
using Name = std::pair<std::string_view, std::string_view>;

// The keys are in lower case because Translate lowers and trims the sheet's word before an exact
// comparison. Blanks inside a word still count, which is why both spellings of hats with
// accessories are listed.
constexpr Name kItemTypes[] = {{"clothes", "clothing"},
                               {"base costume", "clothing"},
                               {"shoes", "shoe"},
                               {"hats", "hat"},
                               {"accessories", "accessory,eyeglasses"},
                               {"hats+accessories", "hat,accessory,eyeglasses"},
                               {"hat + accessories", "hat,accessory,eyeglasses"},
                               {"furniture", "treehouse"},
                               {"paint & structure", "treehouse"},
                               {"wall decorations", "treehouse"},
                               {"ceilings", "treehouse"},
                               {"outside", "treehouse"},
                               {"finishing touches", "treehouse"}};
constexpr Name kStores[] = {{"clothing", "StoreClothing"},
                            {"hairstyle", "StoreBeauty"},
                            {"treehouse", "StoreTreehouse"},
                            {"costume", "StoreCostume"}};
// A name's position is its rarity number, so "Rare" gives 1. Reordering the names would change the
// prices' rarities.
constexpr std::string_view kRarityNames[] = {"Common", "Rare", "Epic"};
constexpr int kBoxesPerTier = 3;  // Common, rare and epic, side by side.
// Only the first two are read: the odds and the description.
constexpr int kFieldsPerBox = 3;

// A word without an entry is logged and handed back as it came, untrimmed and in its own case, so
// loading goes on with the sheet's own name.
std::string Translate(std::span<const Name> names, std::string_view name, std::string_view complaint) {
    const std::string key = ToLower(Trim(name));
    for (const auto& [word, meaning] : names) {
        if (word == key) return std::string(meaning);
    }
    Log::Warn(complaint, name);
    return std::string(name);
}

// Splits at every comma, quoted or not, so sheets with decimal commas must go through SolveComma
// first. A carriage return becomes a blank, which can leave one at the end of the last field.
Row Fields(std::string_view line) { return Split(Replace(line, "\r", " "), ','); }

/// Hands over each line until one has a malformed number. Answers whether all were read.
bool ReadLines(std::string_view text, const std::function<void(const std::string&)>& read) {
    for (const std::string& line : TableLines(text)) {
        try {
            read(line);
        } catch (const MalformedValue& fault) {
            Log::Warn("The balance sheet ends at '", line, "': ", fault.what());
            // Lines read so far keep their effect. The answer lets a loader drop what it had only
            // half built.
            return false;
        }
    }
    return true;
}

/// "Slot 1,,3,0.7/0.2/0.1,Generic_Tier1,VIP_Tier2"
storeslot ParseSlot(const Row& row) {
    // The example gives level 3, odds of 0.7, 0.2 and 0.1, and two items. The caller must make
    // sure that the row reaches index 3.
    storeslot slot{RequireInt(row[2]), BackendConfiguration::ParseOdds(row[3])};
    for (int i = 4; i < Count(row); ++i) {
        if (Trim(row[i]).empty()) continue;
        const size_t cut = row[i].find('_');
        // "VIP_Tier2" is cut at the underscore: "VIP" is the theme, and "Tier2" is lowered and
        // stripped to "2".
        const std::string tier = cut == std::string::npos ? "" : ToLower(row[i].substr(cut + 1));
        slot.items.push_back({row[i].substr(0, cut), RequireInt(Replace(tier, "tier", ""))});
    }
    return slot;
}

// Looks for a word anywhere in the text, and the first hit in this order wins, so "Rare VIP" is
// rare. Text without a known word, even empty text, is common.
int RarityIn(std::string_view words) {
    const std::string lower = ToLower(words);
    if (Contains(lower, "rare")) return kRarityRare;
    if (Contains(lower, "epic")) return kRarityEpic;
    return Contains(lower, "vip") ? kRarityVIP : kRarityCommon;
}

/// "Clothing_x_2(hats)epic" or "Costume_x_1-rare"
std::optional<rewardboxitem> ParseBoxEntry(std::string_view odds, std::string_view description) {
    rewardboxitem entry;
    // SolveComma leaves the quotation marks around a decimal, so they are blanked before the
    // number is read.
    entry.odds = ParseFloat(Replace(odds, "\"", " ")).value_or(0);
    const Row parts = Split(description, '_');
    // Blank cells and remarks end here: without positive odds and three parts there is no entry,
    // and no fault either.
    if (entry.odds <= 0 || Count(parts) < 3) return std::nullopt;

    // "2(hats)epic" becomes "2(hats(epic" and splits into tier, type and rarity. "1-rare" has no
    // type and splits into tier and rarity, so the rarity word sits at 2 in the first form and at
    // 1 in the second.
    const bool hasTypes = Contains(parts[2], "(");
    const Row words = hasTypes ? Split(Replace(parts[2], ")", "("), '(') : Split(parts[2], '-');
    const int rarityWord = hasTypes ? 2 : 1;
    entry.iTier = RequireInt(words[0]);
    entry.iRarity = HasIndex(words, rarityWord) ? RarityIn(words[rarityWord]) : kRarityCommon;
    entry.sType = BackendConfiguration::GetValidItemType(hasTypes ? words[1] : "");
    entry.sStoreName = BackendConfiguration::GetValidStoreName(parts[0]);
    // Treehouse items are kept out of reward boxes. The test compares the translated name, so it
    // must follow the lookup.
    if (entry.sStoreName == "StoreTreehouse") return std::nullopt;
    return entry;
}

void AddBoxEntries(const Row& row, std::vector<rewardbox>& block) {
    for (rewardbox& box : block) {
        // The boxes lie side by side after the first column: rarity 0 starts at column 1, rarity 1
        // at 4 and rarity 2 at 7. The description is one column further.
        const int first = 1 + kFieldsPerBox * box.iRarity;
        // The boxes are ordered by rarity, so once a row is too short for one box it is too short
        // for those after it.
        if (!HasIndex(row, first + 1)) return;
        if (auto entry = ParseBoxEntry(row[first], row[first + 1])) box.items.push_back(std::move(*entry));
    }
}

/// "Tier 2", "Tier 2 Rare" or "Tier 2 Box VIP"
int LevelBoxRarity(const Row& words) {
    // "Tier 2 Rare" is settled by its third word. In "Tier 2 Box VIP" that word says nothing, so
    // the fourth decides.
    const int named = HasIndex(words, 2) ? RarityIn(words[2]) : kRarityCommon;
    if (named == kRarityRare || named == kRarityEpic) return named;
    return HasIndex(words, 3) && Contains(ToLower(words[3]), "vip") ? kRarityVIP : kRarityCommon;
}

}  // namespace

void BackendConfiguration::LoadStoreSlotsFromCSV() { LoadStoreSlotsFromCSV(ReadPackagedTable("packages/storeslots")); }
void BackendConfiguration::LoadItemCostFromCSV() { LoadItemCostFromCSV(ReadPackagedTable("packages/itemcost")); }
void BackendConfiguration::LoadLevelsXPFromCSV() { LoadLevelsXPFromCSV(ReadPackagedTable("packages/xp")); }
void BackendConfiguration::LoadRewardBoxesFromCSV() { LoadRewardBoxesFromCSV(ReadPackagedTable("packages/rewardbox")); }
void BackendConfiguration::LoadLevelUpRewardsFromCSV() {
    LoadLevelUpRewardsFromCSV(ReadPackagedTable("packages/levelup_rewards"));
}

// A row whose first cell holds "Slot" belongs to the store named last; any other filled first cell
// names a new store. The store being built is added when the next name appears.
void BackendConfiguration::LoadStoreSlotsFromCSV(std::string_view text) {
    stores.clear();
    std::optional<storeslots> store;
    const auto append = [&] {
        Log::Debug("Store slots loaded ", store->sStoreName, " (", Count(store->slots), ")");
        stores.push_back(*store);
    };
    const bool whole = ReadLines(text, [&](const std::string& line) {
        const Row row = Fields(line);
        if (Trim(row[0]).empty()) return;
        if (Contains(row[0], "Slot")) {
            // Slot rows before the first store name are passed over, as are rows too short for
            // ParseSlot.
            if (store && HasIndex(row, 3)) store->slots.push_back(ParseSlot(row));
            return;
        }
        if (store) append();
        store = storeslots{row[0]};
    });
    // No further name follows the last store, so it is added here, provided that it has slots.
    // After a malformed line the unfinished store is dropped, while those added earlier stay.
    if (whole && store && !store->slots.empty()) append();
}

// The columns are tier, price and rarity name, so "2,150,Rare" gives tier 2, rarity 1 and price
// 150. Rows without a rarity name are skipped.
void BackendConfiguration::LoadItemCostFromCSV(std::string_view text) {
    prices.clear();
    ReadLines(text, [&](const std::string& line) {
        const Row row = Fields(line);
        const std::string name = HasIndex(row, 2) ? Trim(row[2]) : "";
        if (name.empty()) return;
        const int rarity = IndexOf(kRarityNames, name);
        if (rarity < 0) Log::Warn("ERROR: Item price parse - rarity undefined: ", name);
        // An unknown name has index -1, which is raised to common, so the price is still kept.
        prices.push_back({RequireInt(row[0]), std::max(rarity, kRarityCommon), RequireInt(row[1])});
    });
    Log::Debug("Item prices loaded (", Count(prices), ")");
}

void BackendConfiguration::LoadLevelsXPFromCSV(std::string_view text) {
    // Built aside, so that a malformed line leaves the table in use untouched.
    std::vector<int> table;
    const bool whole = ReadLines(text, [&](const std::string& line) {
        const Row row = Fields(line);
        // Rows above the one numbered "1" count as headings. From there on, each row with a third
        // cell adds an entry, whatever its first cell says.
        if (HasIndex(row, 2) && (!table.empty() || row[0] == "1")) table.push_back(RequireInt(row[2]));
    });
    if (!whole) return;
    xpPerLevel = std::move(table);
    Log::Debug("Levels xp loaded (", Count(xpPerLevel), ")");
}

// An empty block means that the reader is between tiers and waits for a "TIER" row. That row opens
// three boxes, the rows below fill them side by side, and a row with a blank second cell closes
// them.
void BackendConfiguration::LoadRewardBoxesFromCSV(std::string_view text) {
    rewardboxes.clear();
    std::vector<rewardbox> block;
    const auto close = [&] {
        for (rewardbox& box : block) {
            // Ids are given on closing, so each equals the box's index in the list.
            box.iBoxID = Count(rewardboxes);
            rewardboxes.push_back(std::move(box));
        }
        block.clear();
    };
    const bool whole = ReadLines(text, [&](const std::string& line) {
        // Decimal commas must be gone before the split, or "0,5" in quotes would take up two
        // columns and shift the rest of the row.
        const Row row = Fields(SolveComma(line));
        if (block.empty()) {
            if (!Contains(row[0], "TIER")) return;
            const int tier = RequireInt(Replace(row[0], "TIER", ""));
            for (int rarity = 0; rarity < kBoxesPerTier; ++rarity) block.push_back({0, tier, rarity});
        } else if (HasIndex(row, 1) && Trim(row[1]).empty()) {
            close();
        } else if (HasIndex(row, 1) && Trim(row[1]) != "ODDS") {
            AddBoxEntries(row, block);
        }
    });
    // Closes a last tier that no blank row follows; with an empty block it does nothing. After a
    // malformed line the open tier is dropped.
    if (whole) close();
    NormalizeRewardBoxOdds();
    Log::Debug("Reward Boxes loaded (", Count(rewardboxes), ")");
}

// Load the reward boxes first, since each row copies its box from them. ",5,100,Tier 2 Rare" gives
// level 5, 100 coins and the rare box of tier 2; if there is none, the coins alone.
void BackendConfiguration::LoadLevelUpRewardsFromCSV(std::string_view text) {
    levelup_rewards.clear();
    ReadLines(text, [&](const std::string& line) {
        const Row row = Fields(line);
        if (!HasIndex(row, 3) || Trim(row[1]).empty() || Trim(row[1]) == "Level") return;
        const Row words = Split(row[3], ' ');
        const int tier = RequireInt(HasIndex(words, 1) ? words[1] : "");
        levelup_rewards.push_back({RequireInt(row[1]), RequireInt(row[2]), GetBox(tier, LevelBoxRarity(words))});
    });
    Log::Debug("LevelUp Rewards loaded (", Count(levelup_rewards), ")");
}

// The line A,"0,5",B becomes A,"0.5",B. The quotation marks stay, and commas between quoted words
// change too.
std::string BackendConfiguration::SolveComma(std::string_view line) {
    std::string solved(line);
    bool quoted = false;
    for (char& letter : solved) {
        if (letter == '"') quoted = !quoted;
        if (letter == ',' && quoted) letter = '.';
    }
    return solved;
}

std::string BackendConfiguration::GetValidItemType(std::string_view name) {
    // An empty name means any type, so it is returned without a lookup or a warning.
    return name.empty() ? "" : Translate(kItemTypes, name, "Unknown item type: ");
}

std::string BackendConfiguration::GetValidStoreName(std::string_view name) {
    return Translate(kStores, name, "Unknown store: ");
}

}  // namespace roam
