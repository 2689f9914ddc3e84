/*
 * Answers the account calls: it finds the caller's session, runs the action on Accounts and turns
 * the result into a status and a JSON text. Only the anonymous action works without a session, as
 * it hands one out. The actions that carry a ticket share one path, which checks the body first.
 */
#include "server/backend/auth_calls.h"

#include <nlohmann/json.hpp>

#include "server/backend/accounts.h"
#include "server/backend/mailer.h"

namespace roam::server {
namespace {

constexpr size_t kMaxProofBytes = 1024;

Answer SessionAnswer(const Accounts::Session& session) {
    const nlohmann::json reply = {{"id", session.user.id}, {"email", session.user.email}, {"session", session.token}};
    return {Status::Ok, reply.dump()};
}

// A missing or non-text member gives "", and so does a value that is not an object, since find()
// then returns end().
std::string TextMember(const nlohmann::json& object, const char* name) {
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

/// The calls whose body is {"email", "ticket"}.
Answer AnswerWithProof(Accounts& accounts, std::string_view action, const Call& call, const User& user, Timestamp now) {
    if (call.body.size() > kMaxProofBytes) return {Status::TooLarge, "The request is too large"};
    // With exceptions off, malformed text gives a discarded value, whose members read as empty and
    // end in BadRequest.
    const nlohmann::json body = nlohmann::json::parse(call.body, nullptr, false);
    const std::string email = TextMember(body, "email");
    const std::string ticket = TextMember(body, "ticket");
    // The game recognises these two texts and shows them translated.
    if (email.empty() || ticket.empty()) return {Status::BadRequest, "Empty email or password are not allowed"};
    const std::optional<std::string> address = NormalizeAddress(email);
    if (!address) return {Status::BadRequest, "The email address is badly formatted"};

    const Accounts::Proof proof{*address, ticket};
    if (action == "link") {
        const Answer linked = accounts.Link(user, proof, now);
        // `user` was read before the link, so the reply joins its id and the caller's token with
        // the new address.
        return linked.Ok() ? SessionAnswer({{user.id, *address}, call.session}) : linked;
    }
    if (action == "sign-in") {
        if (const auto session = accounts.SignIn(user, proof, now)) return SessionAnswer(*session);
    } else if (const std::optional<bool> exists = accounts.HasAccount(user, proof, now)) {
        // The optional says whether the proof held, its value whether there is an account: true
        // gives ["email"], false gives [].
        return {Status::Ok, *exists ? R"(["email"])" : "[]"};
    }
    return {Status::Denied, "The e-mail address has not been confirmed"};
}

}  // namespace

Answer AnswerAuthCall(Accounts& accounts, const MailOptions& mail, std::string_view action, const Call& call,
                      Timestamp now) {
    if (action == "anonymous") return SessionAnswer(accounts.CreateGuest());

    const std::optional<User> user = accounts.FindBySession(call.session);
    if (!user) return {Status::NoSession, "Not signed in"};
    if (action == "providers" || action == "sign-in" || action == "link") {
        return AnswerWithProof(accounts, action, call, *user, now);
    }
    if (action == "sign-out") {
        accounts.EndSession(call.session);
    } else if (action == "delete") {
        accounts.Delete(*user);
        // `user` is a copy, so the address and id are still there after the deletion.
        DropMailsOf(mail, user->email, user->id);
    } else {
        return {Status::NotFound, "Not found"};
    }
    return {};
}

}  // namespace roam::server
