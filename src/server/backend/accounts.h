#pragma once

#include <optional>
#include <string>

#include "server/backend/call.h"

namespace roam::server {

class Store;

/// Users, their sessions, and the codes and tickets that prove who reads an e-mail address.
/// Addresses are passed in the form that `NormalizeAddress` gives.
class Accounts {
public:
    struct Session {
        User user;
        std::string token;
    };

    struct Code {
        std::string handle;  ///< For the caller.
        std::string digits;  ///< For the mailbox only.
    };

    explicit Accounts(Store& store) : store(store) {}

    Session CreateGuest();
    std::optional<User> FindBySession(const std::string& token);
    void EndSession(const std::string& token);

    /// The id of the account whose public name is `name`, in any case and with spaces or not. Each account is given
    /// one of its own as it is linked to an address, or as it comes back from before there were public names.
    std::optional<std::string> FindByName(const std::string& name);

    /// Draws a code, which replaces the user's earlier one. Nothing when the user or the address has had too many.
    std::optional<Code> IssueCode(const User& user, const std::string& address, Timestamp now);
    /// Trades the right code for a ticket. A wrong one costs a try.
    std::optional<std::string> CheckCode(const User& user, const Code& code, Timestamp now);

    /// What a user shows to prove that an address is theirs.
    struct Proof {
        std::string address;
        std::string ticket;
    };

    /// Whether the address has an account. Nothing when the proof does not hold.
    std::optional<bool> HasAccount(const User& user, const Proof& proof, Timestamp now);
    /// Spends the ticket to open a session of the address's account.
    std::optional<Session> SignIn(const User& user, const Proof& proof, Timestamp now);
    /// Spends the ticket to make a guest the address's account.
    Answer Link(const User& user, const Proof& proof, Timestamp now);

    /// Drops the user with their sessions and documents.
    void Delete(const User& user);

    /// Drops the codes, tickets and rate counts whose time is over.
    void DropExpired(Timestamp now);

private:
    Store& store;
};

}  // namespace roam::server
