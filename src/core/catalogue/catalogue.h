#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>

#include "core/catalogue/id_table.h"
#include "core/catalogue/records.h"
#include "core/catalogue/store_random.h"
#include "core/singleton.h"

namespace roam {

struct rewardbox;
struct storeslot;
struct storeslots;

/// The catalogue: every item, location and doll, read once from content/packages, and the rules that pick from them.
/// It outlives scenes, and so do the records that it hands out. A look-up or a draw that finds nothing gives null.
class LocalItemData : public Singleton<LocalItemData> {
public:
    using Gender = ItemDescriptor::Gender;
    /// The text of a table by its path, such as "packages/town"; nothing when there is no such table.
    using TableSource = std::function<std::optional<std::string>(const std::string& path)>;
    /// Hears of a row that was left out. Lines count from 1.
    using Complaint = std::function<void(const std::string& path, int line, const std::string& text)>;

    ItemList items;      ///< In catalogue order, which every first-match rule follows.
    ItemList dollItems;  ///< The dolls' own clothes, shoes, hair and hats.
    std::vector<std::string> dolls;
    IdTable<TownDescriptor> town_levels;
    IdTable<DollTierDescriptor> dolltiers;
    /// The experience in a location at which each of its dolls' unlock steps is reached.
    static constexpr std::array<int, 8> dollXPTable{1, 2, 4, 7, 11, 16, 21, 26};
    std::vector<std::string> active_themes;
    ItemList newItems;  ///< To be marked in the wardrobe. Not saved.
    /// By item id, or "DOLL_" and a doll id.
    std::map<std::string, usageStat> usageStatistics;
    MailSystemState mailSystemState;
    MissionsData missionsData;
    std::string countryCode;

    static void Describe(Type<LocalItemData>& type);
    void Start() override;
    void Update() override;

    // Reading.

    /// Reads the packaged tables and the save files.
    void ReadData();
    /// Replaces the items, locations and dolls by those of the tables.
    void ReadTables(const TableSource& source, const Complaint& complain);
    /// The packaged rows as they are written, for pictures, which are asked for also where there is no catalogue.
    static const std::vector<ItemDescriptor>& PackagedItemRows();
    static std::optional<DollTierDescriptor> FindPackagedDoll(std::string_view doll);
    /// Also notes the doll that a "doll_" row names.
    std::optional<ItemDescriptor> ParseItem(std::string_view line);
    static std::optional<TownDescriptor> ParseTownDescriptor(std::string_view line);
    /// Replaces or adds one row. A malformed one is logged and skipped.
    void OverrideItem(std::string_view row);
    void OverrideTownDesc(std::string_view row);

    // Look-ups.

    const ItemDescriptor* GetItemDescriptor(std::string_view itemID) const;
    const TownDescriptor* GetTownItemDescriptor(std::string_view location) { return town_levels.Find(location); }
    DollTierDescriptor* GetDollTierDescriptor(std::string_view doll) { return dolltiers.Find(doll); }
    const TownDescriptor* TownItemForLevel(int level) const;
    /// "" when no location has that scene.
    std::string TownItemIDForScene(std::string_view scene) const;
    /// The item that a worn skin belongs to. Unless `noHairCheck`, a hair skin ends in its two colour digits.
    const ItemDescriptor* GetItemDescruptorByAnimSkin(std::string_view skin, bool noHairCheck = false) const;
    ItemList GetLocalInventory() const { return items; }
    ItemList GetAllItemsFromType(std::string_view type) const;
    ItemList GetMissionItems(std::string_view subCategory) const;
    /// The items of an active theme that suit the gender, whatever their tier and rarity.
    ItemList GetItems(int tier, int bestRarity, Gender gender) const;
    /// Tier -1 is any tier; an empty availability is any but "Start".
    ItemList GetExactItems(int tier, int rarity, std::string_view availability) const;
    /// An open location of that type, or "".
    std::string GetRandomTownID(std::string_view locationType) const;
    const ItemDescriptor* GetRandomItem(std::string_view type) const;
    /// The term of a fun fact.
    static std::string GetRandomFact();
    void SetTheme(std::string_view theme);
    void ClearTheme(std::string_view theme);
    bool IsThemeActive(std::string_view themes) const;

    // Dolls, and what every player owns.

    /// The dolls that the bar offers in a location, in their order: those already on it, which keep their places, then
    /// the location's own, then those that the other player of a shared room brought.
    std::vector<std::string> GetDolls(std::string_view location, const std::vector<std::string>& onTheBar = {},
                                      const std::vector<std::string>& visitors = {});
    bool IsDollUnlocked(std::string_view doll);
    int GetDailyGiftReceivedCount() const;
    void SyncStartingItems();
    bool AddCurrentSkinToInventory(std::string_view skin);
    void AddCurrentItemsToInventory(int character);

    // New marks, 24-hour unlocks and the save files. Nothing is written until a Save call.

