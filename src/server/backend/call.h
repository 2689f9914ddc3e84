#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace roam::server {

/// Who is asking, as their session proves.
struct User {
    std::string id;
    std::string email;  ///< Empty for a guest.

    bool IsGuest() const { return email.empty(); }
};

/// One HTTP request.
struct Call {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string session;
    std::string body;

    /// The query value, or "" when there is none.
    std::string Parameter(const std::string& name) const {
        const auto found = query.find(name);
        return found == query.end() ? std::string() : found->second;
    }
};

enum class Status {
    Ok = 200,
    BadRequest = 400,
    NoSession = 401,
    Denied = 403,
    NotFound = 404,
    TooLarge = 413,
    TooMany = 429,
    Failed = 500,
};

/// What a call is answered. The text of a refusal says why.
struct Answer {
    Status status = Status::Ok;
    std::string text;

    bool Ok() const { return status == Status::Ok; }
};

/// Milliseconds since 1970-01-01 UTC.
using Timestamp = int64_t;

inline constexpr Timestamp kMinute = 60'000;
inline constexpr Timestamp kHour = 60 * kMinute;
inline constexpr Timestamp kDay = 24 * kHour;

}  // namespace roam::server
