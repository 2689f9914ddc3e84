// Reads the catalogue from its tables; docs/content/tables.md describes the columns.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/table_text.h"
#include "platform/device/terms.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

using Row = std::vector<std::string>;

// Indices count from 0. Columns 8 and 9 are not read, hence the jump to 10.
enum ItemColumn {
    kID,
    kCategory,
    kSkin,
    kType,
    kAvailability,
    kTier,
    kRarity,
    kTheme,
    kOwner = 10,
    kPrerequisite,
    kLocation
};

constexpr int kTownColumns = 6;
// A town line of this length or shorter is skipped without a complaint.
constexpr int kLongestTownFiller = 10;  // Characters.
constexpr int kDollColumns = 12;
constexpr int kDollHeaderLines = 3;
constexpr int kHairColors = 10;
/// One in this many common hair colours is on offer, so that the styles do not flood the store.
constexpr int kHairOfferStride = 4;

constexpr std::string_view kWearables[] = {"clothing", "shoe", "hat", "hair", "accessory"};
constexpr std::string_view kRoleTypes[] = {"role_clothing", "role_shoes", "role_hat"};
constexpr std::string_view kDollOutfitTypes[] = {"doll_clothing", "doll_shoes", "doll_hair", "doll_hat"};
constexpr std::string_view kDollFeatureTypes[] = {"doll_head", "doll_eyeglass", "doll_face"};
constexpr std::string_view kFillerMarks[] = {",,,,,,,,,,,,,,,,,", ",Type,Availability,Tier,Rarity,Theme",
                                             "Rarities:,0 - Common,1 - Rare,2 - Epic,10 - VIP"};

// Decides whether a line that gave no item deserves a complaint; blank lines, rows of commas,
// headings and the rarity legend do not.
bool IsFiller(std::string_view line) {
    return Trim(line).empty() || std::any_of(std::begin(kFillerMarks), std::end(kFillerMarks),
                                             [&](std::string_view mark) { return Contains(line, mark); });
}

// Text with neither word suits both, and text with both words comes out as GIRL.
ItemDescriptor::Gender GenderIn(std::string_view words) {
    const std::string lower = ToLower(words);
    if (Contains(lower, "girl")) return ItemDescriptor::Gender::GIRL;
    return Contains(lower, "boy") ? ItemDescriptor::Gender::BOY : ItemDescriptor::Gender::BOTH;
}

/// Columns 1, 2 and 10 mean something else for each type. Throws MalformedValue.
void ReadTypeColumns(const Row& row, ItemDescriptor& item) {
    const std::string& type = item.type;
    if (Includes(kWearables, type)) {
        item.animationSkin = row[kSkin];
    } else if (type == "eyeglasses") {
        item.animationSkin = row[kSkin];
        item.gender = GenderIn(row[kOwner]);
    } else if (type == "customization" || type == "mission") {
        item.subCategory = row[kCategory];
        item.animationSkin = row[kSkin];
    } else if (type == "building") {
        item.price = RequireInt(row[kSkin]);
    } else if (type == "garden") {
        item.subCategory = row[kCategory];
        // An empty cell or "Infinite" leaves the default quantity; other text must be a number or
        // the row is refused.
        if (!row[kSkin].empty() && row[kSkin] != "Infinite") item.startingQuantity = RequireInt(row[kSkin]);
    } else if (type == "minigame") {
        item.subCategory = row[kCategory];
    } else if (type == "treehouse") {
        item.subCategory = row[kCategory];
        item.slot = RequireInt(row[kSkin]);
        item.iconFilename = row[kOwner];
    } else if (type == "doll" || type == "baby") {
        item.location = row[kCategory];
    } else if (Includes(kRoleTypes, type) || Includes(kDollOutfitTypes, type) || Includes(kDollFeatureTypes, type)) {
        item.animationSkin = row[kSkin];
        item.dollID = row[kOwner];
    } else {
        // ItemFromLine catches this, logs it and drops the row, so a new type needs a branch here
        // before its items can load.
        throw MalformedValue(Concat("!!! ERROR: Unknown item type (", type, ")"));
    }
}

