#pragma once

#include <string>

#include "platform/backend/request.h"
#include "platform/scene/signal.h"

namespace roam {

/// The backend's client as a whole. Its services are `Auth`, `Database`, `Functions` and `Analytics`.
class Backend {
public:
    /// Succeeds when the client can work, with or without a network.
    static Request CheckDependencies();
    /// No server was named, so every call fails at once and the game plays on its own record.
    static bool IsOffline();
};

/// No crash report is collected or sent. The log, which is what a report would be made from, names the user.
class CrashReports {
public:
    static void SetEnabled(bool enabled);
    static void SetUserId(const std::string& id);
};

/// Links that open the game. No desktop hands one over, so nothing here emits this; a phone's shell would.
class Links {
public:
    static Signal<const std::string&>& Received();
};

}  // namespace roam
