/*
 * Passes backend-wide queries and switches on to the state in BackendClient.
 */
#include "platform/backend/backend.h"

#include "platform/backend/backend_client.h"
#include "platform/log.h"

namespace roam {

// An empty reply carries no error, so the request succeeds.
Request Backend::CheckDependencies() { return BackendClient::Current().AnswerLocally({}); }

bool Backend::IsOffline() { return BackendClient::Current().Settings().url.empty(); }

void CrashReports::SetEnabled(bool enabled) { BackendClient::Current().crashReportsEnabled = enabled; }

void CrashReports::SetUserId(const std::string& id) {
    // Logged only if SetEnabled(true) came first; enabling later does not log the id.
    if (BackendClient::Current().crashReportsEnabled) Log::Info("This run belongs to user ", id);
}

Signal<const std::string&>& Links::Received() { return BackendClient::Current().linkReceived; }

}  // namespace roam
