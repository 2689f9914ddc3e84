#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/records.h"
#include "core/registered.h"
#include "platform/backend/analytics.h"

namespace roam {

class BackendConfiguration;
class Json;

/// The player's record as the rules of src/core read and change it, and what they report of it. The backend's hub
/// keeps the record, saves it and mirrors it to the cloud, and registers as it wakes (`BackendHub`,
/// backend/backend_hub.h). `Current()` is null before that and once it is gone; `PlayerData` then answers as for a new
/// player.
class PlayerRecord : public Registered<PlayerRecord> {
public:
    virtual const BackendConfiguration& Balance() const = 0;
    /// The clock of every daily rule.
    virtual DateTime UtcNow() const = 0;
    virtual int Level() const = 0;

    // The day's rations and gifts.
    virtual int DailyItemDropsLeft() const = 0;
    virtual void UseDailyItemDrop() = 0;
    virtual int DailyGiftsReceived() const = 0;
    /// Grants the gift of a new day, and answers whether it did.
    virtual bool ReceiveDailyGift() = 0;
    /// Hearts collected today towards the next heart gift.
    virtual int HeartsToday() const = 0;

    // Progress kept with the record.
    virtual int TutorialStep() const = 0;
    virtual void SetTutorialStep(int step) = 0;
    /// Never goes back.
    virtual void ReachTreehouseTutorialStep(int step) = 0;
    /// The skin of one part of the player's look, by `CharacterPart`; an unknown part reads as the body.
    virtual std::string LookPart(int part) const = 0;
    /// An unknown part is passed over.
    virtual void SetLookPart(int part, std::string_view id) = 0;
    virtual void MarkPromoCodeAsGenerated() = 0;
    /// How the inventory differs from the packaged one, for the account's cloud save.
    virtual void SaveInventoryToCloud(const Json& delta) = 0;

    // What is reported.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void LogHeartGift(const std::string& scene, const ItemDescriptor& item) = 0;
    virtual void LogDailyGift(const std::string& scene, int day, const DollTierDescriptor& doll) = 0;
    virtual void LogItemEarned(const std::string& source, const ItemDescriptor& item, int boxID) = 0;
    virtual void LogLevelUp(int level, int itemCount, int coins) = 0;
    /// One more thing done in the present scene.
    virtual void CountActivity() = 0;

protected:
    ~PlayerRecord() = default;
};

/// What the rules of src/core ask about the player. Whatever is not up yet answers as for a new player.
class PlayerData {
public:
    static const BackendConfiguration& Balance();
    static DateTime UtcNow();
    static int Level();
    /// The item tier of the player's level, 1 to 7.
    static int Tier() { return TierOfLevel(Level()); }
    static int TierOfLevel(int level);
    static ItemDescriptor::Gender Gender();
    static bool Owns(const std::string& itemID);
    /// The item has no prerequisite, or the player owns it.
    static bool MayHave(const ItemDescriptor& item) { return item.prereqirement.empty() || Owns(item.prereqirement); }
    /// Adds one to the inventory and saves it.
    static void Give(const ItemDescriptor& item);
    /// Logs it when today's drops are used up.
    static bool HasItemDropLeft();
    /// A whole number of the game data; -1 when absent.
    static int GameData(const std::string& key);
};

}  // namespace roam
