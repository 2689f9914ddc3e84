/*
 * Turns a call's path into one of a fixed set of handlers and wraps what it returns as a
 * plain-text answer. Each handler gets a user already found from the call's session, and reports
 * failure by returning nothing, which the dispatcher replaces with that function's own refusal
 * text. Name look-ups are counted before their handler runs; notices and feedback are counted just
 * before the mail goes out. Both counts are kept per user through the store, while codes, tickets
 * and names are left to the accounts.
 */
#include "server/backend/functions.h"

#include <algorithm>
#include <cctype>

#include "platform/backend/player_names.h"
#include "platform/log.h"
#include "server/backend/access.h"
#include "server/backend/accounts.h"
#include "server/backend/rate_limit.h"
#include "server/backend/store.h"

namespace roam::server {
namespace {

// One allowance shared by password, activation and feedback mails. Sign-in codes do not draw on
// it, as SendToken mails directly.
constexpr RateLimit kMailsForUser{"mails for user", 10};
/// Enough for a child to look up her friends, too few to try names one after another.
constexpr RateLimit kLookUpsForUser{"name look-ups", kLookUpsAMinute, kMinute};

}  // namespace

// The store and the accounts are held by reference, so both must outlive this object.
Functions::Functions(Store& store, Accounts& accounts, MailOptions mail)
    : store(store), accounts(accounts), mail(std::move(mail)) {}

std::optional<Answer> Functions::Run(const Call& call, Timestamp now) {
    // Answered before the session is looked at, so the time is given without a signed-in user.
    if (call.path == "/getServerTime") return Answer{Status::Ok, std::to_string(now)};

    static constexpr struct {
        const char* path;
        Reply (Functions::*run)(const User&, const Call&, Timestamp);
        const char* refusal;
        // Entries that leave this out are not counted as look-ups.
        bool looksUp = false;
    } kFunctions[] = {
        {"/sendToken", &Functions::SendToken, "Mail ERROR"},
        {"/checkToken", &Functions::CheckToken, "failed"},
        {"/getUserName", &Functions::GetUserName, "Error user not found", true},
        {"/isNameFree", &Functions::IsNameFree, "ERROR", true},
        {"/sendPasswordReset", &Functions::SendPasswordReset, "ERROR"},
        {"/sendMail", &Functions::SendActivation, "ERROR"},
        {"/sendFeedback", &Functions::SendFeedback, "ERROR"},
        {"/refreshReportCounter", &Functions::RefreshReportCounter, "ERROR"},
    };
    for (const auto& function : kFunctions) {
        if (call.path != function.path) continue;
        const std::optional<User> user = accounts.FindBySession(call.session);
        // Too many look-ups are refused with 429 rather than with the refusal text. The game takes any reply under
        // 500 as the server reached, so it plays on online, and a refused look-up as one that found nobody: it
        // reads no id or "free" from it, and a guesser learns nothing.
        if (user && function.looksUp && !MayLookUp(*user, now)) return Answer{Status::TooMany, "Too many look-ups"};
        // A missing user and a handler's refusal end alike: an unknown session calling /checkToken
        // gets "failed", still with Status::Ok. Handlers can therefore rely on having a user.
        return Answer{Status::Ok,
                      (user ? (this->*function.run)(*user, call, now) : Reply()).value_or(function.refusal)};
    }
    // Nothing means that no path matched, which is different from a refusal.
    return std::nullopt;
}

bool Functions::MayLookUp(const User& user, Timestamp now) {
    bool allowed = false;
    store.Write([&](Sql& sql) { allowed = kLookUpsForUser.Allow(sql, user.id, now); });
    return allowed;
}

// The reply holds only the handle; the digits travel by mail alone. If the mail cannot be sent the
// call is refused, although the code has been issued by then.
Functions::Reply Functions::SendToken(const User& user, const Call& call, Timestamp now) {
    const std::optional<std::string> address = NormalizeAddress(call.Parameter("user_email"));
    if (!address) return std::nullopt;
    accounts.DropExpired(now);
    const std::optional<Accounts::Code> code = accounts.IssueCode(user, *address, now);
    if (!code) return std::nullopt;

    const Mail message{*address, "Your Roam & Wonder code",
                       Concat("Your code is ", code->digits,
                              "\n\nType it into the game within ten minutes."
                              "\nIf you did not ask for it, you need do nothing.")};
    return SendMail(mail, message) ? Reply(code->handle) : std::nullopt;
}

Functions::Reply Functions::CheckToken(const User& user, const Call& call, Timestamp now) {
    const auto ticket = accounts.CheckCode(user, {call.Parameter("client_hash"), call.Parameter("token")}, now);
    return ticket ? Reply("passed " + *ticket) : std::nullopt;
}

Functions::Reply Functions::GetUserName(const User&, const Call& call, Timestamp) {
    return accounts.FindByName(call.Parameter("user_name"));
}

Functions::Reply Functions::IsNameFree(const User&, const Call& call, Timestamp) {
    // Names are letters and digits: anything else is no name at all.
    const std::string key = player_names::NameKey(call.Parameter("user_name"));
    // The test for an empty key is needed because all_of is true for an empty range. The cast
    // keeps isalnum defined for bytes that are negative as char.
    const bool plain =
        !key.empty() && std::ranges::all_of(key, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!plain) return std::nullopt;
    return Reply(accounts.FindByName(key) ? "taken" : "free");
}

Functions::Reply Functions::SendPasswordReset(const User& user, const Call& call, Timestamp now) {
    // Only for one's own name: otherwise anyone could have mail sent to any account.
    const std::string domain = user.IsGuest() ? "" : user.email.substr(user.email.find('@'));
    // The caller gives just the part before the "@", and the user's own domain is added: "ann"
    // matches only if the account's address is "ann" at that domain. An address that does not
    // normalize compares unequal, so it is refused too.
    if (user.IsGuest() || NormalizeAddress(call.Parameter("user_name") + domain) != user.email) return std::nullopt;
    return SendOnBehalfOf(user,
                          {user.email, "Signing in to Roam & Wonder",
                           "Your account has no password.\nTo sign in, type this address into the game: "
                           "we will send you a code."},
                          now);
}

Functions::Reply Functions::SendActivation(const User& user, const Call&, Timestamp now) {
    if (user.IsGuest()) return std::nullopt;
    return SendOnBehalfOf(user,
                          {user.email, "Your Roam & Wonder account",
                           "Your account is active. Your child's progress is now kept safe with it."},
                          now);
}

// Open to guests as well. The id comes from the session, but the name and address are whatever the
// caller typed, hence their labels.
Functions::Reply Functions::SendFeedback(const User& user, const Call& call, Timestamp now) {
    return SendOnBehalfOf(user,
                          {mail.feedbackRecipient, "Roam & Wonder feedback",
                           Concat("User: ", user.id, "\nName (as given): ", call.Parameter("username"),
                                  "\nAddress (as given): ", call.Parameter("email"),
                                  "\nVersion: ", call.Parameter("appversion"), "\n\n", call.Parameter("reporttext"))},
                          now);
}

Functions::Reply Functions::RefreshReportCounter(const User& user, const Call&, Timestamp) {
    Reply count;
    store.Read([&](Sql& sql) {
        // A count without grouping yields exactly one row, so [0][0] exists even for a user with
        // no reports, who gets "0".
        count = sql.Select(1, "select count(*) from documents where author = :1 and collection = :2",
                           {user.id, kBugReports})[0][0];
    });
    return count;
}

Functions::Reply Functions::SendOnBehalfOf(const User& user, const Mail& message, Timestamp now) {
    bool allowed = false;
    store.Write([&](Sql& sql) { allowed = kMailsForUser.Allow(sql, user.id, now); });
    // The mail is sent after the write has returned, so the store is not held up by it. A failed
    // sending still uses up one of the user's mails.
    return allowed && SendMail(mail, message) ? Reply("OK") : std::nullopt;
}

}  // namespace roam::server
