// The catalogue's start and its look-ups.

#include "core/catalogue/catalogue.h"

#include "core/game_state.h"
#include "core/player_data.h"
#include "core/table_text.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Facts run from DISCOVERY_001 to DISCOVERY_095; GetRandomFact adds 1 because the upper bound of
// the draw is left out.
constexpr int kFactCount = 95;
constexpr int kAnyTier = -1;
constexpr int kComingSoon = -1;
/// Before the managers that look things up as they start.
constexpr int kStartOrder = -500;
// GetExactItems never returns items with these, even when asked for one by name.
constexpr std::string_view kUnlistedAvailabilities[] = {"System", "Town", "Home", "StoreCostume"};

}  // namespace

ROAM_COMPONENT(LocalItemData);

void LocalItemData::Describe(Type<LocalItemData>& type) {
    type.Order(kStartOrder);
    type.Field("countryCode", &LocalItemData::countryCode).InspectOnly();
    type.Field("mailSystemState", &LocalItemData::mailSystemState).InspectOnly();
}

void LocalItemData::Start() {
    object->KeepAcrossScenes();
    ReadData();
    StartRoutine(GetLocation());
}

void LocalItemData::ReadData() {
    // Complaints about a table are logged with its path and line, in the form path.txt:12: text.
    ReadTables(FindPackagedText, [](const std::string& path, int line, const std::string& text) {
        Log::Error(path, ".txt:", line, ": ", text);
    });
    LoadUsageStatistics();
    LoadMailSystem();
    LoadMissionsData();
    CheckUnlockedItemTimings();
    if (gin::IsNewVersion()) gin::showNews = true;
}

// Keeps the order of `items` and returns pointers to the descriptors, not copies. No match gives
// an empty list.
ItemList LocalItemData::ItemsWhere(const ItemTest& test) const {
    ItemList found;
    for (const ItemDescriptor* item : items) {
        if (test(*item)) found.push_back(item);
    }
    return found;
}

const ItemDescriptor* LocalItemData::FirstWhere(const ItemTest& test) const {
    for (const ItemDescriptor* item : items) {
        if (test(*item)) return item;
    }
    return nullptr;
}

// Guards the draw, since an empty list has nothing to pick from; callers get null instead.
const ItemDescriptor* LocalItemData::PickAny(const ItemList& list) {
    return list.empty() ? nullptr : Random::Pick(list);
}

const ItemDescriptor* LocalItemData::GetItemDescriptor(std::string_view itemID) const {
    const auto found = itemsByID.find(itemID);
    return found == itemsByID.end() ? nullptr : found->second;
}

// When several places share a level, the first in the order of town_levels is returned; null means
// that none has it.
const TownDescriptor* LocalItemData::TownItemForLevel(int level) const {
    for (const auto& [id, location] : town_levels) {
        if (location.level == level) return &location;
    }
    return nullptr;
}

std::string LocalItemData::TownItemIDForScene(std::string_view scene) const {
    for (const auto& [id, location] : town_levels) {
        if (location.sceneID == scene) return id;
    }
    return "";
}

ItemList LocalItemData::GetAllItemsFromType(std::string_view type) const {
    return ItemsWhere([&](const ItemDescriptor& item) { return item.type == type; });
}

ItemList LocalItemData::GetMissionItems(std::string_view subCategory) const {
    return ItemsWhere([&](const ItemDescriptor& item) {
        // An empty subcategory accepts all mission items.
        return item.type == "mission" && (subCategory.empty() || item.subCategory == subCategory);
    });
}

// Only theme and gender decide here; the tier and rarity passed in have no effect.
ItemList LocalItemData::GetItems(int /*tier*/, int /*bestRarity*/, Gender gender) const {
    return ItemsWhere([&](const ItemDescriptor& item) { return IsThemeActive(item.theme) && item.Suits(gender); });
}

// Rarity must match exactly, while a tier of -1 accepts any. An empty availability means
// everything but "Start", so starting items come only when asked for. Since the exclusions come
// first, asking for "Town" or "Day3" gives an empty list.
ItemList LocalItemData::GetExactItems(int tier, int rarity, std::string_view availability) const {
    return ItemsWhere([&](const ItemDescriptor& item) {
        if ((tier != kAnyTier && item.tier != tier) || item.rarity != rarity) return false;
        // The theme "VIP" passes without being active, but only when it is the item's whole theme
        // text.
        if (!IsThemeActive(item.theme) && item.theme != "VIP") return false;
        if (Includes(kUnlistedAvailabilities, item.availability) || item.availability.starts_with("Day")) return false;
        if (item.type == "minigame" || item.type == "treehouse") return false;
        return availability.empty() ? item.availability != "Start" : item.availability == availability;
    });
}

std::string LocalItemData::GetRandomTownID(std::string_view locationType) const {
    std::vector<std::string> open;
    for (const auto& [id, location] : town_levels) {
        // Coming-soon places have level -1, which would pass the comparison with the player's
        // level, so they are ruled out first. At player level 4 a place of level 4 is open and one
        // of level 5 is not.
        const bool isOpen = location.level != kComingSoon && location.level <= PlayerData::Level();
        if (isOpen && location.locationType == locationType) open.push_back(id);
    }
    return open.empty() ? "" : Random::Pick(open);
}

const ItemDescriptor* LocalItemData::GetRandomItem(std::string_view type) const {
    return PickAny(GetAllItemsFromType(type));
}

std::string LocalItemData::GetRandomFact() { return "DISCOVERY_" + ZeroPadded(Random::Int(1, kFactCount + 1), 3); }

// Stored in lower case. Setting a theme twice stores it twice, and ClearTheme removes one entry,
// so it stays active until cleared as often.
void LocalItemData::SetTheme(std::string_view theme) { active_themes.push_back(ToLower(theme)); }

void LocalItemData::ClearTheme(std::string_view theme) {
    const int index = IndexOf(active_themes, ToLower(theme));
    if (index >= 0) active_themes.erase(active_themes.begin() + index);
}

// One active theme in the list is enough: "winter;beach" passes when only "beach" is active, and
// an item without a theme always does. The text is not lowered here, so "Beach" would not match
// the stored "beach".
bool LocalItemData::IsThemeActive(std::string_view themes) const {
    if (themes.empty()) return true;
    for (const std::string& theme : Split(themes, ';')) {
        if (Includes(active_themes, theme)) return true;
    }
    return false;
}

}  // namespace roam
