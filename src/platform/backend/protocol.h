#pragma once

#include <string_view>

/// What the backend's client and server agree on.
namespace roam::backend_protocol {

/// The request header that carries the session token, after `kSessionScheme`.
inline constexpr char kSessionHeader[] = "Authorization";
inline constexpr char kSessionScheme[] = "Bearer ";

inline constexpr char kAuthPrefix[] = "/auth/";
inline constexpr char kDatabasePrefix[] = "/db/";

/// An object whose only member has this name stands for the server's time.
inline constexpr char kTimestampKey[] = "$timestamp";

/// The status of an answer to a session that the server does not know.
inline constexpr int kStatusNoSession = 401;

/// Whether `text` can be one segment of a database path: short, printable ASCII, no slash, not only dots.
bool IsKey(std::string_view text);

/// Whether `text` is one or more keys joined by "/".
bool IsPath(std::string_view text);

/// Whether `text` has the shape of a user id: letters, digits, "-" and "_".
bool IsUserId(std::string_view text);

}  // namespace roam::backend_protocol
