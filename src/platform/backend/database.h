#pragma once

#include <string_view>

#include "platform/backend/request.h"
#include "platform/scene/signal.h"

namespace roam {

/// The backend's JSON tree, as far as the current user may see it. A path is keys joined by "/". Requests are made as
/// the user who is signed in at the call, and reach the backend in order. One that fails is not tried again.
class Database {
public:
    /// The reply's value is null when the node does not exist.
    static Request Read(const std::string& path);
    static Request Replace(const std::string& path, const Json& value);
    /// Replaces the node's members that the object `members` names, and leaves the others.
    static Request Update(const std::string& path, const Json& members);
    static Request Remove(const std::string& path);

    /// A key for a new child that nobody else will choose. Later ones sort later.
    static std::string NewPushId();
    /// Written as a value, this becomes the server's time in milliseconds since 1970.
    static Json ServerTimestamp();

    /// Calls back once the node has first been read, and then within a few seconds of each change, while `owner` lives.
    static void Watch(const std::string& path, Ref<Component> owner, std::function<void()> onChange);
    static void Unwatch(const std::string& path, Ref<Component> owner);

    /// Whether a text from outside has the shape of a user id, and so is safe as one key of a path.
    static bool IsUserId(std::string_view text);

    /// Whether the last request reached the backend. While it is out of reach, it is tried every few seconds.
    static bool IsConnected();
    /// Tells of each change of `IsConnected`, which starts as false.
    static Signal<bool>& ConnectionChanged();
};

}  // namespace roam
