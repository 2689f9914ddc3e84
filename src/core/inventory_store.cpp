/*
 * Keeps the list of what the player owns in memory and carries it to a local save file and to the
 * player's cloud record. Loading replaces the list, and cloud and packaged reference items are
 * then merged in where the item is not yet held. Additions go through one method, which can save
 * to both places or leave that to its caller. The cloud gets only differences from the reference
 * list. File and cloud each have their own key format, so a key must be read with the functions
 * that match the ones that wrote it.
 */
#include "core/inventory_store.h"

#include <algorithm>
#include <array>

#include "core/backend_log.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/player_data.h"
#include "core/save_file.h"
#include "core/table_text.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"

namespace roam {

namespace {

// What the player owns goes back with its file when an action that changed it cannot be saved whole.
const Files::Beside keptInventory([] {
    const Ref<InventoryStore> store = InventoryStore::Instance();
    if (!store) return Files::Beside::Restore();
    // The capture is a copy of the list as it stands now. The store is looked up again on
    // restoring, since the present one may be gone by then.
    return Files::Beside::Restore([kept = store->inventory] {
        if (const Ref<InventoryStore> now = InventoryStore::Instance()) now->inventory = kept;
    });
});

// Part of the saved file's keys, and read back as an empty param, so no real param may have this
// text.
constexpr char kNoParam[] = "no-param";
constexpr char kParamMark[] = "&p";

struct Abbreviation {
    const char* full;
    const char* brief;
};
// Each short form must be unique and differ from "&p", which marks the param. The forms are part
// of cloud keys, so changing one makes stored keys read differently.
constexpr std::array<Abbreviation, 6> kAbbreviations{{{"_normal", "&n"},
                                                      {"_default", "&d"},
                                                      {"_empty", "&e"},
                                                      {"_common", "&c"},
                                                      {"dollhouse_", "&o"},
                                                      {"accessory_", "&a"}}};

std::string Expand(std::string dbID) {
    for (const auto& [full, brief] : kAbbreviations) dbID = Replace(dbID, brief, full);
    return dbID;
}

}  // namespace

ROAM_COMPONENT(InventoryStore);

void inventory_item::Describe(Type<inventory_item>& type) {
    type.Field("itemID", &inventory_item::itemID);
    type.Field("param", &inventory_item::param);
    type.Field("qty", &inventory_item::qty);
}

void InventoryStore::Describe(Type<InventoryStore>& type) {
    type.Field("bInventoryLoaded", &InventoryStore::bInventoryLoaded).InspectOnly();
}

bool InventoryStore::HaveItem(const std::string& itemID) const {
    // Compares the item alone: held with any param, it counts as held.
    return std::ranges::find(inventory.items, itemID, &inventory_item::itemID) != inventory.items.end();
}

std::vector<std::string> InventoryStore::GetInventoryBuildings() const {
    std::vector<std::string> buildings;
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return buildings;
    for (const inventory_item& owned : inventory.items) {
        // Items that the catalogue does not know are passed over.
        const ItemDescriptor* item = catalogue->GetItemDescriptor(owned.itemID);
        if (item && item->type == "building") buildings.push_back(owned.itemID);
    }
    return buildings;
}

bool InventoryStore::AddItemToInventory(const std::string& itemID, int quantity, const std::string& param,
                                        bool bSaveToDB) {
    // An entry is a pair of item and param: the same item with another param gets an entry of its
    // own.
    const auto entry = std::ranges::find_if(
        inventory.items, [&](const inventory_item& owned) { return owned.itemID == itemID && owned.param == param; });
    // Worked out before `push_back`, which can invalidate `entry`. It is also the result: false
    // means that only the quantity grew.
    const bool isNew = entry == inventory.items.end();
    if (isNew) {
        Log::Debug("Add item to inventory ", itemID);
        inventory.items.push_back({itemID, param, quantity});
    } else {
        entry->qty += quantity;
    }
    if (bSaveToDB) {
        SaveInventoryToFile();
        DatabaseWriteInventory();
    }
    return isNew;
}

// Changes memory only, so the caller has to save once its items are in.
void InventoryStore::AddPackageItemToInventory(const std::string& itemID, int quantity, const std::string& param) {
    AddItemToInventory(itemID, quantity, param, false);
}

void InventoryStore::LoadInventoryFromFile() {
    // Without a reset, loading again would add every saved item a second time. When the file
    // cannot be read, the default list is what remains.
    inventory.ResetToDefault();
    const Json saved = SaveFile::Read(kFileName).value_or(Json());
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    for (const auto& [key, entry] : saved.Members()) {
        const inventory_item& owned = inventory.items.emplace_back(
            inventory_item{GetItemIDFromRealItemID(key), GetParamFromRealItemID(key), entry["qty"].AsInt(1)});
        // Kept for a later version that knows it; what lists the inventory passes it over.
        if (catalogue && !catalogue->GetItemDescriptor(owned.itemID)) {
            BackendLog::Warn(kFileName, " holds \"", owned.itemID, "\", which the catalogue does not know.");
        }
    }
    bInventoryLoaded = true;
}

void InventoryStore::SaveInventoryToFile() const {
    Json saved = Json::Object();
    for (const inventory_item& owned : inventory.items) {
        saved.Set(GetRealItemID(owned.itemID, owned.param), Json::Object({{"qty", 1}}));
    }
    SaveFile::Write(kFileName, saved);
}

// Resets memory and the file; nothing is sent to the cloud from here.
void InventoryStore::ResetInventory() {
    inventory.ResetToDefault();
    SaveInventoryToFile();
}

void InventoryStore::LoadReferenceInventory() {
    // Missing or unreadable text becomes an empty object, so the optional is filled either way and
    // `Reference` does not try again on each call.
    reference_inventory = Json::Parse(FindPackagedText("ref_inventory").value_or("")).value_or(Json::Object());
    if (reference_inventory->Size() == 0) BackendLog::Debug("File not found in resources: ref_inventory.json");
}

const Json& InventoryStore::Reference() {
    if (!reference_inventory) LoadReferenceInventory();
    return *reference_inventory;
}

// Builds the difference from the reference list: 1 for what was added, -1 for what is gone, and
// nothing for what is in both. Owning a hat and a shirt against a reference of shirt and shoes
// gives hat 1 and shoes -1.
void InventoryStore::DatabaseWriteInventory() {
    Json delta = Json::Object();
    for (const inventory_item& owned : inventory.items) {
        const std::string key = GetDBID(owned.itemID, owned.param);
        if (!Reference().Has(key)) delta.Set(key, 1);
    }
    if (delta.Size() == 0) return BackendLog::Debug("(CS) no inventory items to save yet");
    for (const Json::Member& member : Reference().Members()) {
        // Compared by item, not by whole key, so a reference item held with a different param is
        // not marked as gone.
        if (!HaveItem(GetItemIDFromDBID(member.key))) delta.Set(member.key, -1);
    }
    if (PlayerRecord* const record = PlayerRecord::Current()) record->SaveInventoryToCloud(delta);
}

void InventoryStore::MergeCloudInventory(const Json& cloud) {
    // The cloud goes first: an item already held is skipped, so its cloud param wins over the one
    // in the reference list.
    MergeExtraItems(cloud);
    MergeExtraItems(Reference());
    SaveInventoryToFile();  // A return to the title reads the file again.
}

void InventoryStore::MergeExtraItems(const Json& items) {
    for (const auto& [key, count] : items.Members()) {
        const std::string itemID = GetItemIDFromDBID(key);
        // Counts below 1, such as the -1 of a removed item, add nothing, and nothing held is taken
        // away. Saving is left to the caller, which writes the file once after both merges.
        if (count.AsInt() >= 1 && !HaveItem(itemID)) AddItemToInventory(itemID, 1, GetParamFromDBID(key), false);
    }
}

// Works from the list in memory, so the cloud's items must be merged before this for their
// buildings to count.
void InventoryStore::MergeCloudLocationsVisit() const {
    for (const std::string& building : GetInventoryBuildings()) {
        if (!gin::IsLocationVisited(building)) gin::VisitLocation(building);
    }
}

std::string InventoryStore::GetRealItemID(const std::string& itemID, const std::string& param) {
    // A hat without a param becomes "hat&no-param", and with the param red "hat&red".
    return itemID + "&" + (param.empty() ? kNoParam : param);
}

std::string InventoryStore::GetItemIDFromRealItemID(const std::string& realItemID) {
    return Split(realItemID, '&').front();
}

std::string InventoryStore::GetParamFromRealItemID(const std::string& realItemID) {
    const std::vector<std::string> pieces = Split(realItemID, '&');
    if (pieces.size() < 2) BackendLog::Warn("Error, no param in item ID!");
    // Both a missing param and the "no-param" text come back as empty; only the first is logged.
    return pieces.size() < 2 || pieces[1] == kNoParam ? "" : pieces[1];
}

// Shortens the item before the param is attached, so the param stays as written:
// "accessory_hat_normal" with "red" becomes "&ahat&n&pred".
std::string InventoryStore::GetDBID(const std::string& itemID, const std::string& sParam) {
    std::string dbID = itemID;
    for (const auto& [full, brief] : kAbbreviations) dbID = Replace(dbID, full, brief);
    return sParam.empty() ? dbID : dbID + kParamMark + sParam;
}

// Expanding has to come first. Cut at its first "&", "&ahat&n&pred" would give nothing; expanded,
// it is "accessory_hat_normal&pred" and gives the item.
std::string InventoryStore::GetItemIDFromDBID(const std::string& dbID) { return GetItemIDFromRealItemID(Expand(dbID)); }

std::string InventoryStore::GetParamFromDBID(const std::string& dbID) {
    const std::string expanded = Expand(dbID);
    // Turning "&p" into "&" gives the file's key format, "accessory_hat_normal&red", whose reader
    // returns "red". Testing for the mark first spares items without a param the warning.
    return Contains(expanded, kParamMark) ? GetParamFromRealItemID(Replace(expanded, kParamMark, "&")) : "";
}

}  // namespace roam