    void SetNewState(const std::string& key, bool isNew);
    void UnlockItemTimed(const std::string& key);
    usageStat* GetUsageStats(const std::string& key);
    bool AreThereNewInType(std::string_view type) const;
    /// Clears the new mark of the items of that type that are not listed.
    void CleanUpType(std::string_view type, const std::vector<std::string>& keptIDs);
    void CheckUnlockedItemTimings();
    void SaveUsageStatistics();
    void LoadUsageStatistics();
    void SaveMailSystem();
    void LoadMailSystem();
    void SaveMissionsData();
    void LoadMissionsData();

    // Stores.

    /// This week's listing, the same for every player.
    std::vector<ItemSlot> GetStoreSlots(std::string_view store);
    const storeslots* GetStoreByName(std::string_view store) const;
    const ItemDescriptor* GetRandomItemForSlot(const ItemList& picked, std::string_view store, const storeslot& slot,
                                               bool checkGender);
    const ItemDescriptor* GetRandomItemByStore(std::string_view store, int rarity, int tier, std::string_view theme,
                                               bool checkGender);
    int GetPrice(const ItemDescriptor* item) const;
    /// Something to wear that the player does not own and that is not on the shelves this week.
    const ItemDescriptor* GetMultipurposeRandomItemByStoreName(std::string_view store);
    const ItemDescriptor* GetRandomItemByTypes(const std::vector<ItemSlot>& listing, std::string_view stores,
                                               std::string_view types, Gender gender, int rarity, int maxTier) const;
    /// These two also put the item in the inventory.
    const ItemDescriptor* GetRandomItemForMinigame();
    const ItemDescriptor* GetRandomItemForLevelUp();
    const ItemDescriptor* GetRandomItemByRarity(int rarity, const ItemList& leftOut) const;

    // Rewards.

    /// Draws from a box of the player's tier, and puts the item in the inventory.
    const ItemDescriptor* GetRewardBox(const std::string& source, int rarity);
    int GetTierForCurrentLevel() const;
    /// The index of an entry, drawn by the odds; -1 for a box without entries.
    static int SelectRandomItemFromRewardBox(const rewardbox& box);
    const ItemDescriptor* GetItemFromRewardBox(std::string_view store, std::string_view types, int rarity, int maxTier,
                                               Gender gender, const ItemList& leftOut, bool allowOwned) const;
    std::optional<LevelUpReward> GetLevelupReward();
    bool IsRewardItemAvailable() const;

    // Gifts. Rarity -1 means common or rare.

    int GetRemainingGiftCount() const;
    ItemList GetRandomItemListForRarity(int rarity, std::string_view pool) const;
    /// The same without what the player owns.
    ItemList GetRandomItemList(int rarity, std::string_view pool) const;
    const ItemDescriptor* GetRandomGift() const;
    const ItemDescriptor* GetRandomVIPItem() const;
    const ItemDescriptor* GetRandomVIPHalloweenItem() const;
    const ItemDescriptor* GetRandomVIPChristmasItem() const;
    const ItemDescriptor* GetRandomChristmasItem() const;
    /// The three items of a heart gift; fewer only when the catalogue has no common gift at all.
    ItemList GetRandomGiftItemSelection() const;
    void GiftItemSelected(const ItemDescriptor* item);
    const ItemDescriptor* GetDescOfDailyGift(int day) const;
    /// These give null for a day that the player has not reached.
    const ItemDescriptor* GetDailyGift(int day) const;
    const ItemDescriptor* GetLastDailyGift() const;
    const DollTierDescriptor* GetDailyDoll(int day) const;
    const DollTierDescriptor* GetLastDailyDoll() const;
    /// Grants today's gift if it is still due, and answers whether that brought a doll.
    bool IsDailyGiftReceived();

    /// Finds the player's country and publishes it in `gin`.
    Routine GetLocation();
    /// The code in the look-up service's answer, if that reports success and has a two-letter one.
    static std::optional<std::string> ParseCountryAnswer(std::string_view answer);

private:
    using ItemTest = std::function<bool(const ItemDescriptor&)>;

    ItemList ItemsWhere(const ItemTest& test) const;
    const ItemDescriptor* FirstWhere(const ItemTest& test) const;
    static const ItemDescriptor* PickAny(const ItemList& list);
    /// Keeps a record for good; listing it is the caller's business.
    const ItemDescriptor* Keep(ItemDescriptor item);
    void ReadTown(const std::string& text, const Complaint& complain);
    void ReadDollTiers(const std::string& text, const Complaint& complain);
    void ReadItemTable(const std::string& package, const std::string& text, const Complaint& complain);
    std::vector<ItemDescriptor> HairVariants(const ItemDescriptor& row);
    std::vector<std::string> DollsOnOffer(std::string_view location);
    const ItemDescriptor* GiveStoreItem(std::string_view occasion);
    const ItemDescriptor* DrawFromBox(const rewardbox& box) const;

    std::vector<std::unique_ptr<ItemDescriptor>> records;
    std::map<std::string, const ItemDescriptor*, std::less<>> itemsByID;
    int hairVariantCounter = 0;
    StoreRandom store_rnd;
};

}  // namespace roam
