/*
 * Takes a player from guest to registered account and back. A code is mailed and its handle
 * stored; the code, checked with that handle, yields a ticket, which either signs in to the
 * account the address already has or links the current user to the address. The stored address and
 * handle carry the state between these two steps, so sending has to come first. Registration ends
 * in AdoptUser and a read of the cloud save, and where a step leaves nobody signed in, a guest
 * sign-in is started.
 */
#include "backend/backend_hub.h"
#include "core/backend_log.h"
#include "platform/backend/database.h"
#include "platform/backend/functions.h"
#include "platform/device/terms.h"
#include "platform/storage/preferences.h"

// The mailed code, its handle and the ticket are secrets: none of them is logged.

namespace roam {
namespace {

constexpr char kEmailPreference[] = "login_email";
constexpr char kHandlePreference[] = "login_token_hash";
// Stands for "nothing stored". It is compared with the stored address and is also what the server
// gets as the handle when there is none.
constexpr char kUnset[] = "na";
// In lower case and with its space, because it is matched against the lowered answer and its
// length marks where the ticket begins.
constexpr std::string_view kPassed = "passed ";
constexpr char kMailFailure[] = "Error sending email. Try again later.";
constexpr char kCheckFailure[] = "Token check failed!";
constexpr char kUserNameDomain[] = "players.invalid";

/// By value: the callback may start another request, which replaces it.
void Answer(BackendHub::AuthenticationCallback callback, bool success, const std::string& message) {
    // Every failure text ends up in the log, so a caller must not put a code, handle or ticket
    // into it.
    if (!success) BackendLog::Warn(message);
    if (callback) callback(success, message);
}

}  // namespace

// An anonymous guest is signed in too, but does not count as registered.
bool BackendHub::IsUserRegistered() const { return Auth::CurrentUser() && !Auth::CurrentUser()->IsAnonymous(); }

std::string BackendHub::GetCurrentUserName() const { return IsUserRegistered() ? publicName : ""; }

void BackendHub::ReadPublicName(const std::string& userID) {
    // Emptied before the read, so that the previous user's name does not show while the answer is
    // under way or after it fails.
    publicName.clear();
    if (!IsUserRegistered()) return;
    Database::Read("users/" + userID + "/profile/username").Then(this, [this, userID](const Reply& reply) {
        // The user may have changed while the read ran; a late answer for the earlier one is
        // dropped.
        const std::optional<AuthUser> account = Auth::CurrentUser();
        if (reply && reply.value.IsText() && account && account->id == userID) publicName = reply.value.AsText();
    });
}

std::string BackendHub::FormatToEmail(const std::string& username) { return username + "@" + kUserNameDomain; }

void BackendHub::SendRegistrationToken(const std::string& sEmail, AuthenticationCallback callback) {
    sendtoken_callback = std::move(callback);
    if (!Auth::CurrentUser()) {
        // The guest's sign-in failed earlier, perhaps offline: try it again, so that the next attempt can succeed.
        SignIn();
        return Answer(sendtoken_callback, false, "No current user");
    }
    // Kept now because the address is not passed again: OnTokenChecked reads it back from here,
    // and DeleteAccount refuses without it.
    Preferences::SetString(kEmailPreference, sEmail);
    WhenAnswered(
        Functions::Call("sendToken", {{"user_email", sEmail}}),
        "ERROR - http error while sending token to email: ", "wwwSendToken",
        [this](const Reply& reply) { OnTokenSent(reply.text); },
        [this] { Answer(sendtoken_callback, false, kMailFailure); });
}

void BackendHub::OnTokenSent(const std::string& handle) {
    // A request that was answered can still report a mail failure in its text. Such a text must
    // not be stored as a handle.
    if (Contains(handle, "Mail ERROR")) {
        Analytics_LogEvent("token_cantsend", {{"message", handle}});
        return Answer(sendtoken_callback, false, kMailFailure);
    }
    // Stored before the answer, since the callback may go straight on to RegisterUserWithToken,
    // which reads it.
    Preferences::SetString(kHandlePreference, handle);
    Answer(sendtoken_callback, true, "Success");
    Analytics_LogEvent("token_sent");
}

void BackendHub::RegisterUserWithToken(const std::string& sToken, AuthenticationCallback callback) {
    registration_callback = std::move(callback);
    const Query query{{"token", sToken}, {"client_hash", Preferences::GetString(kHandlePreference, kUnset)}};
    WhenAnswered(
        Functions::Call("checkToken", query), "ERROR - http error while checking token: ", "wwwSendToken",
        [this](const Reply& reply) { OnTokenChecked(reply.text); },
        [this] { Answer(registration_callback, false, kCheckFailure); });
}

void BackendHub::OnTokenChecked(const std::string& answer) {
    // Only the comparison ignores case. The ticket is cut from the answer as received: "Passed
    // AbC" passes and gives "AbC".
    if (!ToLower(answer).starts_with(kPassed)) {
        Answer(registration_callback, false, kCheckFailure);
        return Analytics_LogEvent("token_failed", {{"result", "failed"}});
    }
    // The handle goes as soon as its code has passed, even if the sign-in below fails. Until
    // another code is mailed, a further check would send "na".
    Preferences::Delete(kHandlePreference);
    Preferences::Flush();
    Analytics_LogEvent("token_success", {{"result", "passed"}});
    const std::string email = Preferences::GetString(kEmailPreference, kUnset);
    // The callback is not answered here: SignInOrLink and FinishRegistration do that once the
    // outcome is known.
    if (email != kUnset) return SignInOrLink(email, Trim(answer.substr(kPassed.size())));
    Answer(registration_callback, false, "Invalid email address");
    Analytics_LogEvent("token_invalidemail");
}

void BackendHub::SignInOrLink(const std::string& email, const std::string& ticket) {
    if (!Auth::CurrentUser()) {
        SignIn();
        return Answer(registration_callback, false, "No current user");
    }
    Auth::FindProviders(email, ticket).Then(this, [=, this](const Reply& providers) {
        if (!providers) return Answer(registration_callback, false, providers.error);
        // An address with at least one provider has an account, so the ticket signs in to it; with
        // none, the ticket links the address to the current user.
        const bool hasAccount = providers.value.Size() > 0;
        // Until the answer is in, a save could reach either user's cloud record.
        bCloudProcessed = false;
        const Request request = hasAccount ? Auth::SignIn(email, ticket) : Auth::Link(email, ticket);
        request.Then(this, [=, this](const Reply& reply) {
            FinishRegistration(reply, hasAccount ? "SignedIn successfully" : "Registered successfully");
        });
    });
}

// Runs after success and failure alike, because SignInOrLink has stopped cloud writes in both
// cases. For a registered user LoadCloudSave opens them again once the record is read; for a guest
// it returns at once.
void BackendHub::FinishRegistration(const Reply& reply, const std::string& successMessage) {
    const std::optional<AuthUser> account = Auth::CurrentUser();
    // Has to come before LoadCloudSave, as it clears the cloud data and the flag that the read
    // then sets.
    if (reply && account) AdoptUser(*account, SignInEvent::User);
    Answer(registration_callback, reply && account, reply ? successMessage : reply.error);
    if (account) {
        LoadCloudSave();
    } else {
        SignIn();
    }
}

// Links without looking for an existing account first. A failure reaches the player as a system
// message, not through a callback.
void BackendHub::CreateAccount(const std::string& sEmail, const std::string& ticket) {
    if (!Auth::CurrentUser()) return BackendLog::Debug("No current user");
    BeginOperation();
    Auth::Link(sEmail, ticket).Then(this, [this](const Reply& reply) {
        // Comes first, so that the operation is closed on success and on failure.
        EndOperation();
        if (reply) return BackendLog::Info("Registered successfully");
        BackendLog::Warn("Registering failed - ", reply.error);
        SetSystemMessage("Error", reply.error, true);
        if (!Auth::CurrentUser()) SignIn();
    });
}

void BackendHub::Logout() {
    if (!Auth::CurrentUser()) return;
    BackendLog::Info("Sign out current player");
    // Reset before SignIn, since adopting the next guest publishes a card that carries this name.
    character.ResetToDefault();
    // Lowered before the sign-out, so that WriteToCloud skips any save until another cloud record
    // has been read.
    bCloudProcessed = false;
    cloud_data = {};
    Auth::SignOut();
    // Must follow SignOut: with a user still present, SignIn would adopt that one again instead of
    // asking for a new guest.
    SignIn();
}

void BackendHub::DeleteAccount(AuthenticationCallback callback) {
    if (Preferences::GetString(kEmailPreference, kUnset) == kUnset) {
        return Answer(callback, false, "Invalid email address!");
    }
    if (!IsUserRegistered()) return Answer(callback, false, "User not registered!");
    Auth::DeleteCurrentUser().Then(this, [this, callback](const Reply& reply) {
        // A deletion that went through can leave nobody signed in, so a guest is asked for before
        // the caller hears the result.
        if (!Auth::CurrentUser()) SignIn();
        Answer(callback, static_cast<bool>(reply), reply ? "Success" : reply.error);
    });
}

// The callback runs only for a user that was found. A blank name ends silently, and an unknown one
// shows a system message instead.
void BackendHub::FindUserID(const std::string& userName, FindUserCallback callback) {
    if (Trim(userName).empty()) return;
    WhenAnswered(Functions::Call("getUserName", {{"user_name", userName}}),
                 "http error while finding user: ", "find_user", [=, this](const Reply& reply) {
                     // The answer's form decides: a text that is not a valid user ID counts as
                     // "not found".
                     if (Database::IsUserId(reply.text)) return callback(reply.text, userName);
                     SetSystemMessage(Terms::Get("GUI_ERRORDIALOG"),
                                      Replace(Terms::Get("ERROR_USERNOTFOUND"), "[user]", userName), true);
                 });
}

// Answers true for a taken name, false for a free one, and nullopt when the request failed or the
// reply was neither word. A caller must not read nullopt as free.
void BackendHub::CheckUserName(const std::string& userName, std::function<void(std::optional<bool>)> answer) {
    WhenAnswered(
        Functions::Call("isNameFree", {{"user_name", userName}}), "http error while checking a name: ", "check_name",
        [answer](const Reply& reply) {
            if (reply.text == "taken" || reply.text == "free") return answer(reply.text == "taken");
            answer(std::nullopt);
        },
        [answer] { answer(std::nullopt); });
}

void BackendHub::SendPasswordReset(const std::string& sUserName) {
    WhenAnswered(Functions::Call("sendPasswordReset", {{"user_name", sUserName}}),
                 "http error while sending password reset email: ", "send_passwordreset",
                 [=, this](const Reply& reply) {
                     const std::string outcome = Contains(reply.text, "ERROR")
                                                     ? "Password reset failed! User not found: " + sUserName
                                                     : "Password reset email sent to parent's email!";
                     SetSystemMessage("Password reset", outcome, true);
                 });
}

// The reply is only logged; the player is shown nothing.
void BackendHub::SendActivationEmail() {
    WhenAnswered(Functions::Call("sendMail"), "http error while sending email: ", "send_email",
                 [](const Reply& reply) { BackendLog::Debug("Activation mail: ", reply.text); });
}

}  // namespace roam
