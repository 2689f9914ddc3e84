/*
 * Turns account actions into POST requests and installs the session that comes back. Guest
 * sign-in, sign-in and linking go through ChangeUser, whose reply handler swaps the session before
 * the caller's callbacks run; the other requests use Post directly. The session itself lives in
 * BackendClient.
 */
#include "platform/backend/auth.h"

#include "platform/backend/backend_client.h"
#include "platform/backend/protocol.h"

namespace roam {
namespace {

Request Post(const char* action, std::string body = "", std::function<void(Reply&)> onReply = {}) {
    return BackendClient::Current().Send({.http = {.method = "POST",
                                                   .url = backend_protocol::kAuthPrefix + std::string(action),
                                                   .body = std::move(body)},
                                          .onReply = std::move(onReply)});
}

std::string Proof(const std::string& email, const std::string& ticket) {
    return Json::Object({{"email", email}, {"ticket", ticket}}).Dump();
}

/// Makes a request whose answer is the next session.
Request ChangeUser(const char* action, std::string body = "") {
    // The token is noted when asking, so that an answer arriving after the user has changed
    // becomes an error and does not replace the newer session.
    return Post(action, std::move(body), [asked = BackendClient::Current().Token()](Reply& reply) {
        if (!reply) return;
        BackendClient& client = BackendClient::Current();
        std::optional<BackendSession> next = BackendSession::FromJson(reply.value);
        reply = {};  // The token is not for the game's eyes.
        if (!next) {
            reply.error = "The answer holds no session";
        } else if (client.Token() != asked) {
            reply.error = "The user has changed meanwhile";
        } else {
            // Must come before SetSession: Send attaches the current token, so this ends the old
            // session and not the new one.
            if (!asked.empty() && next->token != asked) Post("sign-out");
            client.SetSession(std::move(next));
        }
    });
}

}  // namespace

std::optional<AuthUser> Auth::CurrentUser() {
    const std::optional<BackendSession>& session = BackendClient::Current().Session();
    return session ? std::optional(session->user) : std::nullopt;
}

Request Auth::SignInAnonymously() {
    std::optional<Request>& latest = BackendClient::Current().guestSignIn;
    // Once the latest request is done, even with success, the next call asks for another guest.
    if (!latest || latest->IsDone()) latest = ChangeUser("anonymous");
    return *latest;
}

void Auth::SignOut() {
    if (!CurrentUser()) return;
    // Sent first, while the client still holds the token that Send puts into the request.
    Post("sign-out");
    BackendClient::Current().SetSession(std::nullopt);
}

Request Auth::FindProviders(const std::string& email, const std::string& ticket) {
    return Post("providers", Proof(email, ticket));
}

Request Auth::SignIn(const std::string& email, const std::string& ticket) {
    return ChangeUser("sign-in", Proof(email, ticket));
}

Request Auth::Link(const std::string& email, const std::string& ticket) {
    return ChangeUser("link", Proof(email, ticket));
}

Request Auth::DeleteCurrentUser() {
    return Post("delete", "", [asked = BackendClient::Current().Token()](const Reply& reply) {
        BackendClient& client = BackendClient::Current();
        // Someone who signed in while the deletion was on its way stays signed in.
        if (reply && client.Token() == asked) client.SetSession(std::nullopt);
    });
}

Signal<>& Auth::SessionEnded() { return BackendClient::Current().sessionEnded; }

}  // namespace roam