ItemDescriptor ItemFromRow(const Row& row) {
    ItemDescriptor item;
    item.itemID = row[kID];
    item.type = row[kType];
    item.availability = row[kAvailability];
    // An empty tier keeps the default and a malformed one refuses the row, whereas a rarity that
    // is no number counts as common.
    if (!row[kTier].empty()) item.tier = RequireInt(row[kTier]);
    item.rarity = ParseInt(row[kRarity]).value_or(kRarityCommon);
    item.theme = row[kTheme];
    // These last columns may be absent. Those up to kOwner are certain, because ItemFromLine
    // checks for them first.
    if (HasIndex(row, kPrerequisite)) item.prereqirement = row[kPrerequisite];
    if (HasIndex(row, kLocation)) item.location = row[kLocation];
    // Comes last because a doll or baby takes its location from the category column, over the one
    // just read.
    ReadTypeColumns(row, item);
    return item;
}

std::optional<ItemDescriptor> ItemFromLine(std::string_view line) {
    const Row row = gin::SplitCSV(line);
    // Short rows, rows without a type and the heading row give no item and no warning;
    // ReadItemTable decides whether to complain.
    if (!HasIndex(row, kOwner) || row[kType].empty() || row[kType] == "Type") return std::nullopt;
    try {
        return ItemFromRow(row);
    } catch (const MalformedValue& fault) {
        Log::Warn(fault.what());
        return std::nullopt;
    }
}

DollTierDescriptor DollFromRow(const Row& row) {
    // Checked before the cells are read, as the highest index used is 11. Column 10 is not read.
    if (Count(row) < kDollColumns) throw MalformedValue(Concat("a doll has ", kDollColumns, " columns"));
    return {.ID = row[0],
            .locationID = row[1],
            .isBaby = row[3] == "baby",
            .level = RequireInt(row[2]),
            .skin = RequireInt(row[4]),
            .hairColor = RequireInt(row[5]),
            .faceIndex = RequireInt(row[7]),
            .defaultClothing = row[6],
            .isFemale = RequireInt(row[8]) == 1,
            .age = RequireInt(row[9]),
            .defaultLeftHandItem = row[11]};
}

// Without a comma, find gives npos and the whole line is the field.
std::string FirstField(std::string_view line) { return std::string(line.substr(0, line.find(','))); }

/// A location that the configuration adds has no texts, which is no fault.
std::string MissionText(std::string_view prefix, std::string_view location) {
    // The location "park" with the prefix "MISSIONA_" looks up "MISSIONA_PARK".
    const std::string key = Concat(prefix, ToUpper(location));
    return Terms::Has(key) ? Terms::Get(key) : "";
}

}  // namespace

// Empties the lists and lookups but not records, which own the descriptors, so pointers handed out
// before a reread still lead to live objects.
void LocalItemData::ReadTables(const TableSource& source, const Complaint& complain) {
    items.clear();
    itemsByID.clear();
    dollItems.clear();
    dolls.clear();
    town_levels = {};
    dolltiers = {};
    // Starting from 0 puts the same hair colours on offer each time the same tables are read.
    hairVariantCounter = 0;

    const auto textOf = [&](const std::string& path) {
        const std::optional<std::string> text = source(path);
        if (!text) complain(path, 1, "there is no such table");
        return text.value_or("");
    };
    ReadTown(textOf("packages/town"), complain);
    // Read before the items, so that dolls starts with the tiers in table order. ParseItem then
    // adds owners that have no tier.
    ReadDollTiers(textOf("packages/dolltiers"), complain);
    for (const std::string& package : Split(textOf("packages/packages"), ',')) {
        Log::Debug("Processing: packages/", package);
        ReadItemTable(package, textOf("packages/" + package), complain);
    }
}

