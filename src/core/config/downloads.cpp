// The documents' ways from the database: the downloads at sign-in, and the setup route.

#include "core/config/configuration.h"
#include "platform/backend/auth.h"
#include "platform/backend/database.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

/// A name from the setup document becomes a database path, a packaged path and a file name.
bool IsSafeName(std::string_view name) {
    // The dot is not among the allowed characters, so a name like "a/../b" is refused. For the
    // same reason callers must check a name before they append ".json".
    const bool safe = !name.empty() && !name.starts_with('/') && std::all_of(name.begin(), name.end(), [](char letter) {
        return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
               (letter >= '0' && letter <= '9') || Contains("_-/", {&letter, 1});
    });
    if (!safe) Log::Warn("The document name '", name, "' is refused.");
    return safe;
}

/// The text of a node's child by position; the database keeps lists and objects alike.
std::optional<std::string> ChildAt(const Json& node, int position) {
    // A position past the end yields nothing instead of failing, which ApplySetup relies on when a
    // list is shorter than the group number or absent.
    if (position < 0 || position >= node.Size()) return std::nullopt;
    return (node.IsArray() ? node[position] : node.Members()[position].value).AsText();
}

}  // namespace

void RemoteConfiguration::Read(const std::string& path, std::function<void(const Reply&)> onReply) {
    // With nobody signed in, no request is made and onReply is never called, so no caller may
    // count on an answer.
    if (Auth::CurrentUser()) Database::Read(path).Then(dynamic_cast<Component*>(this), std::move(onReply));
}

void RemoteConfiguration::Download(const std::string& path, const std::string& errorSource, DocumentHandler onArrived) {
    Read(path, [=, this](const Reply& reply) {
        // Only an object reaches the handler; a successful reply that holds anything else is
        // treated as a failure. An empty errorSource keeps that failure in the log and out of the
        // analytics.
        if (reply && reply.value.IsObject()) return onArrived(reply.value);
        const std::string failure = reply ? "task.Result is null" : reply.error;
        Log::Warn("Could not download ", path, ": ", failure);
        if (!errorSource.empty()) Analytics_LogError(errorSource, failure, "None");
    });
}

void RemoteConfiguration::SyncConfigFromDatabase() {
    Log::Debug("Downloading the configuration.");
    Download("configuration/general", "", [](const Json& document) {
        // The check comes before the save, so an unusable download cannot replace a good local
        // copy. Nothing is applied here: the saved document counts when LoadGeneralConfigFromFile
        // next reads it. The tuning below, in contrast, is saved and put to use at once.
        if (!IsUsableGeneralDocument(document)) return Log::Warn("The general document has no valid min_version.");
        SaveJsonToFile(kGeneralName, document.Dump());
    });
    Download("config/miniA", "", [this](const Json& document) {
        SaveJsonToFile(kTuningName, document.Dump());
        ReadMiniFromJson(document.Dump());
    });
}

void RemoteConfiguration::DatabaseReadSetup() {
    Download("setup", "setup_read", [this](const Json& setup) { ApplySetup(setup); });
}

void RemoteConfiguration::ApplySetup(const Json& setup) {
    Log::Debug("Setup: ", setup.Dump());
    iExperimentID = setup["experiment_id"].AsInt(iExperimentID);
    const Json& groups = setup["ab_groups"];
    // The remainder is taken first and its sign dropped afterwards, which keeps the group within
    // the list: a seed of -7 with 3 groups gives -1, then group 1. Without groups, the group
    // chosen earlier stays.
    if (groups.Size() > 0) iABGroup = std::abs(PlayerSeed() % groups.Size());
    if (const auto name = ChildAt(groups, iABGroup)) DatabaseReadVersionedConfig(*name);
    // The tuning is picked with the same group number as the balance, so the order of ab_mini must
    // match that of ab_groups.
    if (const auto name = ChildAt(setup["ab_mini"], iABGroup))
        LoadMiniConfig(*name, setup["mini_version"].AsText("000"));
    // This says that the setup was applied, not that its documents have arrived; bConfigLoaded
    // tells when a balance has been read.
    bSetupLoaded = true;
}

void RemoteConfiguration::DatabaseReadVersionedConfig(const std::string& name) {
    if (!IsSafeName(name)) return;
    RecheckServerTime();
    // Only the version is fetched at first, so the whole balance is downloaded just when no copy
    // has that version. A failed read of the version also leads to the download.
    Read(name + "/general/config_version", [this, name](const Reply& reply) {
        if (!reply) Log::Warn("Could not read the version of ", name, ": ", reply.error);
        if (reply && LoadCachedConfig(name + ".json", reply.value.AsText())) {
            Log::Debug("The balance came from a copy.");
        } else {
            DatabaseReadConfiguration(name);
        }
    });
}

void RemoteConfiguration::DatabaseReadConfiguration(const std::string& name) {
    if (!IsSafeName(name)) return;
    Download(name, "configuration_read", [this, name](const Json& document) {
        UseDefaultBalance();
        const std::string fault = cfg.ReadDocument(document, BackendConfiguration::Source::Database);
        // A faulty document leaves here, before the flags are raised and before it could be saved
        // as a copy that LoadCachedConfig would later pick by its version.
        if (!fault.empty()) return Log::Warn("The balance ", name, " has a fault: ", fault);
        bConfigLoaded = bPrefixMessagesLoaded = true;
        SaveJsonToFile(name + ".json", document.Dump());
    });
}

void RemoteConfiguration::LoadMiniConfig(const std::string& name, const std::string& version) {
    // The joined text is checked because it becomes the file name: "tune" with version "012" is
    // looked for as "tune012.json". A new version therefore never finds the copy of an old one.
    if (!IsSafeName(name + version)) return;
    if (!LoadCachedMiniConfig(name + version + ".json")) DatabaseReadMiniConfiguration(name, version);
}

void RemoteConfiguration::DatabaseReadMiniConfiguration(const std::string& name, const std::string& version) {
    // The name alone is the database path, so it needs its own check: an empty name with version
    // "000" passes as "000" but is refused here.
    if (!IsSafeName(name) || !IsSafeName(name + version)) return;
    Download(name, "config_mini_read", [=, this](const Json& document) {
        SaveJsonToFile(name + version + ".json", document.Dump());
        ReadMiniFromJson(document.Dump());
    });
}

}  // namespace roam
