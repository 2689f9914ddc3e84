#include "server/backend/http_listener.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/eventfd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <future>
#include <list>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/backend/protocol.h"
#include "platform/log.h"
#include "platform/text.h"

namespace roam::server {
namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr size_t kMaxConnections = 512;
constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr size_t kMaxBodyBytes = 256 * 1024;
constexpr size_t kMaxPathLength = 1024;
constexpr auto kIdleTime = 5s;       // Between requests; the answers say so.
constexpr auto kHeadTime = 10s;      // From a request's first byte to the end of its head.
constexpr auto kTransferTime = 15s;  // For a body to arrive, and again for an answer to leave.
constexpr auto kLingerTime = 1s;     // For the rest of a refused body, so that the refusal is read before the close.

class Connection;

/// The connections being served. When all places are taken, the one that has kept the server waiting longest on its
/// request makes room for a new one; so idle and dawdling clients cannot shut out the others.
class OpenConnections {
public:
    void Add(Connection& connection) {
        const std::lock_guard lock(mutex);
        open.push_back(&connection);
    }
    void Remove(Connection& connection) {
        const std::lock_guard lock(mutex);
        std::erase(open, &connection);
    }
    /// Ends the connection that has waited longest for its client. False when none is waiting.
    bool PushOutSlowest();

private:
    std::mutex mutex;
    std::vector<Connection*> open;
};

/// A client's socket, with or without TLS. The library's own would read a request of any length, at any pace.
class Connection : public httplib::Stream {
public:
    static constexpr SteadyClock::rep kNever = std::numeric_limits<SteadyClock::rep>::max();

    Connection(socket_t descriptor, SSL_CTX* tlsContext, int stopSignal, OpenConnections& open)
        : descriptor(descriptor),
          stopSignal(stopSignal),
          open(open),
          tls(tlsContext ? SSL_new(tlsContext) : nullptr, SSL_free) {
        fcntl(descriptor, F_SETFL, O_NONBLOCK);
        readable = writable = !tlsContext || (tls && SSL_set_fd(tls.get(), descriptor) == 1);
        if (tls) SSL_set_accept_state(tls.get());
        open.Add(*this);
    }

    ~Connection() override {
        open.Remove(*this);
        close(descriptor);
    }

    /// Waits for the next request's head. False when the connection is finished.
    bool NextRequest() {
        allowance = kMaxHeadBytes;
        idle = true;
        requestStart = SteadyClock::now().time_since_epoch().count();
        deadline = SteadyClock::now() + kIdleTime;
        return readable && writable && !last;
    }

    /// Takes the body that the head announces.
    void StartBody() {
        allowance = kMaxBodyBytes + kMaxHeadBytes;  // Room for the framing of a chunked body.
        deadline = SteadyClock::now() + kTransferTime;
    }

    /// Reads nothing more once the request at hand is answered.
    void EndAfterAnswer() { last = true; }
    bool EndsAfterAnswer() const { return last; }
    /// Reads nothing more at all: the body is refused unread.
    void StopReading() {
        readable = false;
        last = lingering = true;
    }

    /// Ends the connection within a second, after the client has had the chance to read the answer.
    void Finish() {
        if (!lingering) return;
        if (tls) SSL_shutdown(tls.get());
        ::shutdown(descriptor, SHUT_WR);
        deadline = SteadyClock::now() + kLingerTime;
        char discarded[4096];
        while (Await(POLLIN) && recv(descriptor, discarded, sizeof discarded, 0) > 0) {
        }
    }

    /// When the connection began to wait for the request that it waits for now; the end of time when it waits for
    /// nothing, or has been interrupted.
    SteadyClock::rep WaitingSince() const { return awaiting ? requestStart.load() : kNever; }
    /// Ends the connection from another thread.
    void Interrupt() {
        requestStart = kNever;
        ::shutdown(descriptor, SHUT_RDWR);
    }

