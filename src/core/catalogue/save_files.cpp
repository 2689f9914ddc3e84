// The items' new marks and timed unlocks, and the catalogue's three save files.

#include "core/catalogue/catalogue.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"

namespace roam {
namespace {

constexpr std::string_view kUsageFile = "usagestats.dat";
constexpr std::string_view kMailFile = "mailsystem.dat";
constexpr std::string_view kMissionsFile = "missionsdata.dat";
constexpr double kUnlockHours = 24;

// The marks and the missions' state go back with their files when an action that changed them cannot be saved whole.
const Files::Beside keptCatalogueState([] {
    // With no catalogue there is nothing to keep, so the undo step is an empty one.
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return Files::Beside::Restore();
    return Files::Beside::Restore([usage = catalogue->usageStatistics, missions = catalogue->missionsData,
                                   mail = catalogue->mailSystemState, marked = catalogue->newItems] {
        // The instance is looked up again, because the catalogue of the snapshot may be gone by
        // the time of the undo. The copies are held by value, so later changes to the live state
        // do not reach them.
        const Ref<LocalItemData> now = LocalItemData::Instance();
        if (!now) return;
        now->usageStatistics = usage;
        now->missionsData = missions;
        now->mailSystemState = mail;
        now->newItems = marked;
    });
});

// Such an entry says nothing more than having no entry, so the methods below may drop it.
bool IsUnmarked(const usageStat& stat) { return !stat.isNew && !stat.isTimedUnlocked; }

// A failed write is logged and not reported to the caller; the state in memory stays as it is.
template <class Record>
void SaveRecord(std::string_view file, const Record& record, std::string_view subject) {
    Log::Debug("Saving ", subject, ".");
    const WriteResult result = Records::Write(file, record);
    if (!result) Log::Warn("Could not write file to disk ", result.error);
}

/// A new record unless the file holds one. A record of fields keeps each field that reads well, as the player's record
/// does: one bad field costs only itself, and the file is kept as it was beside what was understood of it.
template <class Record>
Record LoadRecord(std::string_view file, std::string_view subject, std::string_view whenEmpty) {
    Record record;
    Json json;
    const ReadStatus status = Records::Read(file, json);
    if (status == ReadStatus::Empty) Log::Warn(whenEmpty);
    // An empty or unreadable file gives the defaults of a new record, and the file is not touched
    // here.
    if (status != ReadStatus::Ok) return record;
    // A type with a Describe is read field by field. One without it is read whole or not at all.
    if constexpr (requires(Type<Record> & type) { Record::Describe(type); }) {
        if (json.IsObject()) {
            Log::Debug("Loading ", subject, ".");
            bool isWhole = true;
            for (const FieldInfo& field : TypeOf<Record>().fields) {
                const Json& value = json[field.name];
                // A null value or an inspect-only field is passed over without counting as damage,
                // so a file that leaves such a field null still loads as whole.
                if (field.inspectOnly || value.IsNull() || field.FromJson(value, &record)) continue;
                Log::Warn(file, " holds no readable \"", field.name, "\" (", value.Dump(), "); it keeps its default.");
                isWhole = false;
            }
            // Done once, after the loop, so that the record handed over holds each field that
            // could be read.
            if (!isWhole) Records::KeepUnderstood(file, record);
            return record;
        }
    } else if (FromJson(json, record)) {
        Log::Debug("Loading ", subject, ".");
        return record;
    }
    // Reached when the text was read as JSON but has the wrong shape: no object for a described
    // record, or a value that FromJson refused.
    Files::SetAside(file);
    // A fresh record, since the failed FromJson may have filled part of the first one.
    return Record{};
}

}  // namespace

// Creates the entry if the key has none. Clearing a mark can thus leave an unmarked entry, which
// lasts until the next SaveUsageStatistics. Nothing is written to disk here.
void LocalItemData::SetNewState(const std::string& key, bool isNew) { usageStatistics[key].isNew = isNew; }

// Replaces the whole entry, so an earlier new mark is lost and unlockedAt starts again from the
// default of usageStat.
void LocalItemData::UnlockItemTimed(const std::string& key) { usageStatistics[key] = {.isTimedUnlocked = true}; }

// Null when the key has no entry. The pointer leads into usageStatistics, so it must not be kept
// past a save or a timing check, which may erase the entry.
usageStat* LocalItemData::GetUsageStats(const std::string& key) {
    const auto found = usageStatistics.find(key);
    return found == usageStatistics.end() ? nullptr : &found->second;
}

bool LocalItemData::AreThereNewInType(std::string_view type) const {
    for (const auto& [key, stat] : usageStatistics) {
        // The saved marks can name an item that the catalogue does not hold; such an entry is
        // passed over.
        const ItemDescriptor* item = GetItemDescriptor(key);
        if (stat.isNew && item && item->type == type) return true;
    }
    return false;
}

// Clears the marks in memory alone. Entries left without a mark go at the next save, which the
// caller has to ask for.
void LocalItemData::CleanUpType(std::string_view type, const std::vector<std::string>& keptIDs) {
    for (auto& [key, stat] : usageStatistics) {
        const ItemDescriptor* item = GetItemDescriptor(key);
        if (item && item->type == type && !Includes(keptIDs, key)) stat.isNew = false;
    }
}

void LocalItemData::CheckUnlockedItemTimings() {
    const DateTime now = Clock::LocalNow();
    const Duration day = Duration::Hours(kUnlockHours);
    // WaitEnd works with the moment a wait ends, so the 24 hours are added before the call and
    // taken off its answer.
    for (auto& [key, stat] : usageStatistics) stat.unlockedAt = WaitEnd(stat.unlockedAt + day, day, now) - day;
    // An unlock of exactly 24 hours still stands; it goes once more than that has passed, even if
    // it is also marked new. An entry that is new but not timed has no time limit.
    const auto removed = std::erase_if(usageStatistics, [&](const auto& entry) {
        const usageStat& stat = entry.second;
        return IsUnmarked(stat) || (stat.isTimedUnlocked && now - stat.unlockedAt > day);
    });
    // Adjusted unlock times alone do not cause a write.
    if (removed > 0) SaveUsageStatistics();
}

void LocalItemData::SaveUsageStatistics() {
    // Must come before the erase below: an item leaves newItems because its unmarked entry is
    // still found. An item without an entry stays in the list.
    std::erase_if(newItems, [&](const ItemDescriptor* item) {
        const usageStat* stat = GetUsageStats(item->itemID);
        return stat && IsUnmarked(*stat);
    });
    std::erase_if(usageStatistics, [](const auto& entry) { return IsUnmarked(entry.second); });
    SaveRecord(kUsageFile, usageStatistics, "usage statistics");
}

void LocalItemData::LoadUsageStatistics() {
    // Replaces the marks in memory, so those not yet saved are lost, and a missing or unreadable
    // file leaves none.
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
