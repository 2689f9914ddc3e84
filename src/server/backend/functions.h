#pragma once

#include <optional>
#include <string>

#include "server/backend/call.h"
#include "server/backend/mailer.h"

namespace roam::server {

class Accounts;
class Store;

/// How many times a minute one user may look a name up.
inline constexpr int kLookUpsAMinute = 30;

/// The functions that the game calls by name. They answer plain text, which the game judges by the words in it:
/// so each has a refusal of its own.
class Functions {
public:
    Functions(Store& store, Accounts& accounts, MailOptions mail);

    /// Runs the function that `call` names. Nothing when there is none.
    std::optional<Answer> Run(const Call& call, Timestamp now);

private:
    /// A function's reply; nothing for a refusal.
    using Reply = std::optional<std::string>;

    Reply SendToken(const User& user, const Call& call, Timestamp now);
    Reply CheckToken(const User& user, const Call& call, Timestamp now);
    Reply GetUserName(const User& user, const Call& call, Timestamp now);
    Reply IsNameFree(const User& user, const Call& call, Timestamp now);
    Reply SendPasswordReset(const User& user, const Call& call, Timestamp now);
    Reply SendActivation(const User& user, const Call& call, Timestamp now);
    Reply SendFeedback(const User& user, const Call& call, Timestamp now);
    Reply RefreshReportCounter(const User& user, const Call& call, Timestamp now);

    /// Counts a name look-up of the user; false when it is one too many.
    bool MayLookUp(const User& user, Timestamp now);
    Reply SendOnBehalfOf(const User& user, const Mail& message, Timestamp now);

    Store& store;
    Accounts& accounts;
    const MailOptions mail;
};

}  // namespace roam::server
