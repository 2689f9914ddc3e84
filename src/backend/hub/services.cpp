/*
 * Asks the server for its time and carries the small reads and writes that need no state of their
 * own, such as reports, promo codes and the records of other players. The time request is apart:
 * it counts its tries and sets a retry timer when no answer comes. The database and function calls
 * whose outcome matters go through WhenAnswered, which logs a failure and reports it as an
 * analytics event. Most requests that belong to a player return silently when nobody is signed in.
 * Replies arrive after the method has returned, so the callbacks hold copies of what they need.
 */
#include <algorithm>

#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "platform/backend/database.h"
#include "platform/backend/functions.h"
#include "platform/device/clock.h"
#include "platform/device/device.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr float kFirstTimeoutSeconds = 3;
constexpr float kOfflineAfterSeconds = 10;
constexpr double kConnectingSeconds = 5;

/// The pause after that many requests went unanswered.
float RetryDelay(int requests) { return std::clamp(0.25f * static_cast<float>(requests + 1), 0.5f, 5.0f); }

// The id becomes part of a database path, so its form is tested before a path is built from it.
bool MayLookUp(const std::string& userID) { return Auth::CurrentUser() && Database::IsUserId(userID); }

/// Hands a node to the callback as a record, if the node exists.
template <class Record>
auto AsRecord(std::function<void(const Record&)> callback) {
    // The callback is captured by value because the reply comes after AsRecord has returned.
    return [callback](const Reply& reply) {
        Record record;
        // A node that is missing or does not parse leaves the callback uncalled, so a caller must
        // not count on hearing back.
        if (reply.value.IsObject() && FromJson(reply.value, record)) callback(record);
    };
}

}  // namespace

DateTime BackendHub::GetValidServerDateTimeUTC() const { return Clock::UtcNow(); }

bool BackendHub::IsConnecting() const {
    return (Clock::UtcNow() - last_servertime_request).TotalSeconds() < kConnectingSeconds;
}

// Regaining the connection changes only the flag; the timeout keeps its last value. Each loss sets
// it to the full ten seconds again.
void BackendHub::OnConnectionStateChanged(bool connected) {
    bBackendConnected = connected;
    if (!connected) fBackendConnectionTimeout = kOfflineAfterSeconds;
}

// With bRetry the start time and the count are kept: the five seconds of IsConnecting still run
// from the first request, and the pauses go on growing. Without it both start afresh.
void BackendHub::ValidateServerTime(DataReadyCallback callback, bool bRetry) {
    if (!bRetry) {
        last_servertime_request = Clock::UtcNow();
        iGetServerTimeRetryCount = 0;
    }
    // Stays false until a readable time has arrived, also while a retry is pending.
    bInternetAccess = false;
    GetTimeFromServer(std::move(callback));
}

void BackendHub::GetTimeFromServer(DataReadyCallback callback) {
    // The count is compared before it is raised, so only the first request after a reset has the
    // short timeout of three seconds.
    const float timeout = iGetServerTimeRetryCount++ == 0 ? kFirstTimeoutSeconds : Functions::kDefaultTimeoutSeconds;
    Functions::Call("getServerTime", {}, timeout).Then(this, [this, callback](const Reply& reply) {
        if (!reply) {
            // The count already includes this request: after the first, 0.25 * 2 gives 0.5 s,
            // after the fourth 0.25 * 5 gives 1.25 s, and from the nineteenth on it stays at 5 s.
            // The callback is not called here.
            fGetServerTime_RetryTimer = RetryDelay(iGetServerTimeRetryCount);
            return;
        }
        const std::optional<int64_t> milliseconds = ParseInt64(reply.text);
        if (!milliseconds) {
            BackendLog::Debug("The server's time is not a number; request ", ++iGetServerTimeRetryCount);
            return GetTimeFromServer(callback);
        }
        // Server time minus device time, so it is positive when the device's clock is behind.
        serverTimeOffset = DateTime::FromUnixMilliseconds(*milliseconds) - Clock::UtcNow();
        BackendLog::Info("The server's clock is ahead by ", serverTimeOffset.TotalSeconds(), " s");
        bInternetAccess = true;
        // A sign-in that ended in an error is asked for again now that the server is known to
        // answer.
        if (signin_event == SignInEvent::Error) bTriggerSignIn = true;
        if (callback) callback();
    });
}

void BackendHub::Analytics_LogError(const std::string& source, const std::string& text, const std::string& info) {
    Analytics_LogEvent("game_error", {{"error_source", source}, {"error_text", text}, {"error_info", info}});
}

