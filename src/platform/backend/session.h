#pragma once

#include <optional>
#include <string>

#include "platform/backend/auth.h"

namespace roam {

/// A sign-in at one backend. The data folder keeps one for each backend, so that none is ever shown another's token.
struct BackendSession {
    AuthUser user;
    std::string token;

    /// From the form in which the server sends it and the file keeps it; nothing when malformed.
    static std::optional<BackendSession> FromJson(const Json& json);

    static std::optional<BackendSession> Load(const std::string& backend);
    static void Save(const std::string& backend, const std::optional<BackendSession>& session);
};

}  // namespace roam
