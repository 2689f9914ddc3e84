#include "server/backend/access.h"

namespace roam::server {
namespace {

bool IsConfiguration(const Path& path) {
    return path[0] == "configuration" || path[0] == "config" || path[0] == "setup";
}

/// users/<owner>/events/<class>/<sender>. A sender writes only their own entry of the classes that players send;
/// whether they may reach the owner at all is asked as the value is written, of both players' friend lists.
bool MayAccessInbox(const User& user, Operation operation, const Path& path) {
    const bool isOwner = path[1] == user.id;
    if (operation == Operation::Read) return isOwner;
    if (operation == Operation::Remove && isOwner) return true;
    const bool sendable = path.size() == 5 && (path[3] == "invite" || path[3] == "post_office" || path[3] == "friend");
    return sendable && path[4] == user.id;
}

bool MayAccessUser(const User& user, Operation operation, const Path& path) {
    if (path.size() < 3) return false;
    if (path[2] == "events") return MayAccessInbox(user, operation, path);
    // Each player keeps their own list: a request or an answer reaches another player only through the inbox.
    if (path[2] == "friends") return path[1] == user.id;
    return operation == Operation::Read && (path[2] == "profile" || path[2] == "characters");
}

}  // namespace

bool MayAccess(const User& user, Operation operation, const Path& path) {
    if (path.empty()) return false;
    if (IsConfiguration(path)) return operation == Operation::Read;
    if (path.size() < 2) return false;

    const bool isOwner = path[1] == user.id;
    if (path[0] == kSaves) return isOwner && !user.IsGuest();
    if (path[0] == kUsers) return MayAccessUser(user, operation, path);
    if (path[0] == kBugReports) {
        return path.size() == 2 && (operation == Operation::Replace || operation == Operation::Update);
    }
    if (path[0] == kPromoCodes) {
        return isOwner && (operation == Operation::Read || (path.size() == 3 && path[2] == "generated"));
    }
    return false;
}

}  // namespace roam::server
