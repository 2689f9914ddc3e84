#pragma once

#include <string>
#include <vector>

#include "server/backend/call.h"

namespace roam::server {

/// A database path, split into its keys.
using Path = std::vector<std::string>;

enum class Operation { Read, Replace, Update, Remove };

/// The top-level keys of the database that belong to players.
inline constexpr char kSaves[] = "registered_users";
inline constexpr char kUsers[] = "users";
inline constexpr char kBugReports[] = "bug_reports";
inline constexpr char kPromoCodes[] = "promo_codes";

/// Whether a player may do that to a path, whatever the value. What is not listed here is denied.
bool MayAccess(const User& user, Operation operation, const Path& path);

}  // namespace roam::server
