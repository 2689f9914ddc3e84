/*
 * Wires the service together and sends each HTTP call to the part that answers it. Construction
 * fills the documents before the listener exists, and from then on the listener passes its calls
 * to Handle. Database calls are matched first by path, then account calls by POST, then functions
 * by GET; a call that none of them takes is NotFound.
 */
#include "server/backend/backend_server.h"

#include <chrono>
#include <cstring>

#include "platform/backend/player_names.h"
#include "platform/backend/protocol.h"
#include "platform/resources/content.h"
#include "server/backend/auth_calls.h"

namespace roam::server {
namespace {

using backend_protocol::kAuthPrefix;
using backend_protocol::kDatabasePrefix;

static_assert(static_cast<int>(Status::NoSession) == backend_protocol::kStatusNoSession);

std::optional<Operation> OperationOf(const std::string& method) {
    if (method == "GET") return Operation::Read;
    if (method == "PUT") return Operation::Replace;
    if (method == "PATCH") return Operation::Update;
    if (method == "DELETE") return Operation::Remove;
    return std::nullopt;
}

}  // namespace

Timestamp SystemTime() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

std::string PackagedConfigFolder() { return Content::PackagedRoots().front() + "/config"; }

// Members are built in the order of the header: accounts and documents come between store and
// functions through their default initialisers, so functions and Prepare find them ready.
BackendServer::BackendServer(const BackendServerOptions& options)
    : clock(options.clock),
      mail(options.mail),
      store(options.databaseUrl),
      functions(store, accounts, options.mail),
      listener(options.listen, Prepare(options.configFolder)) {}

HttpListener::Handler BackendServer::Prepare(const std::string& configFolder) {
    // A .json file here that does not hold an object throws, which ends construction before
    // listening starts.
    documents.Seed(configFolder);
    player_names::Words();  // Public names are drawn from them: a server without them does not start.
    return [this](const Call& call) { return Handle(call); };
}

Answer BackendServer::Handle(const Call& call) {
    // One reading serves the whole call, so its checks and stored times agree.
    const Timestamp now = clock();
    if (call.path.starts_with(kDatabasePrefix)) return HandleDatabase(call, now);
    if (call.method == "POST" && call.path.starts_with(kAuthPrefix)) {
        return AnswerAuthCall(accounts, mail, call.path.substr(std::strlen(kAuthPrefix)), call, now);
    }
    if (call.method == "GET") {
        if (std::optional<Answer> answer = functions.Run(call, now)) return std::move(*answer);
    }
    return {Status::NotFound, "Not found"};
}

Answer BackendServer::HandleDatabase(const Call& call, Timestamp now) {
    // Checked before the session: a POST here gets NotFound even from a caller who is not signed
    // in.
    const std::optional<Operation> operation = OperationOf(call.method);
    if (!operation) return {Status::NotFound, "Not found"};
    const std::optional<User> user = accounts.FindBySession(call.session);
    if (!user) return {Status::NoSession, "Not signed in"};
    return documents.AsPlayer(*user, *operation, call.path.substr(std::strlen(kDatabasePrefix)), call.body, now);
}

}  // namespace roam::server
