#pragma once

#include <functional>
#include <string>

#include "server/backend/accounts.h"
#include "server/backend/documents.h"
#include "server/backend/functions.h"
#include "server/backend/http_listener.h"
#include "server/backend/store.h"

namespace roam::server {

/// The time by this machine's clock.
Timestamp SystemTime();

/// Where the configuration documents lie in the content beside the program.
std::string PackagedConfigFolder();

struct BackendServerOptions {
    ListenOptions listen;
    std::string databaseUrl;
    std::string configFolder = PackagedConfigFolder();
    MailOptions mail;
    std::function<Timestamp()> clock = SystemTime;
};

/// The backend service: accounts, the database and the functions. It serves, on threads of its own, while it lives.
class BackendServer {
public:
    /// Throws `std::runtime_error` when the database cannot be opened or the port is taken.
    explicit BackendServer(const BackendServerOptions& options);

    int Port() const { return listener.Port(); }

private:
    HttpListener::Handler Prepare(const std::string& configFolder);
    Answer Handle(const Call& call);
    Answer HandleDatabase(const Call& call, Timestamp now);

    const std::function<Timestamp()> clock;
    const MailOptions mail;
    Store store;
    Accounts accounts{store};
    Documents documents{store};
    Functions functions;
    HttpListener listener;  ///< Last: its threads use all of the above.
};

}  // namespace roam::server
