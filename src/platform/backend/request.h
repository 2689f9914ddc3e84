#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/storage/json.h"

namespace roam {

/// What came of a request. It converts to true when the request succeeded.
struct Reply {
    std::string error;  ///< Why it failed: no network, a time-out, or the server's refusal. Empty on success.
    std::string text;   ///< The answer as it came. For a database read, the node's JSON text.
    Json value;         ///< For the database and for accounts, the answer parsed. Null where a node does not exist.

    explicit operator bool() const { return error.empty(); }
};

/// The values of a URL's query, in order and not yet percent-encoded.
using Query = std::vector<std::pair<std::string, std::string>>;

/// A request on its way. It is answered exactly once, on the main thread and between frames: never inside the call
/// that made it. It goes ahead whether or not this handle is kept.
///
///   Database::Read("config/miniA").Then(this, [this](const Reply& reply) { ... });
///
///   const Request request = Functions::Call("getServerTime");  // in a routine
///   while (!request.IsDone()) co_await NextFrame();
///   if (const Reply& reply = request.Result()) ...
class Request {
public:
    using Callback = std::function<void(const Reply&)>;

    bool IsDone() const { return state->done; }
    /// A failure until the request is done.
    const Reply& Result() const { return state->reply; }

    /// Has `callback` called with the reply, unless `owner` is gone by then. Say it in the frame of the request.
    void Then(Ref<Component> owner, Callback callback) const {
        state->callbacks.push_back(owner->WhileAlive(std::move(callback)));
    }

private:
    friend class BackendClient;

    struct State {
        bool done = false;
        Reply reply{.error = "No answer yet"};
        std::vector<Callback> callbacks;
    };

    Request() = default;

    std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace roam