    ssize_t read(char* target, size_t size) override {
        if (unread.empty() && readable) {
            const ssize_t count = Transfer(POLLIN, readable, [&] {
                return tls ? SSL_read(tls.get(), buffer, sizeof buffer) : recv(descriptor, buffer, sizeof buffer, 0);
            });
            if (count > 0) unread = {buffer, static_cast<size_t>(count)};
        }
        const size_t count = readable ? unread.copy(target, std::min(size, allowance)) : 0;
        unread.remove_prefix(count);
        allowance -= count;
        readable = readable && count > 0;
        if (count > 0 && std::exchange(idle, false)) deadline = SteadyClock::now() + kHeadTime;
        return readable ? static_cast<ssize_t>(count) : -1;
    }

    ssize_t write(const char* source, size_t size) override {
        deadline = SteadyClock::now() + kTransferTime;
        for (size_t sent = 0; sent < size;) {
            const ssize_t count = Transfer(POLLOUT, writable, [&] {
                return tls ? SSL_write(tls.get(), source + sent, static_cast<int>(size - sent))
                           : send(descriptor, source + sent, size - sent, MSG_NOSIGNAL);
            });
            if (count < 0) return -1;
            sent += count;
        }
        return static_cast<ssize_t>(size);
    }

    bool is_readable() const override { return readable; }
    bool is_writable() const override { return writable; }
    socket_t socket() const override { return descriptor; }
    // The backend has no use for addresses, and keeps none.
    void get_remote_ip_and_port(std::string&, int&) const override {}
    void get_local_ip_and_port(std::string&, int&) const override {}

private:
    /// Repeats `attempt` until it moves some bytes; -1, with `usable` false, when it never will.
    template <class Attempt>
    ssize_t Transfer(short direction, bool& usable, const Attempt& attempt) {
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

    bool Await(short events) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
        pollfd watched[] = {{descriptor, events, 0}, {stopSignal, POLLIN, 0}};
        awaiting = true;
        const bool ready = left > 0ms && poll(watched, 2, static_cast<int>(left.count())) != 0;
        awaiting = false;
        return ready && watched[1].revents == 0;
    }

    const socket_t descriptor;
    const int stopSignal;
    OpenConnections& open;
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls;
    bool readable = false;
    bool writable = false;
    bool idle = true;
    bool last = false;       ///< The request at hand is the last one.
    bool lingering = false;  ///< Some of the request may be left unread.
    std::atomic<bool> awaiting = false;
    std::atomic<SteadyClock::rep> requestStart = kNever;  ///< When the connection began to wait for its request.
    SteadyClock::time_point deadline;
    size_t allowance = 0;
    char buffer[4096];
    std::string_view unread;
};

bool OpenConnections::PushOutSlowest() {
    const std::lock_guard lock(mutex);
    const auto slowest = std::ranges::min_element(open, {}, &Connection::WaitingSince);
    if (slowest == open.end() || (*slowest)->WaitingSince() == Connection::kNever) return false;
    (*slowest)->Interrupt();
    return true;
}

/// A thread for each connection, so that idle ones hold nobody up and an idle server has no threads to keep.
class ConnectionThreads : public httplib::TaskQueue {
public:
    explicit ConnectionThreads(OpenConnections& open) : open(open) {}

    void enqueue(std::function<void()> serve) override {
        std::unique_lock lock(mutex);
        while (serving >= kMaxConnections) {
            const bool pushedOut = open.PushOutSlowest();
            finished.wait_for(lock, pushedOut ? 50ms : 1ms, [&] { return serving < kMaxConnections; });
        }
        ++serving;
        running.remove_if([](const std::future<void>& task) { return task.wait_for(0s) == std::future_status::ready; });
        running.push_back(std::async(std::launch::async, [this, serve = std::move(serve)] {
            serve();
            const std::lock_guard ended(mutex);
            --serving;
            finished.notify_one();
        }));
    }

