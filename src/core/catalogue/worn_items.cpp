// What the player wears, and what every player owns from the start.

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/inventory_store.h"
#include "core/player_data.h"
#include "core/users_look.h"
#include "platform/log.h"

namespace roam {
namespace {

constexpr size_t kHairColorDigits = 2;
/// Clothing, shoes, hat, accessory, necklace and hair, as CharacterPart numbers them.
constexpr int kWornParts[] = {3, 4, 5, 6, 7, 2};

}  // namespace

const ItemDescriptor* LocalItemData::GetItemDescruptorByAnimSkin(std::string_view skin, bool noHairCheck) const {
    // Worn hair carries two colour digits at its end that the items' skins lack: "long07" is
    // looked up as "long". The min keeps a skin shorter than two characters from wrapping below
    // zero; it becomes empty and matches no hair.
    const std::string_view hairSkin = skin.substr(0, skin.size() - std::min(skin.size(), kHairColorDigits));
    const UsersLook* const look = UsersLook::Current();
    return FirstWhere([&](const ItemDescriptor& item) {
        if (item.animationSkin.empty()) return false;
        if (noHairCheck || item.type != "hair") return item.animationSkin == skin;
        // The colour variants of a style share one skin, so the look picks among them by ID.
        // Without a look the first variant matches.
        return item.animationSkin == hairSkin && (!look || look->IsHairColorMatching(item.itemID));
    });
}

void LocalItemData::SyncStartingItems() {
    Log::Debug("Synchronising the starting items.");
    const ItemList missing = ItemsWhere(
        [](const ItemDescriptor& item) { return item.availability == "Start" && !PlayerData::Owns(item.itemID); });
    const auto inventory = InventoryStore::Instance();
    for (const ItemDescriptor* item : missing) {
        Log::Debug("Missing starting item: ", item->itemID);
        // A starting quantity of 0 still gives one item.
        inventory->AddPackageItemToInventory(item->itemID, item->startingQuantity != 0 ? item->startingQuantity : 1,
                                             "");
    }
    // Applied once for the whole batch, and not at all when nothing was missing.
    if (!missing.empty()) inventory->ApplyAllPackageItems();
}

// False for "off" and for a skin that no item has. The item is added but not applied; the caller
// does that.
bool LocalItemData::AddCurrentSkinToInventory(std::string_view skin) {
    const ItemDescriptor* item = skin == "off" ? nullptr : GetItemDescruptorByAnimSkin(skin, false);
    if (item) InventoryStore::Instance()->AddPackageItemToInventory(item->itemID, 1, "");
    return item != nullptr;
}

void LocalItemData::AddCurrentItemsToInventory(int character) {
    Log::Debug("Add current items to inventory");
    bool added = false;
    // The |= runs the call for each part, where || would stop after the first item added.
    for (const int part : kWornParts) added |= AddCurrentSkinToInventory(gin::GetCustomization(character, part));
    if (added) InventoryStore::Instance()->ApplyAllPackageItems();
}

}  // namespace roam
