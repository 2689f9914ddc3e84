#pragma once

#include "core/singleton.h"

namespace roam {

/// The items that the player owns.
class InventoryStore : public Singleton<InventoryStore> {
public:
    bool HaveItem(const std::string& itemID) const;
    /// True when that made a new entry.
    bool AddItemToInventory(const std::string& itemID, int quantity, const std::string& param, bool bSaveToDB);
    /// Adds without saving; ApplyAllPackageItems saves.
    void AddPackageItemToInventory(const std::string& itemID, int quantity, const std::string& param);
    void ApplyAllPackageItems();
};

}  // namespace roam