// Calls exactly one of the two paths per reply. onFailure may be left empty, but onSuccess is
// called without a test and must be given. failureText goes to the log only, errorSource to
// analytics only.
void BackendHub::WhenAnswered(const Request& request, const std::string& failureText, const std::string& errorSource,
                              std::function<void(const Reply&)> onSuccess, std::function<void()> onFailure) {
    // Everything is copied into the closure, since the arguments are gone by the time the reply
    // comes.
    request.Then(this, [=, this](const Reply& reply) {
        if (reply) return onSuccess(reply);
        BackendLog::Warn(failureText, reply.error);
        Analytics_LogError(errorSource, reply.error, "None");
        if (onFailure) onFailure();
    });
}

void BackendHub::SendBugReport(const std::string& sReportText) {
    const std::optional<AuthUser> sender = Auth::CurrentUser();
    if (!sender) return;
    const Json report = Json::Object({{"user_id", sender->id},
                                      {"user_name", GetCurrentUserName()},
                                      {"report_text", sReportText},
                                      {"report_date", Database::ServerTimestamp()},
                                      {"app_version", Device::AppVersion()}});
    // Each report gets a node of its own under a new id, so reports do not overwrite one another.
    WhenAnswered(Database::Update("bug_reports/" + Database::NewPushId(), report), "Can not write to bug_reports! ",
                 "write_bug_reports", [](const Reply&) { BackendLog::Debug("Bug report sent!"); });
    // Does not wait for the database, so the mail is requested even if that write fails.
    SendFeedbackByMail(sReportText);
}

void BackendHub::SendFeedbackByMail(const std::string& sFeedbacktext) {
    if (!Auth::CurrentUser()) return;
    const Query query{{"username", user.username},
                      {"email", user.parent_email},
                      {"appversion", Device::AppVersion()},
                      {"reporttext", sFeedbacktext}};
    WhenAnswered(Functions::Call("sendFeedback", query),
                 "http error while sending feedback via mailer: ", "send_feedback",
                 [](const Reply& reply) { BackendLog::Debug("Feedback: ", reply.text); });
}

void BackendHub::RefreshUserReportCounter() {
    WhenAnswered(Functions::Call("refreshReportCounter"),
                 "http error while refreshing the report counter: ", "refresh_reports",
                 [](const Reply& reply) { BackendLog::Debug("Reports: ", reply.text); });
}

void BackendHub::ReadUserPromoCode() {
    if (!Auth::CurrentUser()) return;
    // A failed read clears the code, so that one read earlier is not left on show.
    WhenAnswered(
        Database::Read("promo_codes/" + Auth::CurrentUser()->id + "/promo_code"), "Can not read promo_code! ",
        "promo_code_read", [](const Reply& reply) { gin::sUserPromoCode = reply.value.AsText(); },
        [] { gin::sUserPromoCode.clear(); });
}

void BackendHub::MarkPromoCodeAsGenerated() {
    if (!Auth::CurrentUser()) return;
    Database::Replace("promo_codes/" + Auth::CurrentUser()->id + "/generated",
                      BackendUser::FormatDateTimeTo_yyyyMMdd(GetValidServerDateTimeUTC()));
    Analytics_LogNewAppPopupGenerated();
}

// The callback runs only for a profile that was found and parsed; a malformed id, a signed-out
// player or a failed read ends without it.
void BackendHub::GetUserProfileByUserID(const std::string& userID, ProfileDataReadyCallback callback) {
    if (!MayLookUp(userID)) return;
    WhenAnswered(Database::Read("users/" + userID + "/profile"), "Can not read other users profile! ",
                 "others_profile_read", AsRecord(callback));
}

void BackendHub::GetCharacterByUserID(const std::string& userID, int iChar, CharacterDataReadyCallback callback) {
    if (!MayLookUp(userID)) return;
    // The number is joined to the name without a separator: iChar 2 reads
    // ".../characters/character2".
    WhenAnswered(Database::Read(Concat("users/", userID, "/characters/character", iChar)),
                 "Can not read other users character! ", "others_character_read", AsRecord(callback));
}

// Searches the local friend list and asks no server. An id that is not in it gives "notfriend";
// otherwise the stored status is returned unchanged.
std::string BackendHub::GetFriendStatus(const std::string& userID) const {
    const auto entry = std::ranges::find(friends.friend_list, userID, &friend_item::userID);
    return entry == friends.friend_list.end() ? "notfriend" : entry->status;
}

}  // namespace roam
