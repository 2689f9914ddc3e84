#include "server/backend/http_listener.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <future>
#include <list>

#include "platform/backend/protocol.h"
#include "platform/log.h"

namespace roam::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kMaxConnections = 512;
constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr size_t kMaxBodyBytes = 256 * 1024;
constexpr size_t kMaxPathLength = 1024;
constexpr auto kTransferTime = 15s;  // For a whole request to arrive, and again for its answer to leave.

/// A client's socket, with or without TLS. The library's own would read a request of any length, at any pace.
class Connection : public httplib::Stream {
public:
    Connection(socket_t descriptor, SSL_CTX* tlsContext, int stopSignal)
        : descriptor(descriptor), stopSignal(stopSignal), tls(tlsContext ? SSL_new(tlsContext) : nullptr, SSL_free) {
        fcntl(descriptor, F_SETFL, O_NONBLOCK);
        usable = !tlsContext || (tls && SSL_set_fd(tls.get(), descriptor) == 1);
        if (tls) SSL_set_accept_state(tls.get());
    }

    ~Connection() override { close(descriptor); }

    /// Starts the allowance of the next request's head. False when the connection is finished.
    bool NextRequest() {
        Allow(kMaxHeadBytes);
        RestartClock();
        return usable;
    }

    void Allow(size_t bytes) { allowance = bytes; }
    void RestartClock() { deadline = SteadyClock::now() + kTransferTime; }

    ssize_t read(char* target, size_t size) override {
        if (unread.empty()) {
            const ssize_t count = Transfer(POLLIN, [&] {
                return tls ? SSL_read(tls.get(), buffer, sizeof buffer) : recv(descriptor, buffer, sizeof buffer, 0);
            });
            if (count < 0) return -1;
            unread = {buffer, static_cast<size_t>(count)};
        }
        const size_t count = unread.copy(target, std::min(size, allowance));
        unread.remove_prefix(count);
        allowance -= count;
        usable = usable && count > 0;
        return usable ? static_cast<ssize_t>(count) : -1;
    }

    ssize_t write(const char* source, size_t size) override {
        RestartClock();
        for (size_t sent = 0; sent < size;) {
            const ssize_t count = Transfer(POLLOUT, [&] {
                return tls ? SSL_write(tls.get(), source + sent, static_cast<int>(size - sent))
                           : send(descriptor, source + sent, size - sent, MSG_NOSIGNAL);
            });
            if (count < 0) return -1;
            sent += count;
        }
        return static_cast<ssize_t>(size);
    }

    bool is_readable() const override { return usable; }
    bool is_writable() const override { return usable; }
    socket_t socket() const override { return descriptor; }
    // The backend has no use for addresses, and keeps none.
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}

private:
    /// Repeats `attempt` until it moves some bytes; -1 when it never will.
    template <class Attempt>
    ssize_t Transfer(short direction, const Attempt& attempt) {
        while (usable) {
            if (tls) ERR_clear_error();
            const ssize_t count = attempt();
            if (count > 0) return count;
            if (tls) {
                const int error = SSL_get_error(tls.get(), static_cast<int>(count));
                usable = (error == SSL_ERROR_WANT_READ && Await(POLLIN)) ||
                         (error == SSL_ERROR_WANT_WRITE && Await(POLLOUT));
            } else {
                usable = count < 0 && (errno == EAGAIN || errno == EINTR) && Await(direction);
            }
        }
        return -1;
    }

    bool Await(short events) const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        pollfd watched[] = {{descriptor, events, 0}, {stopSignal, POLLIN, 0}};
        return left > 0ms && poll(watched, 2, static_cast<int>(left.count())) != 0 && watched[1].revents == 0;
    }

    const socket_t descriptor;
    const int stopSignal;
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls;
    bool usable;
    SteadyClock::time_point deadline;
    size_t allowance = 0;
    char buffer[4096];
    std::string_view unread;
};

/// A thread for each connection, so that idle ones hold nobody up and an idle server has no threads to keep.
class ConnectionThreads : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override {
        ForgetFinished();
        while (running.size() >= kMaxConnections) {
            std::this_thread::sleep_for(10ms);
            ForgetFinished();
        }
        running.push_back(std::async(std::launch::async, std::move(serve)));
    }

    void shutdown() override { running.clear(); }

private:
    void ForgetFinished() {
        running.remove_if([](const std::future<void>& task) { return task.wait_for(0s) == std::future_status::ready; });
    }

    std::list<std::future<void>> running;
};

