// The tuning values and the A/B groups.

#include "core/config/configuration.h"
#include "platform/device/clock.h"
#include "platform/lists.h"
#include "platform/log.h"

namespace roam {
namespace {

// The layout of ab_flags depends on this number, as GetGeneralABFlag steps through the entries in
// strides of it.
constexpr int kGroupCount = 2;

// The raw literal is closed and reopened inside the buildings list because a line break within a
// JSON string would keep the text from parsing. The two pieces join without a gap.
constexpr std::string_view kBuiltInTuning = R"({
    "mail_system": {"incoming_delay_sec": 60, "unlock_hour": 8, "cooldown_hour": 8,
        "buildings": "dollhouse_school,dollhouse_preschool,dollhouse_dance,dollhouse_police,)"
                                            R"(dollhouse_doctor,dollhouse_post_office,store_petshop"},
    "coming_soon": {
        "store_icecream": {"date_start": "2019112200", "date_end": "2019122018"},
        "store_petshop": {"date_start": "2019112200", "date_end": "2020012418"},
        "dogpark": {"date_start": "2019112200", "date_end": "2020012418"}}})";

}  // namespace

bool RemoteConfiguration::ReadMiniFromJson(std::string_view text) {
    std::optional<Json> document = Json::Parse(text);
    // cfg_mini is replaced only after this test, so a bad document leaves the earlier tuning in
    // force, and the false result lets LoadCachedMiniConfig try the next copy.
    if (!document || !document->IsObject()) {
        Log::Warn("The tuning document is not a JSON object.");
        return false;
    }
    Log::Debug("Tuning: ", document->Dump());
    cfg_mini = std::move(*document);
    bMiniConfigLoaded = true;
    ReportMiniConfig();
    return true;
}

void RemoteConfiguration::LoadMiniConfigDefaults() { ReadMiniFromJson(kBuiltInTuning); }

void RemoteConfiguration::ReportMiniConfig() const {
    for (const char* key : {"incoming_delay_sec", "unlock_hour", "cooldown_hour", "buildings"}) {
        Log::Debug("mail_system ", key, ": ", cfg_mini["mail_system"][key].AsText());
    }
    for (const auto& [store, window] : cfg_mini["coming_soon"].Members()) {
        Log::Debug("coming_soon ", store, ": ", window["date_start"].AsText(), " to ", window["date_end"].AsText());
    }
    Log::Debug("advert_order: ", GetConfigValueInt("advert_order", 0));
}

int RemoteConfiguration::GetConfigValueInt(std::string_view key, int fallback) const {
    if (!cfg_mini.Has(key)) return fallback;
    // A value may hold one entry per group: for "3;5", group 0 gets 3 and group 1 gets 5. An
    // absent key gives the fallback silently, while an entry that is no whole number also logs a
    // warning.
    const std::string text = GetABValueString(cfg_mini[key].AsText());
    const std::optional<int> value = ParseInt(text);
    if (!value) Log::Warn("Tuning value ", key, " is '", text, "', not a whole number; using the default.");
    return value.value_or(fallback);
}

std::string RemoteConfiguration::GetConfigValueStr(std::string_view key, std::string_view fallback) const {
    if (cfg_mini.Has(key)) return GetABValueString(cfg_mini[key].AsText());
    Log::Warn("There is no tuning value ", key, "; using the default.");
    return std::string(fallback);
}

bool RemoteConfiguration::GetMailSystemConfig(int& incomingDelay, int& unlockHour, int& cooldownHour,
                                              std::string& buildings) const {
    const Json& mail = cfg_mini["mail_system"];
    const auto delay = ParseInt(mail["incoming_delay_sec"].AsText());
    const auto unlock = ParseInt(mail["unlock_hour"].AsText());
    const auto cooldown = ParseInt(mail["cooldown_hour"].AsText());
    // The four values count together or not at all: if unlock_hour alone is missing, the caller
    // gets -1, -1, -1 and "". For the buildings, presence is enough, so an empty list passes. None
    // of the four is split by group.
    const bool whole = delay && unlock && cooldown && mail.Has("buildings");
    if (!whole) Log::Warn("The tuning has no usable mail_system: ", mail.Dump());
    incomingDelay = whole ? *delay : -1;
    unlockHour = whole ? *unlock : -1;
    cooldownHour = whole ? *cooldown : -1;
    buildings = whole ? mail["buildings"].AsText() : "";
    return whole;
}

bool RemoteConfiguration::GetComingSoonConfig(std::string_view store, DateTime& start, DateTime& end) const {
    // Both ends are set before anything can fail, so a false result leaves the caller with a
    // window of no length at the present time.
    start = end = Clock::UtcNow();
    const Json& windows = cfg_mini["coming_soon"];
    // A store that is not listed is an ordinary case and returns without a warning. If coming_soon
    // itself is missing or no object, the code goes on to the warning below.
    if (windows.IsObject() && !windows.Has(store)) return false;

    const auto first = yyyyMMddhhToDateTime(windows[store]["date_start"].AsText());
    const auto last = yyyyMMddhhToDateTime(windows[store]["date_end"].AsText());
    if (!first || !last) {
        Log::Warn("The tuning has no usable coming_soon window for ", store);
        return false;
    }
    start = *first;
    end = *last;
    return true;
}

std::optional<DateTime> RemoteConfiguration::yyyyMMddhhToDateTime(std::string_view text) {
    constexpr std::string_view kPattern = "yyyyMMddHH";
    // Whatever follows the first ten characters is cut off. "2019122018" reads as 20 December
    // 2019, 18:00, and a text with minutes added gives the same hour.
    return DateTime::Parse(Trim(text).substr(0, kPattern.size()), kPattern);
}

void RemoteConfiguration::PrepareABTesting() {
    // A seed of 7 gives group 1, logged as B; a seed of -3 leaves a remainder of -1 and so also
    // lands in group 1.
    iABGroup = std::abs(default_seed % kGroupCount);
    Log::Debug("Seed ", default_seed, " is in group ", static_cast<char>('A' + iABGroup));
}

std::string RemoteConfiguration::GetABValueString(std::string_view value) const {
    const auto entries = Split(value, ';');
    // A value without a semicolon has a single entry and so serves every group; a group beyond the
    // list gets the first entry.
    return entries[HasIndex(entries, iABGroup) ? iABGroup : 0];
}

bool RemoteConfiguration::GetGeneralABFlag(int flag) const {
    if (!IsABReady()) {
        Log::Warn("A/B flag ", flag, " was asked for before the A/B data was ready.");
        return false;
    }
    const auto entries = Split(ab_flags, ';');
    // Each flag takes two neighbouring entries, one per group. In "1;0;0;1", flag 1 for group 1 is
    // at place 1 + 2 * 1 = 3 and is on, while for group 0 it is at place 2 and is off. Only the
    // exact text "1" switches a flag on.
    const int place = iABGroup + kGroupCount * flag;
    if (HasIndex(entries, place)) return entries[place] == "1";
    Log::Warn("A/B flag ", flag, " cannot be read from '", ab_flags, "'.");
    return false;
}

}  // namespace roam
