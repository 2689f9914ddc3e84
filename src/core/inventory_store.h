#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/storage/json.h"

namespace roam {

struct inventory_item {
    std::string itemID;
    std::string param;  ///< A variant of the item; usually "".
    int qty = 0;        ///< Counted in memory only: an entry is always saved as one.

    static void Describe(Type<inventory_item>& type);
};

struct BackendInventory {
    std::vector<inventory_item> items;  ///< In the order in which they were won; each id and variant once.

    void ResetToDefault() { items.clear(); }
};

/// The items that the player owns. An account's cloud copy lists only how they differ from the packaged reference
/// inventory, under compressed ids.
class InventoryStore : public Singleton<InventoryStore> {
public:
    static constexpr char kFileName[] = "Inventory.dat";

    BackendInventory inventory;

    static void Describe(Type<InventoryStore>& type);

    bool IsLoaded() const { return bInventoryLoaded; }
    /// In any variant.
    bool HaveItem(const std::string& itemID) const;
    std::vector<std::string> GetInventoryBuildings() const;

    /// True when that made a new entry.
    bool AddItemToInventory(const std::string& itemID, int quantity, const std::string& param, bool bSaveToDB);
    /// Adds without saving; ApplyAllPackageItems saves.
    void AddPackageItemToInventory(const std::string& itemID, int quantity, const std::string& param);
    void ApplyAllPackageItems() const { SaveInventoryToFile(); }

    void LoadInventoryFromFile();
    void SaveInventoryToFile() const;
    void ResetInventory();

    void LoadReferenceInventory();
    /// Hands the difference from the reference to the player's record for the cloud, unless nothing is owned beyond
    /// the reference.
    void DatabaseWriteInventory();
    /// Adds what the cloud copy and the reference hold. Nothing is removed.
    void MergeCloudInventory(const Json& cloud);
    /// Every owned building counts as visited.
    void MergeCloudLocationsVisit() const;

    // The keys of the file: "coat&red", "hat&no-param".
    static std::string GetRealItemID(const std::string& itemID, const std::string& param);
    static std::string GetItemIDFromRealItemID(const std::string& realItemID);
    static std::string GetParamFromRealItemID(const std::string& realItemID);

    // The keys of the cloud copy: "&ohome", "coat&pred".
    static std::string GetDBID(const std::string& itemID, const std::string& sParam);
    static std::string GetItemIDFromDBID(const std::string& dbID);
    static std::string GetParamFromDBID(const std::string& dbID);

private:
    const Json& Reference();
    void MergeExtraItems(const Json& items);

    bool bInventoryLoaded = false;
    std::optional<Json> reference_inventory;
};

}  // namespace roam
