#pragma once

#include "platform/backend/request.h"

namespace roam {

/// The backend's functions, called by name as the current user. They answer plain text, also when they refuse:
/// a failed reply means that the backend was not reached.
///
/// | name                 | query                                   | answer                       | refusal       |
/// |----------------------|-----------------------------------------|------------------------------|---------------|
/// | getServerTime        |                                         | milliseconds since 1970      |               |
/// | sendToken            | user_email                              | a handle for checkToken      | "Mail ERROR"  |
/// | checkToken           | token, client_hash (the handle)         | "passed " and an Auth ticket | "failed"      |
/// | getUserName          | user_name                               | the user's id                | "Error ..."   |
/// | isNameFree           | user_name                               | "free" or "taken"            | "ERROR"       |
/// | sendPasswordReset    | user_name (one's own)                   | "OK"                         | "ERROR"       |
/// | sendMail             | (ignored: it mails one's own account)   | "OK"                         | "ERROR"       |
/// | sendFeedback         | username, email, appversion, reporttext | "OK"                         | "ERROR"       |
/// | refreshReportCounter | (ignored)                               | one's number of bug reports  | "ERROR"       |
class Functions {
public:
    static constexpr float kDefaultTimeoutSeconds = 10;

    static Request Call(const std::string& name, const Query& query = {},
                        float timeoutSeconds = kDefaultTimeoutSeconds);
};

}  // namespace roam
