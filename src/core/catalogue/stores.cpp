// The stores' weekly shelves, prices, and prizes drawn from a store's stock.

#include "core/catalogue/catalogue.h"
#include "core/config/configuration.h"
#include "core/player_data.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"

namespace roam {
namespace {

constexpr int kDaysPerWeek = 7;
// Redraws use up numbers of the week's series, so another limit here can change the later slots of
// a store that runs short.
constexpr int kRedraws = 50;
constexpr float kCommonPrizeOdds = 0.7f;
constexpr float kCommonOrRarePrizeOdds = 0.9f;
constexpr std::string_view kFallbackTheme = "Generic";
constexpr std::string_view kPrizeTypes = "clothing,shoe,hat,eyeglasses,accessory";

// The second bound is a running total and includes the first. With 0.7 and 0.9, a draw of 0.7 is
// common, 0.75 rare and 0.95 epic.
int RarityFor(float draw, float commonOdds, float commonOrRareOdds) {
    if (draw <= commonOdds) return kRarityCommon;
    return draw <= commonOrRareOdds ? kRarityRare : kRarityEpic;
}

}  // namespace

std::vector<ItemSlot> LocalItemData::GetStoreSlots(std::string_view store) {
    // A Monday, so the week number steps up between Sunday and Monday. Days 0 to 6 give seed 0 and
    // day 7 gives seed 1.
    const DateTime firstMonday(2000, 1, 3);
    const int days = (PlayerData::UtcNow() - firstMonday).DaysPart();
    // Starting the series afresh on each call is what makes a second call in the same week list
    // the same shelves. It also resets store_rnd for whoever draws from it next.
    store_rnd = StoreRandom(days / kDaysPerWeek);
    Log::Debug("Seed: ", days / kDaysPerWeek, " DayOfWeek: ", days % kDaysPerWeek);
    const storeslots* plan = GetStoreByName(store);
    if (!plan) return {};

    ItemList picked;
    // Adds what it finds to picked, so that a later slot does not show it again. The player's
    // gender is left out of the draw, as it would make the shelves differ between players.
    const auto draw = [&](const storeslot& slot) {
        const ItemDescriptor* item = GetRandomItemForSlot(picked, store, slot, false);
        if (item) picked.push_back(item);
        return item;
    };
    // Every slot is drawn before any is replaced, so that what one player owns does not shift the other slots.
    std::vector<ItemSlot> listing;
    for (const storeslot& slot : plan->slots) listing.push_back({draw(slot), slot.iMinLevel});
    for (int i = 0; i < Count(listing); ++i) {
        // A reference to the pointer in the listing, so the assignment below changes the slot
        // itself. The refused item stays in picked and cannot come back as its own replacement.
        const ItemDescriptor*& item = listing[i].itemDesc;
        if (item && !PlayerData::MayHave(*item)) item = draw(plan->slots[i]);
    }
    // Has to wait until the loop is done, which relies on listing and plan->slots having the same
    // indices. Callers can count on each entry having an item.
    std::erase_if(listing, [](const ItemSlot& entry) { return !entry.itemDesc; });
    return listing;
}

const storeslots* LocalItemData::GetStoreByName(std::string_view store) const {
    for (const storeslots& plan : PlayerData::Balance().stores) {
        if (plan.sStoreName == store) return &plan;
    }
    return nullptr;
}

const ItemDescriptor* LocalItemData::GetRandomItemForSlot(const ItemList& picked, std::string_view store,
                                                          const storeslot& slot, bool checkGender) {
    // Leaves before a number is drawn, so an empty slot does not shift the ones after it. Below(0)
    // would also give index 0 into an empty list.
    if (slot.items.empty()) return nullptr;
    // The odds are shares, turned into running bounds here: 0.6 and 0.3 give 0.6 and 0.9, and the
    // rest is epic. The number is drawn even if the VIP theme then overrules the rarity, so both
    // kinds of slot use the series alike.
    int rarity = RarityFor(static_cast<float>(store_rnd.Real()), slot.odds[0], slot.odds[0] + slot.odds[1]);
    const storeslotitem& wanted = slot.items[store_rnd.Below(Count(slot.items))];
    if (wanted.sTheme == "VIP") rarity = kRarityVIP;

    std::string_view theme = wanted.sTheme;
    // Holds theme by reference, so the redraws further down use the fallback theme once it has
    // been set.
    const auto draw = [&] { return GetRandomItemByStore(store, rarity, wanted.iTier, theme, checkGender); };
    const ItemDescriptor* item = draw();
    // The rarity and tier stay as they were. A VIP slot without stock therefore looks for generic
    // items of VIP rarity.
    if (!item && theme != kFallbackTheme) {
        theme = kFallbackTheme;
        item = draw();
    }
    if (!item) return nullptr;

    // The draws are independent, so a small stock may yield the same picked item many times. The
    // limit ends the loop when the whole stock is already on the shelves.
    for (int i = 0; i < kRedraws && Includes(picked, item); ++i) item = draw();
    if (!Includes(picked, item)) return item;
    Log::Debug("No more item for the given parameters rarity:", rarity, " tier:", wanted.iTier,
               " theme:", wanted.sTheme);
    return nullptr;
}

const ItemDescriptor* LocalItemData::GetRandomItemByStore(std::string_view store, int rarity, int tier,
                                                          std::string_view theme, bool checkGender) {
    const std::string wanted = ToLower(theme);
    if (wanted == "vip") rarity = kRarityVIP;
    const Gender gender = checkGender ? PlayerData::Gender() : Gender::BOTH;
    // The pick below is an index into this list, so a week's shelves depend on the catalogue's
    // contents and on the order in which the list is built.
    const ItemList stock = ItemsWhere([&](const ItemDescriptor& item) {
        if (item.availability != store || item.rarity != rarity || item.tier != tier || !item.Suits(gender))
            return false;
        const std::string own = ToLower(item.theme);
        // Generic also takes items that name no theme. VIP takes its own theme alone, and for
        // other themes the item's own theme has to be active.
        if (wanted == "generic") return own.empty() || own == wanted;
        return wanted == "vip" ? own == wanted : IsThemeActive(own);
    });
    if (!stock.empty()) return stock[store_rnd.Below(Count(stock))];
    Log::Debug("No random item found for store:", store, " rarity:", rarity, " tier:", tier, " theme:", theme);
    return nullptr;
}

// Zero stands for no item, for starting and day items, and also for a tier and rarity that the
// balance has no price for.
int LocalItemData::GetPrice(const ItemDescriptor* item) const {
    if (!item || item->availability == "Start" || item->availability.starts_with("Day")) return 0;
    // VIP items are charged at the rare price of their tier.
    const int rarity = item->rarity == kRarityVIP ? kRarityRare : item->rarity;
    for (const itemcost& cost : PlayerData::Balance().prices) {
        if (cost.iTier == item->tier && cost.iRarity == rarity) return cost.iPrice;
    }
    return 0;
}

// The listing serves to keep prizes off this week's shelves. Building it restarts store_rnd, but
// the prize's rarity comes from Random and is not tied to the week.
const ItemDescriptor* LocalItemData::GetMultipurposeRandomItemByStoreName(std::string_view store) {
    const std::vector<ItemSlot> listing = GetStoreSlots(store);
    const int maxTier = PlayerData::Tier();
    // Steps down when nothing fits: a draw of 0.95 tries epic, then rare, then common. It does not
    // step up, so a common draw has one try.
    for (int rarity = RarityFor(Random::Real(), kCommonPrizeOdds, kCommonOrRarePrizeOdds); rarity >= 0; --rarity) {
        const auto* item = GetRandomItemByTypes(listing, store, kPrizeTypes, PlayerData::Gender(), rarity, maxTier);
        if (item) return item;
    }
    return nullptr;
}

const ItemDescriptor* LocalItemData::GetRandomItemByTypes(const std::vector<ItemSlot>& listing, std::string_view stores,
                                                          std::string_view types, Gender gender, int rarity,
                                                          int maxTier) const {
    return PickAny(ItemsWhere([&](const ItemDescriptor& item) {
        // Reads itemDesc without a check, so the listing must have no empty entries; GetStoreSlots
        // removes them.
        const auto showsIt = [&](const ItemSlot& entry) { return entry.itemDesc->itemID == item.itemID; };
        return item.tier <= maxTier && item.rarity == rarity && item.Suits(gender) && item.IsInPool(stores) &&
               item.IsOfTypes(types) && !PlayerData::Owns(item.itemID) && PlayerData::MayHave(item) &&
               std::none_of(listing.begin(), listing.end(), showsIt);
    }));
}

// Null means either that no drop is left or that no item fitted.
const ItemDescriptor* LocalItemData::GetRandomItemForMinigame() {
    return PlayerData::HasItemDropLeft() ? GiveStoreItem("minigame") : nullptr;
}

const ItemDescriptor* LocalItemData::GetRandomItemForLevelUp() { return GiveStoreItem("level-up"); }

// The item has already been given to the player when it is returned, so callers have only to show
// it.
const ItemDescriptor* LocalItemData::GiveStoreItem(std::string_view occasion) {
    // Indexed by the value of Gender, so the order here must follow that enumeration.
    static constexpr std::string_view kGenderNames[] = {"BOTH", "BOY", "GIRL"};
    const ItemDescriptor* item = GetMultipurposeRandomItemByStoreName("StoreClothing");
    if (!item) {
        Log::Debug("No random item was found for the ", occasion, ".");
        return nullptr;
    }
    Log::Debug("Item for the ", occasion, ": ", item->itemID, " type:", item->type, " tier:", item->tier,
               " rarity:", item->rarity, " gender:", kGenderNames[static_cast<int>(item->gender)]);
    PlayerData::Give(*item);
    return item;
}

// Draws from items whose availability is empty, which belong to no store. The leftOut list is
// compared by pointer, so it must hold the catalogue's own descriptors.
const ItemDescriptor* LocalItemData::GetRandomItemByRarity(int rarity, const ItemList& leftOut) const {
    return PickAny(ItemsWhere([&](const ItemDescriptor& item) {
        return item.availability.empty() && item.rarity == rarity && !PlayerData::Owns(item.itemID) &&
               !Includes(leftOut, &item);
    }));
}

}  // namespace roam