Call ToCall(const httplib::Request& request) {
    const std::string credentials = request.get_header_value(backend_protocol::kSessionHeader);
    const std::string_view scheme = backend_protocol::kSessionScheme;
    return {.method = request.method,
            .path = request.path,
            .query = {request.params.begin(), request.params.end()},
            .session = credentials.starts_with(scheme) ? credentials.substr(scheme.size()) : "",
            .body = request.body};
}

/// Turns off what the library would do at a client's bidding: decompress, compress, parse forms and cut ranges.
void Simplify(httplib::Request& request) {
    if (request.path.size() > kMaxPathLength) throw std::length_error("path");
    for (const char* name : {"Content-Encoding", "Accept-Encoding", "Content-Type"}) request.headers.erase(name);
    request.ranges.clear();
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) {
        request.set_header("Content-Length", "0");
    }
}

}  // namespace

class HttpListener::Server : public httplib::Server {
public:
    Server(const ListenOptions& options, HttpListener::Handler handler) {
        if (!options.tlsCertificate.empty()) LoadCertificate(options);
        Route(std::move(handler));
        Bind(options);
        stopSignal = eventfd(0, EFD_CLOEXEC);
        acceptor = std::async(std::launch::async, [this] { listen_after_bind(); });
        // `stop` does nothing until the acceptor runs.
        while (!is_running() && acceptor.wait_for(100us) != std::future_status::ready) {
        }
    }

    ~Server() override {
        stop();
        eventfd_write(stopSignal, 1);
        acceptor.wait();
        close(stopSignal);
    }

    int port = 0;

private:
    void LoadCertificate(const ListenOptions& options) {
        tls.reset(SSL_CTX_new(TLS_server_method()));
        if (!tls || SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) != 1 ||
            SSL_CTX_use_certificate_chain_file(tls.get(), options.tlsCertificate.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(tls.get(), options.tlsKey.c_str(), SSL_FILETYPE_PEM) != 1) {
            throw std::runtime_error("cannot load the TLS certificate " + options.tlsCertificate + " and its key");
        }
    }

    void Route(HttpListener::Handler handler) {
        const auto serve = [handler = std::move(handler)](const httplib::Request& request,
                                                          httplib::Response& response) {
            Answer answer{Status::Failed, "The server failed"};
            try {
                answer = handler(ToCall(request));
            } catch (const std::exception& error) {
                Log::Warn("A backend request failed: ", error.what());
            }
            response.status = static_cast<int>(answer.status);
            response.set_header("Cache-Control", "no-store");
            response.set_content(answer.text, "text/plain; charset=utf-8");
        };
        const httplib::Server::Handler route = serve;
        Get(".*", route).Post(".*", route).Put(".*", route).Patch(".*", route).Delete(".*", route);
        set_payload_max_length(kMaxBodyBytes);
        new_task_queue = [] { return new ConnectionThreads; };
    }

    void Bind(const ListenOptions& options) {
        set_tcp_nodelay(true);
        // The default would let a second server share the port unnoticed.
        set_socket_options([](socket_t listening) {
            const int on = 1;
            setsockopt(listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        });
        port = options.port;
        if (port == 0) {
            port = bind_to_any_port(options.address);
        } else if (!bind_to_port(options.address, port)) {
            port = -1;
        }
        if (port < 0) throw std::runtime_error(Concat("cannot listen on ", options.address, ":", options.port));
        ::listen(svr_sock_, SOMAXCONN);  // The library's backlog is 5.
    }

    bool process_and_close_socket(socket_t descriptor) override {
        Connection connection(descriptor, tls.get(), stopSignal);
        bool closed = false;
        while (!closed && svr_sock_ != INVALID_SOCKET && connection.NextRequest()) {
            bool wellFormed = false;
            const auto onHead = [&](httplib::Request& request) {
                Simplify(request);
                connection.Allow(kMaxBodyBytes + kMaxHeadBytes);
                connection.RestartClock();
                wellFormed = true;
            };
            try {
                if (!process_request(connection, false, closed, onHead) || !wellFormed) break;
            } catch (const std::exception&) {
                break;
            }
        }
        return true;
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls{nullptr, SSL_CTX_free};
    int stopSignal = -1;  ///< Readable once the server stops: wakes the connections that wait.
    std::future<void> acceptor;
};

HttpListener::HttpListener(const ListenOptions& options, Handler handler)
    : server(std::make_unique<Server>(options, std::move(handler))) {}

HttpListener::~HttpListener() = default;

int HttpListener::Port() const { return server->port; }

}  // namespace roam::server
