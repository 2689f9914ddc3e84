// The general document, which stops outdated builds and closes tester builds.

#include <algorithm>

#include "core/config/configuration.h"
#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/storage/json.h"
#include "platform/text.h"

namespace roam {
namespace {

/// The parts of "1.2.10" without trailing zeros, so that the lists compare as the versions do.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    for (const std::string& piece : Split(text, '.')) {
        const std::optional<int> part = ParseInt(piece);
        if (!part || *part < 0) return std::nullopt;
        parts.push_back(*part);
    }
    while (!parts.empty() && parts.back() == 0) parts.pop_back();
    return parts;
}

/// What is no version is neither newer nor older, so that a typing error shuts nobody out.
bool IsNewer(std::string_view version, std::string_view other) {
    const auto parts = ParseVersion(version);
    const auto otherParts = ParseVersion(other);
    return parts && otherParts && *parts > *otherParts;
}

/// At most `bytes` of `text`, not cutting a character of UTF-8 in two.
std::string Utf8Prefix(const std::string& text, int bytes) {
    if (std::ssize(text) <= bytes) return text;
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

constexpr std::string_view kGeneralTexts[] = {"min_version", "released_version", "ab_flags", "pass_end_time",
                                              "new_app_store_page"};
constexpr std::string_view kCloseTest = "close_test";
constexpr std::string_view kNews = "news";

}  // namespace

bool RemoteConfiguration::VersionCheck(std::string_view running, std::string_view minimum) {
    return !IsNewer(minimum, running);
}

bool RemoteConfiguration::TesterCheck(std::string_view running, std::string_view released) {
    return IsNewer(running, released);
}

bool RemoteConfiguration::IsUsableGeneralDocument(const Json& document) {
    // A number where a text belongs was written by no tool of ours, and would be read otherwise than meant: the
    // version 1.10 as 1.1, and 2 as a version that every build is older than.
    const auto isText = [&](std::string_view key) { return document[key].IsNull() || document[key].IsText(); };
    const bool hasTexts = std::ranges::all_of(kGeneralTexts, isText) && document["min_version"].IsText();
    const bool hasTruth = isText(kCloseTest) || document[kCloseTest].IsBool();
    const bool hasNews = document[kNews].IsNull() || document[kNews].IsArray();
    return hasTexts && hasTruth && hasNews && ParseVersion(document["min_version"].AsText()).has_value();
}

void RemoteConfiguration::LoadGeneralConfigFromFile() {
    const std::string local = LoadConfigFromSD(kGeneralName);
    Json document = Json::Parse(local).value_or(Json());
    if (!IsUsableGeneralDocument(document)) {
        if (!local.empty()) SetLocalCopyAside(kGeneralName);
        document = Json::Parse(LoadConfigFromResources(kGeneralName)).value_or(Json());
    }
    if (IsUsableGeneralDocument(document)) {
        ApplyGeneral(document);
    } else {
        Log::Error("No general configuration with a min_version was found.");
    }
}

void RemoteConfiguration::ApplyPassEnd(const std::string& end) {
    // A text that does not read would end the season at once; the end in force stays.
    if (!DateTime::Parse(end, gin::passFormatString)) return Log::Warn("The pass's end, ", end, ", does not read.");
    gin::passEndTime = end;
}

void RemoteConfiguration::ApplyNewAppPage(const std::string& address) {
    // The parents menu tells of the other app only while its page is named, and only a web page is opened.
    const bool web = address.starts_with("https://") || address.starts_with("http://");
    if (!address.empty() && !web) Log::Warn("The other app's store page, ", address, ", is no web address.");
    gin::sMigrationURL = web ? address : "";
}

void RemoteConfiguration::ApplyNews(const Json& list) {
    news.clear();
    if (!list.IsArray()) return;
    for (int i = 0; i < list.Size() && std::ssize(news) < kMostNews; ++i) {
        const Json& item = list[i];
        NewsItem piece{Trim(item["title"].AsText()), Trim(item["text"].AsText())};
        if (piece.title.empty() && piece.text.empty()) continue;
        piece.title = Utf8Prefix(piece.title, kLongestNewsTitle);
        piece.text = Utf8Prefix(piece.text, kLongestNewsText);
        news.push_back(std::move(piece));
    }
}

void RemoteConfiguration::ApplyGeneral(const Json& document) {
    Log::Debug("Reading the general configuration: ", document.Dump());
    if (document.Has("ab_flags")) {
        ab_flags = document["ab_flags"].AsText();
        if (IsABReady()) Log::Debug("Title flag: ", GetTitleABFlag());
    }

    if (document.Has("pass_end_time")) ApplyPassEnd(document["pass_end_time"].AsText());
    ApplyNewAppPage(document["new_app_store_page"].AsText());
    ApplyNews(document[kNews]);

    const std::string running = Device::AppVersion();
    const std::string minimum = document["min_version"].AsText();
    bVersionChecked = VersionCheck(running, minimum);
    Log::Info("Version ", running, bVersionChecked ? " passes" : " fails", " the minimum of ", minimum);
    if (!bVersionChecked) {
        sRequiredVersion = minimum;
        bShowForceUpdateDialog = true;
        bTestPeriodFinished = false;
    }

    if (!TesterCheck(running, document["released_version"].AsText())) return;
    Log::Info("This is a tester build.");
    bTesterDetected = true;
    if (ToLower(Trim(document[kCloseTest].AsText())) != "true") return;
    Log::Info("The test period of version ", running, " is finished.");
    bShowForceUpdateDialog = true;
    bTestPeriodFinished = true;
}

}  // namespace roam