// Reads the packaged tables on the first call and keeps the rows for the life of the program. They
// are plain rows: hair is not expanded, repeated IDs stay, and the loaded catalogue is not
// touched.
const std::vector<ItemDescriptor>& LocalItemData::PackagedItemRows() {
    static const std::vector<ItemDescriptor> rows = [] {
        std::vector<ItemDescriptor> read;
        for (const std::string& package : Split(ReadPackagedTable("packages/packages"), ',')) {
            for (const std::string& line : TableLines(ReadPackagedTable("packages/" + package))) {
                if (std::optional<ItemDescriptor> item = ItemFromLine(line)) read.push_back(std::move(*item));
            }
        }
        return read;
    }();
    return rows;
}

std::optional<DollTierDescriptor> LocalItemData::FindPackagedDoll(std::string_view doll) {
    for (const std::string& line : TableLines(ReadPackagedTable("packages/dolltiers"))) {
        try {
            // The first field is compared before the row is parsed, so a malformed row of another
            // doll does no harm. If the matching row is malformed, it is logged and the search
            // goes on.
            if (FirstField(line) == doll) return DollFromRow(Split(line, ','));
        } catch (const MalformedValue& fault) {
            Log::Warn(fault.what());
        }
    }
    return std::nullopt;
}

void LocalItemData::ReadTown(const std::string& text, const Complaint& complain) {
    int number = 0;
    for (const std::string& line : TableLines(text)) {
        // Counted before the skip below, so that a complaint gives the line's place in the table.
        ++number;
        if (Count(line) <= kLongestTownFiller || Contains(line, "Town,,") || Contains(line, "Location,")) continue;
        const std::optional<TownDescriptor> location = ParseTownDescriptor(line);
        // The first row of a location wins here, while OverrideTownDesc lets the later one win.
        if (location && !town_levels.Find(FirstField(line))) {
            town_levels.Put(FirstField(line), *location);
        } else {
            complain("packages/town", number, Concat(location ? "repeated" : "malformed", " location: ", line));
        }
    }
}

void LocalItemData::ReadDollTiers(const std::string& text, const Complaint& complain) {
    int number = 0;
    for (const std::string& line : TableLines(text)) {
        // The count is on the left of the condition, so it also moves on for skipped lines. The
        // first three lines are headings.
        if (++number <= kDollHeaderLines || Trim(line).empty()) continue;
        try {
            const DollTierDescriptor doll = DollFromRow(Split(line, ','));
            // Thrown so that the handler below reports it with its line, like a malformed row.
            if (dolltiers.Find(doll.ID)) throw MalformedValue("repeated doll");
            dolltiers.Put(doll.ID, doll);
            dolls.push_back(doll.ID);
        } catch (const MalformedValue& fault) {
            complain("packages/dolltiers", number, Concat(fault.what(), ": ", line));
        }
    }
}

void LocalItemData::ReadItemTable(const std::string& package, const std::string& text, const Complaint& complain) {
    const std::string path = "packages/" + package;
    int number = 0;
    // Keep registers items as they are read, so this also finds an ID used by an earlier package.
    // The first one stays.
    const auto isFirst = [&](const ItemDescriptor& item) {
        if (!GetItemDescriptor(item.itemID)) return true;
        complain(path, number,
                 Concat("!!! ERROR: PRIMARY KEY VIOLATION ON ITEM: ", item.itemID, " TYPE: ", item.type,
                        " PACKAGE: ", package, " item skipped!"));
        return false;
    };
    for (const std::string& line : TableLines(text)) {
        ++number;
        const std::optional<ItemDescriptor> row = ParseItem(line);
        if (!row && !IsFiller(line)) complain(path, number, "Item parse failed: " + line);
        // A hair row that is expanded is not registered under its own ID, so its repeats are found
        // by the second check, on the variants.
        if (!row || !isFirst(*row)) continue;

        // VIP hair stays a single item with its own ID.
        const bool expands = row->type == "hair" && row->rarity < kRarityVIP;
        for (const ItemDescriptor& item : expands ? HairVariants(*row) : std::vector{*row}) {
            if (!isFirst(item)) continue;
            items.push_back(Keep(item));
            if (Includes(kDollOutfitTypes, item.type)) dollItems.push_back(items.back());
        }
    }
}

