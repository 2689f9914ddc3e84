// What each page of the wardrobe lists.

#include "avatar/panels/wardrobe_pages.h"

#include "avatar/character_renderer.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/panels/wardrobe_panel.h"
#include "core/catalogue/catalogue.h"
#include "core/doll_bar.h"
#include "core/game_state.h"
#include "core/inventory_store.h"
#include "platform/lists.h"

namespace roam {

namespace {

// A page's number is its index here. Entry 0 has no types and stands for no page, so real pages
// start at 1.
const WardrobePage kPages[] = {{},
                               {{"clothing", "doll_clothing"}, "role_clothing"},
                               {{"hat", "doll_hat"}, ""},
                               {{"shoe", "doll_shoes"}, "role_shoes"},
                               {{"eyeglasses", "accessory"}, ""},
                               {{"hair", "doll_hair"}, ""}};

// The highest sort value comes first. Each kind counts down from its first value, and so keeps its order.
constexpr int kFirstPlain = 999;
constexpr int kPlainStep = 6;
// VIP items run 1452, 1448, 1444 and plain ones 999, 993, 987. The first 114 VIP items thus stay
// above every plain one, the last of them at 1000.
constexpr int kFirstVIP = 1452;
constexpr int kVIPStep = 4;
// Lifts a new item over the other kind: the first plain one gets 999 + 1005 = 2004 and passes a
// VIP item's 1452.
constexpr int kNewBonus = 1005;
// Outweighs both other advantages: a first plain item reaches 5999, while a new VIP item has at
// most 2457.
constexpr int kJustWonBonus = 5000;

struct metaDesc {
    const ItemDescriptor* desc;
    int sortValue;
};

bool IsDollItem(const ItemDescriptor& item) { return item.type.starts_with("doll_"); }

/// One tile stands for each skin, but every colour of a hair style has its own.
void AddOnce(ItemList& list, const ItemDescriptor* item) {
    const auto same = [item](const ItemDescriptor* other) {
        return item->type == "hair" ? other->itemID == item->itemID : other->animationSkin == item->animationSkin;
    };
    // The first entry stays, so the order in which CollectItems adds things decides which of two
    // equals is listed.
    if (std::ranges::none_of(list, same)) list.push_back(item);
}

/// The dolls of a location share their clothes, but not their hair.
bool IsOnLoan(const ItemDescriptor& item) {
    // Without a doll bar nothing is on loan. Doll hair also needs a target doll, so none is listed
    // while the avatar is dressed.
    const DollBar* const menu = DollBar::Current();
    if (!menu || !Includes(menu->dollList, item.dollID)) return false;
    return item.type != "doll_hair" || (TargetDoll() && TargetDoll()->currentDollID == item.dollID);
}

}  // namespace

// A number out of range gives the empty page 0 instead of failing.
const WardrobePage& WardrobePage::Get(int page) { return kPages[HasIndex(kPages, page) ? page : 0]; }

int WardrobePage::Of(std::string_view type) {
    for (int page = 1; page < Count(kPages); ++page) {
        if (Includes(kPages[page].types, type)) return page;
    }
    return 0;
}

// Decorations are listed by theme and ignore the page. A theme other than these two lists nothing.
bool inventory_uiext::IsOnPage(const ItemDescriptor& item) const {
    if (currentTheme == kDecorationTheme) return item.type == "customization";
    return currentTheme == kWardrobeTheme && WardrobePage::Of(item.type) == currentPage;
}

ItemList inventory_uiext::CollectItems() const {
    const auto catalogue = LocalItemData::Instance();
    ItemList list;
    // The cheat replaces ownership and loans altogether, and returns before the inventory is read.
    if (gin::cheat_show_all_items) {
        for (const ItemDescriptor* item : catalogue->GetLocalInventory()) {
            const bool offered = item->availability != "NA" && item->availability != "StoreCostume";
            if (offered && IsOnPage(*item) && item->type != "doll_hair") AddOnce(list, item);
        }
        return list;
    }
    const auto store = InventoryStore::Instance();
    if (!store) return list;
    for (const inventory_item& owned : store->inventory.items) {
        const ItemDescriptor* item = catalogue->GetItemDescriptor(owned.itemID);
        // Items the catalogue no longer knows are skipped, and doll items are left to the loan
        // loop below. An item tied to a location also needs that location visited.
        if (!item || IsDollItem(*item) || !IsOnPage(*item)) continue;
        if (item->location.empty() || gin::IsLocationVisited(item->location)) AddOnce(list, item);
    }
    // Loans come last, so an owned item with the same skin takes precedence.
    for (const ItemDescriptor* item : catalogue->dollItems) {
        if (IsOnPage(*item) && IsOnLoan(*item)) AddOnce(list, item);
    }
    return list;
}

// Each kind counts its own items, in the order collected. A plain item, a VIP item and a new plain
// item get 999, 1452 and 993 + 1005 = 1998, and are listed in reverse. A null newItem matches
// nothing.
ItemList inventory_uiext::ListItems(const ItemDescriptor* newItem) const {
    std::vector<metaDesc> entries;
    int plainCount = 0;
    int vipCount = 0;
    for (const ItemDescriptor* item : CollectItems()) {
        int value =
            item->rarity == kRarityVIP ? kFirstVIP - kVIPStep * vipCount++ : kFirstPlain - kPlainStep * plainCount++;
        if (item == newItem) value += kJustWonBonus;
        const usageStat* usage = LocalItemData::Instance()->GetUsageStats(item->itemID);
        if (usage && usage->isNew) value += kNewBonus;
        entries.push_back({item, value});
    }
    // Equal values keep the order in which they were collected.
    std::ranges::stable_sort(entries, std::greater{}, &metaDesc::sortValue);

    ItemList sorted;
    for (const metaDesc& entry : entries) sorted.push_back(entry.desc);
    return sorted;
}

}  // namespace roam
