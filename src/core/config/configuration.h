#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/balance.h"
#include "platform/device/date_time.h"
#include "platform/storage/json.h"

namespace roam {

struct Reply;

/// The three documents that tune the game without an update: general (version gates, A/B flags), balance (`cfg`) and
/// tuning (`cfg_mini`). Each has a packaged copy, a place in the database and a local copy of its last download.
/// It is a base of a component: `BackendHub` derives from it, so the game
/// reaches it as `BackendHub::Instance()->cfg`.
/// One piece of news for the newspaper of the HUD.
struct NewsItem {
    std::string title;
    std::string text;
};

class RemoteConfiguration {
public:
    /// At most this many pieces of news are kept, each cut to a length that the newspaper shows whole.
    static constexpr int kMostNews = 5;
    static constexpr int kLongestNewsTitle = 60, kLongestNewsText = 400;

    static constexpr std::string_view kGeneralName = "config/general.json";
    static constexpr std::string_view kBalanceName = "config/configurationA.json";
    static constexpr std::string_view kTuningName = "config/miniA.json";
    /// The `config_version` of the balance that this build plays with.
    static constexpr std::string_view kBalanceVersion = "20191008";

    BackendConfiguration cfg;
    Json cfg_mini = Json::Object();
    /// From the general configuration's "news": a list of objects with "title" and "text".
    std::vector<NewsItem> news;

    bool bConfigLoaded = false;
    bool bSetupLoaded = false;
    bool bMiniConfigLoaded = false;
    bool bPrefixMessagesLoaded = false;

    int default_seed = 0;  ///< 1 to 9999, drawn once for each installation.
    int iABGroup = -1;     ///< 0 for A, 1 for B, -1 until known.
    int iExperimentID = 0;
    std::string ab_flags;

    bool bPlayButtonPressed = false;
    bool bVersionChecked = false;  ///< This build may play. The start-up gate waits for it.
    bool bShowForceUpdateDialog = false;
    bool bTestPeriodFinished = false;
    bool bTesterDetected = false;  ///< This build is newer than the released one.
    std::string sRequiredVersion = "-";

    RemoteConfiguration() = default;
    RemoteConfiguration(const RemoteConfiguration&) = delete;
    RemoteConfiguration& operator=(const RemoteConfiguration&) = delete;
    virtual ~RemoteConfiguration() = default;

    // The steps of start-up.

    /// At the hub's start: the built-in balance, no tuning, nothing loaded.
    void ResetConfiguration();
    /// After a sign-in: downloads the general document for the next load, and the tuning for now.
    void SyncConfigFromDatabase();
    /// Evaluates the version gates.
    void LoadGeneralConfigFromFile();
    /// Settles the balance and the tuning from the copies on this device.
    void LoadSetupFromFile();

    // Tuning values. All fail soft.

    int GetConfigValueInt(std::string_view key, int fallback) const;
    std::string GetConfigValueStr(std::string_view key, std::string_view fallback) const;
    /// False, with -1 and "", when the section is missing or faulty.
    bool GetMailSystemConfig(int& incomingDelay, int& unlockHour, int& cooldownHour, std::string& buildings) const;
    /// False, with the present time twice, when the store has no window.
    bool GetComingSoonConfig(std::string_view store, DateTime& start, DateTime& end) const;
    static std::optional<DateTime> yyyyMMddhhToDateTime(std::string_view text);
    /// False, with nothing changed, unless the text is a JSON object.
    bool ReadMiniFromJson(std::string_view text);
    void LoadMiniConfigDefaults();
    void ReportMiniConfig() const;

    // A/B groups.

    void PrepareABTesting();
    bool IsABReady() const { return iABGroup != -1 && !ab_flags.empty(); }
    /// The entry of "a;b" that belongs to the player's group.
    std::string GetABValueString(std::string_view value) const;
    bool GetGeneralABFlag(int flag) const;
    bool GetTitleABFlag() const { return GetGeneralABFlag(0); }

    // Version gates. Versions compare part by part, and a missing part is 0.

    static bool VersionCheck(std::string_view running, std::string_view minimum);
    static bool TesterCheck(std::string_view running, std::string_view released);
    /// The friendship pass season's end: local time, in the format of `gin::passFormatString`.
    static void ApplyPassEnd(const std::string& end);
    bool NeedForceUpdateDialog() const { return bPlayButtonPressed && bShowForceUpdateDialog; }
    bool IsTestPeriodFinished() const { return bTestPeriodFinished; }
    const std::string& GetMinRequiredVersion() const { return sRequiredVersion; }
    void PerformVersionCheck() { bVersionChecked = true; }

    // Copies. A name reads like "config/miniA.json".

    /// Makes the text the balance in effect. False when it is blank or has a fault.
    bool ReadConfigurationFromJson(std::string_view text);
    bool IsPrefixMessagesLoaded() const { return bPrefixMessagesLoaded; }
    /// Reads the packaged balance, else the local one, whichever has the target version.
    bool LoadCachedConfig(std::string_view name, std::string_view target);
    /// Reads the local tuning, else the packaged one.
    bool LoadCachedMiniConfig(std::string_view name);
    static std::string GetVersionFromConfigJson(std::string_view text);
    static std::string LoadConfigFromSD(std::string_view name);
    static std::string LoadConfigFromResources(std::string_view name);
    static void SaveJsonToFile(std::string_view name, std::string_view text);
    static void SaveJsonToFileBinary(std::string_view name, std::string_view text);
    /// An object whose "min_version" is a version, and whose other members hold what they should: texts, a truth for
    /// "close_test" and a list of news. Any other would keep the start-up gate shut, or open the forced update.
    static bool IsUsableGeneralDocument(const Json& document);

    // The setup route, which picks the balance and the tuning by A/B group. Start-up does not take it.

    void DatabaseReadSetup();
    void DatabaseReadVersionedConfig(const std::string& name);
    void DatabaseReadConfiguration(const std::string& name);
    void LoadMiniConfig(const std::string& name, const std::string& version);
    void DatabaseReadMiniConfiguration(const std::string& name, const std::string& version);

protected:
    // What the setup route needs of the hub.

    /// The player record's `seed`.
    virtual int PlayerSeed() const = 0;
    /// Starts a server-time check.
    virtual void RecheckServerTime() = 0;
    /// Sends the analytics error event.
    virtual void Analytics_LogError(const std::string& source, const std::string& text, const std::string& info) = 0;

private:
    using DocumentHandler = std::function<void(const Json&)>;

    /// Does nothing while nobody is signed in.
    void Read(const std::string& path, std::function<void(const Reply&)> onReply);
    /// Hands over a JSON object. Anything else is logged, and reported when `errorSource` names a source.
    void Download(const std::string& path, const std::string& errorSource, DocumentHandler onArrived);
    void ApplySetup(const Json& setup);
    static void ApplyNewAppPage(const std::string& address);
    void ApplyNews(const Json& list);
    void ApplyGeneral(const Json& document);
    void UseDefaultBalance();
    static void SetLocalCopyAside(std::string_view name);
};

}  // namespace roam