// Turns one row into twenty items, ten common and ten epic, with IDs such as "x_common3" and
// "x_epic3". They share the row's skin and differ in ID, rarity and availability.
std::vector<ItemDescriptor> LocalItemData::HairVariants(const ItemDescriptor& row) {
    std::vector<ItemDescriptor> variants;
    // This extra step makes a row move the counter by 11, so the offered colours shift from style
    // to style. The first row counts 2 to 11 and offers colours 3 and 7 (counts 5 and 9). The
    // second counts 13 to 22 and offers colours 0, 4 and 8.
    ++hairVariantCounter;
    for (const int rarity : {kRarityCommon, kRarityEpic}) {
        for (int color = 0; color < kHairColors; ++color) {
            const bool common = rarity == kRarityCommon;
            // The counter moves for common colours alone, since && stops before it for epic ones.
            // Swapping the operands would change which hair is on offer.
            const bool offered = common && ++hairVariantCounter % kHairOfferStride == 1;
            ItemDescriptor& variant = variants.emplace_back(row);
            variant.itemID = Concat(row.itemID, common ? "_common" : "_epic", color);
            variant.rarity = rarity;
            // Offered variants keep the row's availability; epic ones are not among them.
            if (!offered) variant.availability = "NA";
        }
    }
    return variants;
}

// The descriptor lives on its own in records, so growth of that list does not move it. A later
// item with the same ID takes over the lookup, while the older descriptor stays alive for those
// who still point to it.
const ItemDescriptor* LocalItemData::Keep(ItemDescriptor item) {
    const ItemDescriptor* kept = records.emplace_back(std::make_unique<ItemDescriptor>(std::move(item))).get();
    return itemsByID[kept->itemID] = kept;
}

// Besides parsing, notes the owner of a doll_ item in dolls, once per owner. ItemFromLine does the
// same parsing without this side effect.
std::optional<ItemDescriptor> LocalItemData::ParseItem(std::string_view line) {
    const std::optional<ItemDescriptor> item = ItemFromLine(line);
    if (item && item->type.starts_with("doll_") && !Includes(dolls, item->dollID)) dolls.push_back(item->dollID);
    return item;
}

std::optional<TownDescriptor> LocalItemData::ParseTownDescriptor(std::string_view line) {
    const Row row = Split(line, ',');
    if (Count(row) < kTownColumns) return std::nullopt;
    // Level and sprite must both be numbers; otherwise the whole row is refused.
    const std::optional<int> level = ParseInt(row[1]);
    const std::optional<int> sprite = ParseInt(row[2]);
    if (!level || !sprite) return std::nullopt;
    return TownDescriptor{
        *level, *sprite, row[3], row[4], row[5], MissionText("MISSIONA_", row[0]), MissionText("MISSIONB_", row[0])};
}

void LocalItemData::OverrideItem(std::string_view row) {
    const std::optional<ItemDescriptor> item = ParseItem(row);
    if (!item) return Log::Warn("Item replacement failed: ", row);
    // The place must be found before Keep runs. Afterwards the lookup gives the new descriptor,
    // which is not in items yet, and the old one would not be replaced. Hair is not expanded here,
    // so a row replaces one variant by its full ID.
    const int place = IndexOf(items, GetItemDescriptor(item->itemID));
    (place >= 0 ? items[place] : items.emplace_back()) = Keep(*item);
    Log::Debug("Item ", item->itemID, place >= 0 ? " replaced" : " added");
}

void LocalItemData::OverrideTownDesc(std::string_view row) {
    const std::optional<TownDescriptor> location = ParseTownDescriptor(row);
    if (!location) return Log::Warn("Location replacement failed: ", row);
    const std::string id = FirstField(row);
    // Logged before Put, since afterwards the location would be found in both cases.
    Log::Debug("Location ", id, town_levels.Find(id) ? " replaced" : " added (override)");
    town_levels.Put(id, *location);
}

}  // namespace roam
