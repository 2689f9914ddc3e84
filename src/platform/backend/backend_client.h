#pragma once

#include <map>
#include <optional>

#include "platform/backend/backend_settings.h"
#include "platform/backend/http_lane.h"
#include "platform/backend/request.h"
#include "platform/backend/session.h"
#include "platform/scene/signal.h"

namespace roam {

/// The state behind `Auth`, `Database`, `Functions`, `Http` and `Analytics`. The engine owns it; game code does not
/// include this.
class BackendClient {
public:
    /// Requests of one lane keep their order, and a slow lane holds no other up.
    enum class Lane { Data, Functions, Web };

    struct Outgoing {
        Lane lane = Lane::Data;
        /// Except in the web lane the URL is a path, and the backend's address and the session are added.
        HttpRequest http;
        /// Runs before the request's callbacks, and may change the reply.
        std::function<void(Reply&)> onReply;
    };

    explicit BackendClient(BackendSettings settings);
    /// Gives the last writes a moment to arrive. No callback runs any more.
    ~BackendClient();

    /// Throws when no engine runs.
    static BackendClient& Current();

    /// Hands over the answers that have come, and polls. `seconds` is the unscaled length of the frame.
    void Pump(float seconds);

    Request Send(Outgoing outgoing);
    /// A request that needs no server, answered at the next frame like any other.
    Request AnswerLocally(Reply reply);

    const BackendSettings& Settings() const { return settings; }
    const std::optional<BackendSession>& Session() const { return session; }
    std::string Token() const { return session ? session->token : ""; }
    void SetSession(std::optional<BackendSession> next);
    bool IsConnected() const { return connected; }

    void Watch(const std::string& path, Ref<Component> owner, std::function<void()> onChange);
    void Unwatch(const std::string& path, Ref<Component> owner);

    Signal<bool> connectionChanged;
    Signal<> sessionEnded;
    Signal<const std::string&> linkReceived;
    std::optional<Request> guestSignIn;  ///< The latest request to become a guest.
    std::string analyticsUserId;
    bool crashReportsEnabled = false;

private:
    struct Pending {
        Request request;
        Lane lane = Lane::Web;
        std::string token;  ///< The session that it was sent with.
        std::function<void(Reply&)> onReply;
        std::optional<Reply> reply;
        int status = 0;
    };

    struct Watcher {
        std::string path;
        Ref<Component> owner;
        std::function<void()> onChange;
        std::optional<std::string> seen;
        float secondsToPoll = 0;
        bool polling = false;
    };

    void Collect();
    void Deliver(Pending& answered);
    void NoteStatus(const Pending& answered);
    void Probe(float seconds);
    void Poll(const std::shared_ptr<Watcher>& watcher, float seconds);

    BackendSettings settings;
    std::optional<BackendSession> session;
    HttpLane lanes[3];
    std::map<uint64_t, Pending> pending;  ///< By the order in which they were made.
    uint64_t nextId = 0;
    std::vector<std::shared_ptr<Watcher>> watchers;
    bool connected = false;
    std::optional<float> secondsToProbe;  ///< Runs from each request that did not reach the backend.
};

}  // namespace roam
