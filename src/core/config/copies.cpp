// The packaged and local copies of the documents, and which of them counts.

#include "core/config/configuration.h"
#include "core/table_text.h"
#include "platform/log.h"
#include "platform/storage/records.h"

namespace roam {
namespace {

// The local files lie flat, so a name such as "a/b.json" is kept as "a-b.json". Reading, writing
// and setting aside must go through this same mapping, or a saved copy would not be found again.
std::string LocalName(std::string_view name) { return Replace(name, "/", "-"); }

}  // namespace

void RemoteConfiguration::ResetConfiguration() {
    UseDefaultBalance();
    cfg_mini = Json::Object();
    bConfigLoaded = bSetupLoaded = bMiniConfigLoaded = bPrefixMessagesLoaded = bVersionChecked = false;
}

void RemoteConfiguration::UseDefaultBalance() {
    // The fresh object comes first so that no value of an earlier document can stay behind,
    // whatever ResetToDefault itself sets.
    cfg = {};
    cfg.ResetToDefault();
}

void RemoteConfiguration::LoadSetupFromFile() {
    UseDefaultBalance();
    LoadCachedConfig(kBalanceName, kBalanceVersion);
    LoadCachedMiniConfig(kTuningName);
    // The results of both loads are ignored: with no balance copy of the wanted version, the
    // defaults stay in force and the flags are raised all the same. bMiniConfigLoaded is left out
    // because ReadMiniFromJson raises it once a tuning has really been read.
    bConfigLoaded = bSetupLoaded = bPrefixMessagesLoaded = true;
}

bool RemoteConfiguration::ReadConfigurationFromJson(std::string_view text) {
    // Blank text is turned away before the defaults are restored, so the balance in force survives
    // it. Text that is not JSON goes on as a null document, and ReadDocument judges it.
    if (Trim(text).empty()) {
        Log::Warn("The balance document is empty.");
        return false;
    }
    UseDefaultBalance();
    const std::string fault = cfg.ReadDocument(Json::Parse(text).value_or(Json()), BackendConfiguration::Source::Text);
    if (!fault.empty()) {
        Log::Warn("The balance document has a fault: ", fault);
        return false;
    }
    bConfigLoaded = true;
    return true;
}

bool RemoteConfiguration::LoadCachedConfig(std::string_view name, std::string_view target) {
    Log::Debug("Wanted balance version: ", target);
    // A false result here sends DatabaseReadVersionedConfig on to the full download, so a version
    // of "always_db" in the database keeps copies out of play.
    if (target == "always_db" || Trim(target).empty() || Trim(target) == "null") {
        Log::Debug("This balance is never loaded from a copy.");
        return false;
    }
    // The packaged copy is asked first and the version decides. With "12" wanted, a packaged "11"
    // is logged and passed over, and a local "12" is read. The first match settles the result,
    // even if reading it fails.
    for (const auto load : {LoadConfigFromResources, LoadConfigFromSD}) {
        const std::string text = load(name);
        if (text.empty()) continue;
        const std::string version = GetVersionFromConfigJson(text);
        if (version == target) return ReadConfigurationFromJson(text);
        Log::Debug("A copy of ", name, " has version ", version, ", not ", target);
    }
    return false;
}

bool RemoteConfiguration::LoadCachedMiniConfig(std::string_view name) {
    Log::Debug("Loading the tuning ", name);
    // Here the local copy goes first, as it holds what was last downloaded, and no version is
    // compared: LoadMiniConfig puts the version into the name. A local copy that does not read is
    // set aside, so the next start does not meet it again, and the packaged one takes its place.
    if (const std::string local = LoadConfigFromSD(name); !local.empty()) {
        if (ReadMiniFromJson(local)) return true;
        SetLocalCopyAside(name);
    }
    const std::string packaged = LoadConfigFromResources(name);
    return !packaged.empty() && ReadMiniFromJson(packaged);
}

std::string RemoteConfiguration::GetVersionFromConfigJson(std::string_view text) {
    const std::optional<Json> document = Json::Parse(text);
    if (!document) Log::Warn("A copy of the balance is not JSON.");
    // Text that does not parse ends up as "not_found" like a document without a version, so
    // neither matches an ordinary wanted version.
    return document.value_or(Json())["general"]["config_version"].AsText("not_found");
}

std::string RemoteConfiguration::LoadConfigFromSD(std::string_view name) {
    std::string text;
    if (Files::Read(LocalName(name), text) == ReadStatus::Missing) Log::Debug("There is no local copy of ", name);
    return text;
}

std::string RemoteConfiguration::LoadConfigFromResources(std::string_view name) {
    // Packaged texts are looked up without their ".json" ending, while local files keep it.
    const std::string text = FindPackagedText(Replace(name, ".json", "")).value_or("");
    if (!Trim(text).empty()) return text;
    Log::Debug("There is no packaged copy of ", name);
    return "";
}

void RemoteConfiguration::SaveJsonToFile(std::string_view name, std::string_view text) {
    if (const WriteResult result = Files::Write(LocalName(name), text)) {
        Log::Debug("Saved ", Files::Path(LocalName(name)));
    } else {
        Log::Warn("Could not save ", name, ": ", result.error);
    }
}

void RemoteConfiguration::SaveJsonToFileBinary(std::string_view name, std::string_view text) {
    const std::optional<Json> document = Json::Parse(text);
    // Text that does not parse becomes a failed result, so both kinds of failure share the warning
    // below.
    const WriteResult result = document ? Records::Write(LocalName(name), *document) : WriteResult{"it is not JSON"};
    if (!result) Log::Warn("Could not save ", name, ": ", result.error);
}

void RemoteConfiguration::SetLocalCopyAside(std::string_view name) { Files::SetAside(LocalName(name)); }

}  // namespace roam
