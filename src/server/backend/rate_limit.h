#pragma once

#include <string>

#include "server/backend/call.h"

namespace roam::server {

class Sql;

/// How often something may be done in a stretch of time, an hour unless said. The counts are in the store, so all
/// copies of the server share them.
struct RateLimit {
    const char* name;
    int allowed;
    Timestamp window = kHour;

    /// Counts one use by `subject`; false when that is one too many. Call it inside a transaction.
    bool Allow(Sql& sql, const std::string& subject, Timestamp now) const;
    /// Whether `subject` has used all it may in the present stretch, without counting a use.
    bool Spent(Sql& sql, const std::string& subject, Timestamp now) const;
};

}  // namespace roam::server
