#pragma once

#include <string_view>

#include "server/backend/call.h"

namespace roam::server {

class Accounts;

/// Answers POST /auth/<action>: anonymous, sign-out, delete, providers, sign-in or link.
Answer AnswerAuthCall(Accounts& accounts, std::string_view action, const Call& call, Timestamp now);

}  // namespace roam::server
