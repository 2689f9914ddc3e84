#pragma once

#include <string>

#include "server/backend/access.h"
#include "server/backend/call.h"

namespace roam::server {

class Sql;
class Store;

/// How many friend requests one account may send in a day, so that nobody can ask every child in turn.
inline constexpr int kFriendRequestsADay = 20;

/// The database that the game sees: one JSON tree. Each node two keys down is a *document*, stored as one row and
/// changed as a whole. Values go in and out as JSON text; a node that does not exist reads as `null`.
class Documents {
public:
    explicit Documents(Store& store) : store(store) {}

    /// Does a player's operation if the access rules and the size caps allow it.
    Answer AsPlayer(const User& user, Operation operation, const std::string& path, const std::string& value,
                    Timestamp now);

    /// Does the operator's operation. Reads take any path, "" too; writes take any below a top-level key.
    Answer AsOperator(Operation operation, const std::string& path, const std::string& value, Timestamp now);

    /// Stores the packaged configuration documents, the *.json files of `folder`. Each is served until the operator
    /// changes it, and again once the operator removes the changed one.
    void Seed(const std::string& folder);

    /// Gives a user's public profile a new name, and the entries that others keep of the user.
    static void Rename(Sql& sql, const std::string& userId, const std::string& name);

    /// Drops a user's save, profile, inbox, promotion code and bug reports.
    static void DropAllOf(Sql& sql, const std::string& userId);

private:
    Store& store;
};

}  // namespace roam::server
