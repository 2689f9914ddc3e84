#pragma once

#include <optional>

#include "platform/backend/request.h"
#include "platform/scene/signal.h"

namespace roam {

/// Someone who is signed in.
struct AuthUser {
    std::string id;
    std::string email;  ///< In lower case. Empty for a guest.

    bool IsAnonymous() const { return email.empty(); }
};

/// Who is signed in to the backend. That is kept between runs, and known from the start without a network.
/// When a request succeeds, the current user has changed before its callback runs; when it fails, the user stays.
///
/// There are no passwords. A *ticket* proves an e-mail address: it is what follows "passed " in the answer of the
/// function checkToken, and is good for five minutes, for that address and that user. Never log or store one.
class Auth {
public:
    static std::optional<AuthUser> CurrentUser();

    /// Becomes a new guest. While one such request is on its way, asking again gives the same request.
    static Request SignInAnonymously();
    /// Takes effect at once.
    static void SignOut();

    /// The reply's value is the array of ways to sign in with the address: empty when it has no account.
    static Request FindProviders(const std::string& email, const std::string& ticket);
    /// Becomes the address's account. Spends the ticket.
    static Request SignIn(const std::string& email, const std::string& ticket);
    /// Makes the current guest the address's account, under the same id. Spends the ticket.
    static Request Link(const std::string& email, const std::string& ticket);

    /// Deletes the current user with all that the backend holds of them. Then nobody is signed in.
    static Request DeleteCurrentUser();

    /// The backend no longer knows the current user, deleted on another device, say. Nobody is signed in now.
    static Signal<>& SessionEnded();
};

}  // namespace roam
