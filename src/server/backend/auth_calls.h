#pragma once

#include <string_view>

#include "server/backend/call.h"

namespace roam::server {

class Accounts;
struct MailOptions;

/// Answers POST /auth/<action>: anonymous, sign-out, delete, providers, sign-in or link. Deleting an account also
/// drops its mails from the spool folder of `mail`.
Answer AnswerAuthCall(Accounts& accounts, const MailOptions& mail, std::string_view action, const Call& call,
                      Timestamp now);

}  // namespace roam::server
