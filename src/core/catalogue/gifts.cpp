// Heart gifts and the daily calendar.

#include "core/catalogue/catalogue.h"
#include "core/notifications_manager.h"
#include "core/player_data.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kHeartPool = "HeartGift";
constexpr std::string_view kHalloweenPool = "HalloweenGift";
constexpr std::string_view kChristmasPool = "ChristmasGift";
// Lies outside the real rarities, which start at 0, so it cannot be mistaken for one.
constexpr int kCommonOrRare = -1;
constexpr int kGiftChoices = 3;
/// The calendar has seven days; after the last there is nothing to come back for.
constexpr int kLastDayWithReminder = 6;

/// One time in ten.
bool DrawsDecoration() {
    const float draw = Random::Real(0, 10);
    return draw >= 1 && draw < 2;
}

// Only the location needs lowering, as the text built from the day is lower case already: "Day_3"
// matches day 3.
bool IsDay(std::string_view location, int day) { return ToLower(location) == Concat("day_", day); }

}  // namespace

// Counts what is not yet owned, so it falls to 0 once the player has every common and rare heart
// gift open to them.
int LocalItemData::GetRemainingGiftCount() const { return Count(GetRandomItemList(kCommonOrRare, kHeartPool)); }

// The special value takes rarities below epic, that is 0 and 1; any other value must match
// exactly. Owned items stay in the list, and callers that do not want them use GetRandomItemList.
ItemList LocalItemData::GetRandomItemListForRarity(int rarity, std::string_view pool) const {
    return ItemsWhere([&](const ItemDescriptor& item) {
        const bool fits = rarity == kCommonOrRare ? item.rarity < kRarityEpic : item.rarity == rarity;
        return fits && item.IsInPool(pool) && PlayerData::MayHave(item);
    });
}

ItemList LocalItemData::GetRandomItemList(int rarity, std::string_view pool) const {
    ItemList list = GetRandomItemListForRarity(rarity, pool);
    std::erase_if(list, [](const ItemDescriptor* item) { return PlayerData::Owns(item->itemID); });
    return list;
}

// Draws from unowned items, so it gives null once the common heart gifts are used up. The VIP and
// Christmas draws below keep owned items in and can repeat them.
const ItemDescriptor* LocalItemData::GetRandomGift() const {
    return PickAny(GetRandomItemList(kRarityCommon, kHeartPool));
}

const ItemDescriptor* LocalItemData::GetRandomVIPItem() const {
    return PickAny(GetRandomItemListForRarity(kRarityVIP, kHeartPool));
}

const ItemDescriptor* LocalItemData::GetRandomVIPHalloweenItem() const {
    return PickAny(GetRandomItemListForRarity(kRarityVIP, kHalloweenPool));
}

const ItemDescriptor* LocalItemData::GetRandomVIPChristmasItem() const {
    return PickAny(GetRandomItemListForRarity(kRarityVIP, kChristmasPool));
}

const ItemDescriptor* LocalItemData::GetRandomChristmasItem() const {
    return PickAny(GetRandomItemListForRarity(kRarityCommon, kChristmasPool));
}

