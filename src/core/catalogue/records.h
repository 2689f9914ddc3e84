#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/device/clock.h"

namespace roam {

template <class T>
class Type;

/// The values of an item's `rarity`.
inline constexpr int kRarityCommon = 0;
inline constexpr int kRarityRare = 1;
inline constexpr int kRarityEpic = 2;
inline constexpr int kRarityVIP = 10;

/// One thing that the player can own. docs/content/tables.md explains the types and availabilities.
struct ItemDescriptor {
    enum class Gender { BOTH, BOY, GIRL };

    std::string type;
    std::string itemID;
    std::string animationSkin;  ///< The skeleton skin that it puts on; for a decoration, the kind of slot it fits.
    std::string availability;   ///< Where it is offered.
    std::string iconFilename;
    int tier = 1;
    int rarity = kRarityCommon;
    std::string theme;
    std::string prereqirement;  ///< An item to own before this one is offered.
    std::string location;       ///< A location id, or "day_" and a day of the calendar.
    int startingQuantity = 0;
    std::string name;
    std::string subCategory;
    Gender gender = Gender::BOTH;
    std::string dollID;
    int slot = 0;
    int price = 0;  ///< Of a building, in coins.

    /// `BOTH` on either side suits.
    bool Suits(Gender wearer) const { return gender == wearer || gender == Gender::BOTH || wearer == Gender::BOTH; }
    /// Whether its availability occurs in the text, in any case. An empty availability is in every pool.
    bool IsInPool(std::string_view pools) const;
    /// Whether its type occurs in the text, in any case.
    bool IsOfTypes(std::string_view types) const;
    /// The sprite that shows the item on a tile. The colours of a hair style share one.
    std::string PicturePath() const;
};

/// Records of the catalogue, which keeps them for as long as it lives. Never null.
using ItemList = std::vector<const ItemDescriptor*>;

/// One location of the town.
struct TownDescriptor {
    int level = 0;  ///< The player level that opens it; -1 while it is coming soon.
    int spriteID = 0;
    std::string name;
    std::string locationType;
    std::string sceneID;
    std::string missionA;  ///< The text of a mission to go there once.
    std::string missionB;  ///< The same for "%d" times.
};

/// One doll or baby.
struct DollTierDescriptor {
    std::string ID;
    std::string locationID;  ///< "any", a location id, or "day_" and a day of the calendar.
    bool isBaby = false;
    int level = 0;  ///< The unlock step: 0 from the start, 1 to 8 by experience, 101 by a video.
    int skin = 0;
    int hairColor = 0;
    int faceIndex = 0;
    std::string defaultClothing;
    bool isFemale = false;
    int age = 0;  ///< 0 baby, 1 kid, 2 teen, 3 adult.
    std::string defaultLeftHandItem;
    bool isDefaultLeftHandItemCreated = false;
};

/// One entry of a store's weekly listing.
struct ItemSlot {
    const ItemDescriptor* itemDesc = nullptr;
    int iMinLevel = 0;
};

/// What a level-up gave. The items are in the inventory already; the caller adds the coins.
struct LevelUpReward {
    int iCoins = 0;
    ItemList items;
};

/// The marks of one item. Times here and below are the device's local time, and now in a new record.
struct usageStat {
    bool isNew = false;
    bool isTimedUnlocked = false;
    DateTime unlockedAt = Clock::LocalNow();

    static void Describe(Type<usageStat>& type);
};

/// The timed letter.
struct MailSystemState {
    enum class MailState { WAITING, NOTIFIED, ARRIVED, OPENED, SCRATCHED, COOLDOWN };

    MailState mailState = MailState::WAITING;
    float waitingTimer = 0;  ///< Seconds of play spent waiting for the next letter.
    std::string unlockedBuilding;
    DateTime unlockedAt = Clock::LocalNow();  ///< When the present period of free letters began.
    int freeScratches = 2;                    ///< Free letters left in this period.
    int openedScratches = -1;                 ///< The player's count of used cards when the letter was opened.

    static void Describe(Type<MailSystemState>& type);
};

/// The timing of the garbage-truck mission.
struct MissionsData {
    DateTime garbageNext = Clock::LocalNow();
    bool isFirstGarbageMission = true;

    static void Describe(Type<MissionsData>& type);
};

}  // namespace roam
