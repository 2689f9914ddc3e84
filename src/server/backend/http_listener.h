#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/backend/call.h"

namespace roam::server {

struct ListenOptions {
    std::string address = "127.0.0.1";
    int port = 0;                ///< 0 takes any free one.
    std::string tlsCertificate;  ///< PEM file with the chain; empty for plain HTTP.
    std::string tlsKey;
};

/// Serves HTTP on threads of its own until destroyed. A request that is too slow, or whose head is too large, loses its
/// connection; a body of an impossible length or over the limit is refused unread. When every place is taken, the
/// connection that has kept the server waiting longest makes room for the new one.
class HttpListener {
public:
    /// Called on many threads at once.
    using Handler = std::function<Answer(const Call&)>;

    /// Throws `std::runtime_error` when it cannot listen.
    HttpListener(const ListenOptions& options, Handler handler);
    /// Finishes the requests that have arrived.
    ~HttpListener();

    int Port() const;

private:
    class Server;
    std::unique_ptr<Server> server;
};

}  // namespace roam::server
