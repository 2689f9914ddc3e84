#include <algorithm>
#include <variant>

#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "core/inventory_store.h"
#include "core/save_file.h"
#include "platform/backend/database.h"
#include "platform/device/clock.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

namespace roam {
namespace {

constexpr char kStampPreference[] = "first_timestamp";
/// Two installations whose first saves fall in one second share a stamp; this tells them apart all the same.
constexpr char kInstallationPreference[] = "installation_id";
constexpr char kInstallationKey[] = "installation_id";
/// Set where the stamp is older than the id: a cloud save that has a stamp and no id may then be this installation's.
constexpr char kStampBeforeIdPreference[] = "first_timestamp_before_id";
constexpr float kHeartSaveDelaySeconds = 2;

// The record in memory goes back with its file when an action that changed it cannot be saved whole.
const Files::Beside keptRecord([] {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return Files::Beside::Restore();
    return Files::Beside::Restore([kept = hub->user] {
        if (const Ref<BackendHub> now = BackendHub::Instance()) now->user = kept;
    });
});

/// Older files lack the keys that came later, and then all of those take their defaults. A file may lack any of
/// the keys that were added since, each of which then takes its default alone.
enum class Group { Original, Later, Added };
enum class Merge { Local, Larger };
/// A balance that a file holds below 0 was damaged, and reads as 0.
enum class Floor { None, Zero };

struct ProfileKey {
    const char* name;
    std::variant<int BackendUser::*, bool BackendUser::*, std::string BackendUser::*> member;
    Group group = Group::Original;
    Merge merge = Merge::Local;
    Floor floor = Floor::None;
};

constexpr ProfileKey kProfileKeys[] = {
    {"username", &BackendUser::username},
    {"boy", &BackendUser::boy},
    {"age", &BackendUser::age},
    {"parent_email", &BackendUser::parent_email},
    {"activated", &BackendUser::activated},
    {"registered", &BackendUser::registered},
    {"activation_token", &BackendUser::activation_token},
    {"level", &BackendUser::level, Group::Original, Merge::Larger, Floor::Zero},
    {"xp", &BackendUser::xp, Group::Original, Merge::Larger, Floor::Zero},
    {"coin", &BackendUser::coin, Group::Later, Merge::Larger, Floor::Zero},
    {"coins", &BackendUser::coins_obsolete},
    {"keys", &BackendUser::keys, Group::Later, Merge::Larger},
    {"scratches", &BackendUser::scratches, Group::Later, Merge::Larger},
    {"pass_season", &BackendUser::pass_season, Group::Later, Merge::Larger},
    {"pass_token", &BackendUser::pass_token, Group::Later, Merge::Larger},
    {"pass_premium_save", &BackendUser::pass_premium_save, Group::Later, Merge::Larger},
    {"pass_free_save", &BackendUser::pass_free_save, Group::Later, Merge::Larger},
    {"seed", &BackendUser::seed},
    {"tester", &BackendUser::tester},
    {"hearts", &BackendUser::hearts, Group::Original, Merge::Local, Floor::Zero},
    {"last_heart_date", &BackendUser::last_heart_date},
    {"daily_hearts", &BackendUser::daily_hearts, Group::Original, Merge::Larger},
    {"daily_hearts_gifted", &BackendUser::daily_hearts_gifted},
    {"daily_gift_received", &BackendUser::daily_gift_received, Group::Original, Merge::Larger},
    {"last_gift_date", &BackendUser::last_gift_date},
    {"last_registration_remainder", &BackendUser::last_registration_remainder},
    {"tutorial_state", &BackendUser::tutorial_state, Group::Later, Merge::Larger},
    {"treehouse_tutorial_state", &BackendUser::treehouse_tutorial_state, Group::Later, Merge::Larger},
    {"heart_gifts_owed", &BackendUser::heart_gifts_owed, Group::Added, Merge::Local, Floor::Zero},
};

/// Each leaves `member` as it was when `value` does not read.
bool ReadValue(const Json& value, int& member) {
    const std::optional<int> number = WholeNumber(value);
    member = number.value_or(member);
    return number.has_value();
}

bool ReadValue(const Json& value, bool& member) {
    const std::string text = ToLower(value.AsText());
    if (text != "true" && text != "false") return false;
    member = text == "true";
    return true;
}

bool ReadValue(const Json& value, std::string& member) {
    if (value.IsNull()) return false;
    member = value.AsText();
    return true;
}

/// False when it had to.
bool KeepAboveZero(const char* name, int& number) {
    if (number >= 0) return true;
    BackendLog::Warn(BackendHub::kProfileFile, " holds \"", name, "\" at ", number, ", which reads as 0.");
    number = 0;
    return false;
}

/// Every value that reads well is kept; one that is missing or does not read keeps its default, and is logged. False
/// when the file was understood only in part.
bool ReadProfile(const Json& profile, BackendUser& user) {
    bool isWhole = true;
    const bool hasLaterKeys = std::ranges::all_of(
        kProfileKeys, [&](const ProfileKey& key) { return key.group != Group::Later || profile.Has(key.name); });
    if (!hasLaterKeys)
        BackendLog::Info(BackendHub::kProfileFile, " is of an older kind, whose later keys take their defaults.");
    for (const ProfileKey& key : kProfileKeys) {
        if (key.group == Group::Later && !hasLaterKeys) continue;
        if (key.group == Group::Added && !profile.Has(key.name)) continue;
        const Json& value = profile[key.name];
        if (!std::visit([&](auto member) { return ReadValue(value, user.*member); }, key.member)) {
            BackendLog::Warn(BackendHub::kProfileFile, " holds no readable \"", key.name, "\" (",
                             value.IsNull() ? "none" : value.Dump(), "); it keeps its default.");
            isWhole = false;
        }
        if (key.floor == Floor::Zero && !KeepAboveZero(key.name, user.*std::get<int BackendUser::*>(key.member))) {
            isWhole = false;
        }
    }
    return isWhole;
}

struct Installation {
    std::string stamp;  ///< The time of its first save, which every save carries as "save_id".
    std::string id;
};

/// Tells the saves of this installation from those of another, made on its first call.
Installation ThisInstallation() {
    const bool isNew = Preferences::GetString(kStampPreference).empty();
    const bool hasId = !Preferences::GetString(kInstallationPreference).empty();
    if (isNew) Preferences::SetString(kStampPreference, BackendHub::FormatDateTimeTo_yyyyMMddHHmmss(Clock::UtcNow()));
    if (!hasId) {
        Preferences::SetString(kInstallationPreference, Database::NewPushId());
        if (!isNew) Preferences::SetInt(kStampBeforeIdPreference, 1);
    }
    if (isNew || !hasId) Preferences::Flush();
    return {Preferences::GetString(kStampPreference), Preferences::GetString(kInstallationPreference)};
}

std::string CloudPath(const std::string& userID) { return "registered_users/" + userID; }

bool IsObjectOrAbsent(const Json& value) { return value.IsObject() || value.IsNull(); }

}  // namespace

std::string BackendHub::GetLocalPath(std::string_view sFileName) { return Files::Path(sFileName); }

void BackendHub::PreloadProfileState() {
    const std::optional<Json> profile = SaveFile::Read(kProfileFile);
    if (profile) ReadValue((*profile)["seed"], default_seed);
    if (profile || !Auth::CurrentUser()) PrepareABTesting();
}

void BackendHub::LoadProfileFromFile() {
    user = {};
    user.seed = default_seed;
    if (const std::optional<Json> profile = SaveFile::Read(kProfileFile)) {
        const bool isWhole = ReadProfile(*profile, user);
        // What was not understood is kept as it was, before a save writes the record over it.
        const bool isKeptAside = !isWhole && Files::CopyAside(kProfileFile);
        if (user.ReturnUngivenHeartGifts() || isKeptAside) SaveProfileToFile();
    } else {
        SaveProfileToFile();
    }
    bUserLoaded = true;
    if (iABGroup == -1) PrepareABTesting();
}

void BackendHub::SaveProfileToFile() {
    user.tester |= bTesterDetected;
    Json profile = Json::Object();
    for (const ProfileKey& key : kProfileKeys) {
        std::visit([&](auto member) { profile.Set(key.name, user.*member); }, key.member);
    }
    const Installation installation = ThisInstallation();
    profile.Set("save_id", installation.stamp);
    profile.Set(kInstallationKey, installation.id);
    SaveFile::Write(kProfileFile, profile);
    SaveProfileToCloud(profile);
}

void BackendHub::SaveLoadedProfile() {
    if (bUserLoaded) SaveProfileToFile();
}

void BackendHub::DatabaseWriteHearts(bool bDelayedSave) {
    if (bDelayedSave) {
        fHeartSaveDelayTime = kHeartSaveDelaySeconds;
    } else {
        SaveProfileToFile();
    }
}

void BackendHub::WriteToCloud(const std::string& node, const Json& value) {
    if (!IsUserRegistered()) return;
    if (!bCloudProcessed) return BackendLog::Debug("(CS) Skip saving the ", node, ". Cloud data not processed yet!");
    Database::Replace(CloudPath(Auth::CurrentUser()->id) + "/" + node, value).Then(this, [node](const Reply& reply) {
        if (!reply) BackendLog::Warn("(CS) Can not write ", node, "! ", reply.error);
    });
}

void BackendHub::LoadCloudSave() {
    if (!IsUserRegistered()) return;
    cloudSaveWanted = !progressionLoaded;
    if (cloudSaveWanted) return;
    const std::string owner = Auth::CurrentUser()->id;
    Database::Read(CloudPath(owner)).Then(this, [this, owner](const Reply& reply) {
        if (Auth::CurrentUser().value_or(AuthUser()).id == owner) OnCloudSaveRead(reply);
    });
}

void BackendHub::OnCloudSaveRead(const Reply& reply) {
    // A cloud save that was not understood must not be written over.
    bCloudProcessed = false;
    if (!reply) return BackendLog::Warn("Can not load cloud save ", reply.error);
    const Json& save = reply.value;
    if (!IsObjectOrAbsent(save) || !IsObjectOrAbsent(save["profile"]) || !IsObjectOrAbsent(save["inventory"])) {
        return BackendLog::Warn("(CS) Cloud data exception!");
    }

    const Ref<InventoryStore> store = InventoryStore::Instance();
    cloud_data = save;
    if (save.Has("profile")) MergeCloudProfile();
    if (save.Has("inventory")) store->MergeCloudInventory(GetCloudInventory());
    if (!save.IsNull()) store->MergeCloudLocationsVisit();
    BackendLog::Debug("(CS) Cloud data processed!");

    bCloudProcessed = true;
    store->DatabaseWriteInventory();
    SaveProfileToFile();
    PublishCharacter();
}

bool BackendHub::IsCloudProfileFromElsewhere() const {
    const std::string remote = GetCloudStringValue("save_id", "");
    const Installation local = ThisInstallation();
    BackendLog::Debug("(CS) Cloud save id ", remote, ", local ", local.stamp);
    if (remote.empty()) return false;
    if (remote != local.stamp) return true;
    const std::string remoteId = GetCloudStringValue(kInstallationKey, "");
    if (!remoteId.empty()) return remoteId != local.id;
    return !Preferences::Has(kStampBeforeIdPreference);
}

void BackendHub::MergeCloudProfile() {
    if (!IsCloudProfileFromElsewhere()) return BackendLog::Debug("(CS) Dont merge profile values!");
    BackendLog::Debug("(CS) Merge profile values!");
    for (const ProfileKey& key : kProfileKeys) {
        if (key.merge != Merge::Larger) continue;
        int& value = user.*std::get<int BackendUser::*>(key.member);
        value = GetCloudIntValue(key.name, value);
    }
    gin::SetTutorialState(static_cast<TutorialState>(user.tutorial_state));
    gin::SetTreehouseTutorialState(static_cast<TreehouseTutorialState>(user.treehouse_tutorial_state));
}

int BackendHub::GetCloudIntValue(std::string_view sName, int iDefaultValue) const {
    return std::max(iDefaultValue, WholeNumber(GetCloudProfile()[sName]).value_or(iDefaultValue));
}

std::string BackendHub::GetCloudStringValue(std::string_view sName, std::string_view sDefaultValue) const {
    return GetCloudProfile()[sName].AsText(sDefaultValue);
}

}  // namespace roam