// Settles the special item first, because it decides how many ordinary ones are needed, and puts
// it last in the result. Ownership plays no part in the choice.
ItemList LocalItemData::GetRandomGiftItemSelection() const {
    ItemList regular = GetRandomItemListForRarity(kRarityCommon, kHalloweenPool);
    // The Halloween list is replaced, not topped up: with two such items the ordinary choices all
    // come from the heart pool.
    if (Count(regular) < kGiftChoices) regular = GetRandomItemListForRarity(kRarityCommon, kHeartPool);
    // With vip set this draws among VIP decorations, otherwise among those of all other rarities.
    // An availability of "NA" keeps a decoration out of both.
    const auto decoration = [&](bool vip) {
        return PickAny(ItemsWhere([&](const ItemDescriptor& item) {
            return item.type == "customization" && item.availability != "NA" && (item.rarity == kRarityVIP) == vip;
        }));
    };

    // Where there is no decoration to draw, the usual pool stands in.
    const ItemDescriptor* special = GetRandomVIPHalloweenItem();
    // A Halloween VIP item goes first whenever there is one. Failing that, a VIP decoration gets
    // its one chance in ten, and the heart pool's VIP items come last.
    if (!special && DrawsDecoration()) special = decoration(true);
    if (!special) special = GetRandomVIPItem();

    // Two places beside a special item, or three without one, make three either way. The places
    // start as null, which the test for a missing item in the loop relies on.
    ItemList choice(special ? kGiftChoices - 1 : kGiftChoices);
    for (const ItemDescriptor*& item : choice) {
        if (DrawsDecoration()) item = decoration(false);
        if (!item) item = PickAny(regular);
    }
    // An item equal to the one before it is redrawn once, not until it differs, so a pool with a
    // single item cannot hang the loop.
    for (int i = Count(choice) - 1; i > 0; --i) {
        if (choice[i] == choice[i - 1]) choice[i] = PickAny(regular);
    }
    choice.push_back(special);
    // Drops the null special pushed just above when there was none, and any place that an empty
    // pool left unfilled.
    std::erase(choice, nullptr);
    return choice;
}

// Null is ignored, so a caller may pass on a choice that was not made. The item is marked and
// given even when there is no player record; only the log entry needs one.
void LocalItemData::GiftItemSelected(const ItemDescriptor* item) {
    if (!item) return;
    const Files::Together gift;  // Its new mark and the thing itself.
    SetNewState(item->itemID, true);
    if (!Includes(newItems, item)) newItems.push_back(item);
    SaveUsageStatistics();
    PlayerData::Give(*item);
    if (PlayerRecord* const record = PlayerRecord::Current()) record->LogHeartGift(Scenes::ActiveName(), *item);
}

// Without a player record the count is 0, so no day from 1 on counts as reached.
int LocalItemData::GetDailyGiftReceivedCount() const {
    const PlayerRecord* const record = PlayerRecord::Current();
    return record ? record->DailyGiftsReceived() : 0;
}

// Ignores whether the day has been reached; GetDailyGift adds that test.
const ItemDescriptor* LocalItemData::GetDescOfDailyGift(int day) const {
    return FirstWhere([&](const ItemDescriptor& item) { return IsDay(item.location, day); });
}

const ItemDescriptor* LocalItemData::GetDailyGift(int day) const {
    return day <= GetDailyGiftReceivedCount() ? GetDescOfDailyGift(day) : nullptr;
}

// The count of gifts received doubles as the number of the latest day.
const ItemDescriptor* LocalItemData::GetLastDailyGift() const { return GetDailyGift(GetDailyGiftReceivedCount()); }

const DollTierDescriptor* LocalItemData::GetDailyDoll(int day) const {
    if (day > GetDailyGiftReceivedCount()) return nullptr;
    for (const auto& [id, doll] : dolltiers) {
        if (IsDay(doll.locationID, day)) return &doll;
    }
    return nullptr;
}

const DollTierDescriptor* LocalItemData::GetLastDailyDoll() const { return GetDailyDoll(GetDailyGiftReceivedCount()); }

// The doll is looked up after ReceiveDailyGift, so the count in use is the one that holds once the
// gift is in. A gift without a doll answers false, with no log entry or reminder.
bool LocalItemData::IsDailyGiftReceived() {
    PlayerRecord* const record = PlayerRecord::Current();
    const DollTierDescriptor* doll = record && record->ReceiveDailyGift() ? GetLastDailyDoll() : nullptr;
    if (!doll) return false;
    const int day = GetDailyGiftReceivedCount();
    record->LogDailyGift(Scenes::ActiveName(), day, *doll);
    const auto notifications = NotificationsManager::Instance();
    // Day 6 still sends a reminder; day 7 does not.
    if (notifications && day <= kLastDayWithReminder) notifications->SendDailyRewardNotification();
    return true;
}

}  // namespace roam