    void shutdown() override { running.clear(); }

private:
    OpenConnections& open;
    std::mutex mutex;
    std::condition_variable finished;
    size_t serving = 0;
    std::list<std::future<void>> running;  ///< Joined as they are forgotten.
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

const Answer kTooLarge{Status::TooLarge, "The request is too large"};

/// Why the body cannot be taken, as the head alone shows: a length that no body can have, or one over the limit.
std::optional<Answer> BodyRefusal(const httplib::Request& request) {
    const Answer impossible{Status::BadRequest, "The length of the request is impossible"};
    const size_t lengths = request.get_header_value_count("Content-Length");
    if (const size_t codings = request.get_header_value_count("Transfer-Encoding")) {
        const bool chunked =
            codings == 1 && lengths == 0 && ToLower(request.get_header_value("Transfer-Encoding")) == "chunked";
        return chunked ? std::nullopt : std::optional(impossible);
    }
    std::optional<int64_t> length;
    for (size_t i = 0; i < lengths; ++i) {
        const std::string text = request.get_header_value("Content-Length", i);
        const auto value = text.find_first_not_of("0123456789") == text.npos ? ParseInt64(text) : std::nullopt;
        if (!value || (length && *value != *length)) return impossible;
        length = value;
    }
    if (length > static_cast<int64_t>(kMaxBodyBytes)) return kTooLarge;
    return std::nullopt;
}

/// Takes the body, as long as it keeps within the limit.
std::optional<Answer> ReadBody(const httplib::ContentReader& read, std::string& body) {
    bool tooLarge = false;
    const bool whole = read([&](const char* data, size_t size) {
        tooLarge = body.size() + size > kMaxBodyBytes;
        if (!tooLarge) body.append(data, size);
        return !tooLarge;
    });
    if (tooLarge) return kTooLarge;
    if (!whole) return Answer{Status::BadRequest, "The request is incomplete"};
    return std::nullopt;
}

void Respond(const Answer& answer, httplib::Response& response) {
    response.status = static_cast<int>(answer.status);
    response.set_header("Cache-Control", "no-store");
    response.set_content(answer.text, "text/plain; charset=utf-8");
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
        const auto serve = [handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                                          const httplib::ContentReader* body) {
            Call call = ToCall(request);
            std::optional<Answer> answer = BodyRefusal(request);
            if (!answer && body) answer = ReadBody(*body, call.body);
            if (!answer) {
                try {
                    answer = handler(call);
                } catch (const std::exception& error) {
                    Log::Warn("A backend request failed: ", error.what());
                    answer = Answer{Status::Failed, "The server failed"};
                }
            }
            Respond(*answer, response);
        };
        Get(".*", [serve](const httplib::Request& request, httplib::Response& response) {
            serve(request, response, nullptr);
        });
        const HandlerWithContentReader withBody = [serve](const httplib::Request& request, httplib::Response& response,
                                                          const httplib::ContentReader& body) {
            serve(request, response, &body);
        };
        Post(".*", withBody).Put(".*", withBody).Patch(".*", withBody).Delete(".*", withBody);
        // A refusal in place of the go-ahead.
        set_expect_100_continue_handler([](const httplib::Request& request, httplib::Response& response) {
            const std::optional<Answer> refusal = BodyRefusal(request);
            if (refusal) Respond(*refusal, response);
            return refusal ? response.status : 100;
        });
        set_payload_max_length(kMaxBodyBytes);
        set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(kIdleTime).count());
        new_task_queue = [this] { return new ConnectionThreads(open); };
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
        Connection connection(descriptor, tls.get(), stopSignal, open);
        bool closed = false;
        while (!closed && svr_sock_ != INVALID_SOCKET && connection.NextRequest()) {
            bool wellFormed = false;
            const auto onHead = [&](httplib::Request& request) {
                Simplify(request);
                if (BodyRefusal(request)) {
                    connection.StopReading();
                } else {
                    connection.StartBody();
                }
                // A chunked body may be refused halfway, and what follows could not be told apart from a request.
                if (request.has_header("Transfer-Encoding")) connection.EndAfterAnswer();
                if (connection.EndsAfterAnswer()) request.set_header("Connection", "close");
                wellFormed = true;
            };
            try {
                if (!process_request(connection, false, closed, onHead) || !wellFormed) break;
            } catch (const std::exception&) {
                break;
            }
        }
        connection.Finish();
        return true;
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> tls{nullptr, SSL_CTX_free};
    int stopSignal = -1;  ///< Readable once the server stops: wakes the connections that wait.
    OpenConnections open;
    std::future<void> acceptor;
};

HttpListener::HttpListener(const ListenOptions& options, Handler handler)
    : server(std::make_unique<Server>(options, std::move(handler))) {}

HttpListener::~HttpListener() = default;

int HttpListener::Port() const { return server->port; }

}  // namespace roam::server
