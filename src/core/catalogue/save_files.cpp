// The items' new marks and timed unlocks, and the catalogue's three save files.

#include "core/catalogue/catalogue.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/storage/records.h"

namespace roam {
namespace {

constexpr std::string_view kUsageFile = "usagestats.dat";
constexpr std::string_view kMailFile = "mailsystem.dat";
constexpr std::string_view kMissionsFile = "missionsdata.dat";
constexpr double kUnlockHours = 24;

bool IsUnmarked(const usageStat& stat) { return !stat.isNew && !stat.isTimedUnlocked; }

template <class Record>
void SaveRecord(std::string_view file, const Record& record, std::string_view subject) {
    Log::Debug("Saving ", subject, ".");
    const WriteResult result = Records::Write(file, record);
    if (!result) Log::Warn("Could not write file to disk ", result.error);
}

/// A new record unless the file holds a whole one.
template <class Record>
Record LoadRecord(std::string_view file, std::string_view subject, std::string_view whenEmpty) {
    Record record;
    const ReadStatus status = Records::Read(file, record);
    if (status == ReadStatus::Empty) Log::Warn(whenEmpty);
    if (status == ReadStatus::Ok) Log::Debug("Loading ", subject, ".");
    return record;
}

}  // namespace

void LocalItemData::SetNewState(const std::string& key, bool isNew) { usageStatistics[key].isNew = isNew; }

void LocalItemData::UnlockItemTimed(const std::string& key) { usageStatistics[key] = {.isTimedUnlocked = true}; }

usageStat* LocalItemData::GetUsageStats(const std::string& key) {
    const auto found = usageStatistics.find(key);
    return found == usageStatistics.end() ? nullptr : &found->second;
}

bool LocalItemData::AreThereNewInType(std::string_view type) const {
    for (const auto& [key, stat] : usageStatistics) {
        const ItemDescriptor* item = GetItemDescriptor(key);
        if (stat.isNew && item && item->type == type) return true;
    }
    return false;
}

void LocalItemData::CleanUpType(std::string_view type, const std::vector<std::string>& keptIDs) {
    for (auto& [key, stat] : usageStatistics) {
        const ItemDescriptor* item = GetItemDescriptor(key);
        if (item && item->type == type && !Includes(keptIDs, key)) stat.isNew = false;
    }
}

void LocalItemData::CheckUnlockedItemTimings() {
    const auto removed = std::erase_if(usageStatistics, [](const auto& entry) {
        const usageStat& stat = entry.second;
        return IsUnmarked(stat) ||
               (stat.isTimedUnlocked && Clock::LocalNow() - stat.unlockedAt > Duration::Hours(kUnlockHours));
    });
    if (removed > 0) SaveUsageStatistics();
}

void LocalItemData::SaveUsageStatistics() {
    std::erase_if(newItems, [&](const ItemDescriptor* item) {
        const usageStat* stat = GetUsageStats(item->itemID);
        return stat && IsUnmarked(*stat);
    });
    std::erase_if(usageStatistics, [](const auto& entry) { return IsUnmarked(entry.second); });
    SaveRecord(kUsageFile, usageStatistics, "usage statistics");
}

void LocalItemData::LoadUsageStatistics() {
    usageStatistics = LoadRecord<decltype(usageStatistics)>(kUsageFile, "usage statistics", "File length was 0.");
}

void LocalItemData::SaveMailSystem() { SaveRecord(kMailFile, mailSystemState, "mail system"); }

void LocalItemData::LoadMailSystem() {
    mailSystemState = LoadRecord<MailSystemState>(kMailFile, "mail system", "File length was 0.");
}

void LocalItemData::SaveMissionsData() { SaveRecord(kMissionsFile, missionsData, "mission system"); }

void LocalItemData::LoadMissionsData() {
    missionsData = LoadRecord<MissionsData>(kMissionsFile, "mission system", "missionsdata.dat is empty");
}

}  // namespace roam
