/*
 * Lets players confirm an e-mail address with a code instead of a password. Someone starts as a
 * guest with a session; IssueCode makes a code for an address, CheckCode trades the right digits
 * for a ticket, and SignIn or Link spends that ticket to open the address's account or attach the
 * address to the current one. All state lives in SQL tables reached through the store, and session
 * tokens, code handles and tickets are kept there only as hashes. Helpers that take an Sql& run
 * inside the caller's read or write.
 */
#include "server/backend/accounts.h"

#include "platform/backend/player_names.h"
#include "server/backend/documents.h"
#include "server/backend/mailer.h"
#include "server/backend/rate_limit.h"
#include "server/backend/secrets.h"
#include "server/backend/store.h"

namespace roam::server {
namespace {

constexpr Timestamp kCodeLifetime = 10 * kMinute;
constexpr Timestamp kTicketLifetime = 5 * kMinute;
constexpr int kCodeTries = 5;
constexpr RateLimit kCodesForUser{"codes for user", 10};
constexpr RateLimit kCodesForAddress{"codes for address", 5};

/// The handle is the salt. Only its hash is stored, so a copy of the database cannot be searched for the digits.
std::string HashCode(const Accounts::Code& code) { return HashSecret(code.handle + ":" + code.digits); }

// The plain token exists only in the return value, so it cannot be read back from the table later;
// FindBySession hashes what it is given and compares hashes.
std::string OpenSession(Sql& sql, const std::string& userId) {
    std::string token = RandomToken();
    sql.Execute("insert into sessions values (:1, :2)", {HashSecret(token), userId});
    return token;
}

std::optional<std::string> FindByAddress(Sql& sql, const std::string& address) {
    const auto row = sql.SelectFirst(1, "select id from users where email = :1", {address});
    return row ? std::optional(row->front()) : std::nullopt;
}

// The order must match :1 to :4 in both ticket queries, in SpendTicket and HasAccount. A ticket
// counts only for the user and address it was made for.
Sql::Parameters TicketKey(const User& user, const Accounts::Proof& proof, Timestamp now) {
    return {HashSecret(proof.ticket), user.id, proof.address, std::to_string(now)};
}

// Check and removal are one statement, so a ticket works once: a deleted row count of 1 is the
// proof that it was valid.
bool SpendTicket(Sql& sql, const User& user, const Accounts::Proof& proof, Timestamp now) {
    return sql.Execute("delete from tickets where hash = :1 and user_id = :2 and email = :3 and expires > :4",
                       TicketKey(user, proof, now)) == 1;
}

/// Accounts were once named by the part of their address before the "@", which told every player who they were.
bool NeedsName(const std::string& name, const std::string& address) {
    // With an address that starts "anna@", the names "" and "anna" need replacing, while "Anna"
    // does not, as case counts here. A guest has no address and so never needs a name.
    return !address.empty() && (name.empty() || name == address.substr(0, address.find('@')));
}

/// Gives an account a public name that no other has, drawn afresh so that it says nothing of the address.
void GiveName(Sql& sql, const std::string& userId) {
    std::string name;
    do {
        name = player_names::MakePublicName(RandomBelow);
    } while (sql.SelectFirst(1, "select 1 from users where lower(name) = :1", {player_names::NameKey(name)}));
    sql.Execute("update users set name = :1 where id = :2", {name, userId});
    // The documents are renamed through the same Sql as the users row, so both changes belong to
    // one write.
    Documents::Rename(sql, userId, name);
}

}  // namespace

Accounts::Session Accounts::CreateGuest() {
    Session session{.user = {.id = RandomToken(), .email = ""}, .token = ""};
    store.Write([&](Sql& sql) {
        sql.Execute("insert into users (id) values (:1)", {session.user.id});
        session.token = OpenSession(sql, session.user.id);
    });
    return session;
}

std::optional<User> Accounts::FindBySession(const std::string& token) {
    std::optional<User> user;
    bool unnamed = false;
    store.Read([&](Sql& sql) {
        // The coalesce calls turn null into "", which is how a guest's missing address reaches the
        // User.
        const auto row = sql.SelectFirst(3,
                                         "select id, coalesce(email, ''), coalesce(name, '') from sessions"
                                         " join users on id = user_id where hash = :1",
                                         {HashSecret(token)});
        if (row) user = User{(*row)[0], (*row)[1]};
        unnamed = row && NeedsName((*row)[2], (*row)[1]);
    });
    // An account from before public names gets one as it comes back, whether it signs in anew or not.
    if (unnamed) {
        // The name is read again because another request may have set one since the read above;
        // without this check the player would be renamed twice. Named accounts skip the write
        // altogether.
        store.Write([&](Sql& sql) {
            const auto row = sql.SelectFirst(1, "select coalesce(name, '') from users where id = :1", {user->id});
            if (row && NeedsName(row->front(), user->email)) GiveName(sql, user->id);
        });
    }
    return user;
}

void Accounts::EndSession(const std::string& token) {
    store.Write([&](Sql& sql) { sql.Execute("delete from sessions where hash = :1", {HashSecret(token)}); });
}

// Guests are left out by the null e-mail test, so only linked accounts can be found by name.
std::optional<std::string> Accounts::FindByName(const std::string& name) {
    std::optional<std::string> id;
    store.Read([&](Sql& sql) {
        const auto row = sql.SelectFirst(1, "select id from users where lower(name) = :1 and email is not null",
                                         {player_names::NameKey(name)});
        if (row) id = row->front();
    });
    return id;
}

std::optional<Accounts::Code> Accounts::IssueCode(const User& user, const std::string& address, Timestamp now) {
    std::optional<Code> code;
    store.Write([&](Sql& sql) {
        // A refusal returns before the delete, so the player's earlier code stays usable.
        if (!kCodesForUser.Allow(sql, user.id, now) || !kCodesForAddress.Allow(sql, address, now)) return;
        code = Code{RandomToken(), RandomCode()};
        // Keeps one code per user, which CheckCode relies on when it selects by user_id alone.
        sql.Execute("delete from codes where user_id = :1", {user.id});
        sql.Execute("insert into codes values (:1, :2, :3, :4, :5, :6)",
                    {user.id, HashSecret(code->handle), address, HashCode(*code), std::to_string(now + kCodeLifetime),
                     std::to_string(kCodeTries)});
    });
    return code;
}

// Five wrong guesses take tries_left from 5 to 0, and a sixth is refused even with the right
// digits. A wrong handle matches no row and costs no try.
std::optional<std::string> Accounts::CheckCode(const User& user, const Code& code, Timestamp now) {
    std::optional<std::string> ticket;
    store.Write([&](Sql& sql) {
        // Taking the try first also locks the row, so parallel guesses are counted one by one.
        const bool mayTry = sql.Execute(
                                "update codes set tries_left = tries_left - 1"
                                " where user_id = :1 and handle_hash = :2 and expires > :3 and tries_left > 0",
                                {user.id, HashSecret(code.handle), std::to_string(now)}) == 1;
        if (!mayTry) return;
        // The update has just matched this user's row, so value() has one to return.
        const Sql::Row row =
            sql.SelectFirst(2, "select code_hash, email from codes where user_id = :1", {user.id}).value();
        if (!SameSecret(row[0], HashCode(code))) return;

        ticket = RandomToken();
        sql.Execute("delete from codes where user_id = :1", {user.id});
        // The address comes from the code's row, not from the caller, so the ticket vouches for
        // the address the code was issued for.
        sql.Execute("insert into tickets values (:1, :2, :3, :4)",
                    {HashSecret(*ticket), user.id, row[1], std::to_string(now + kTicketLifetime)});
    });
    return ticket;
}

// Empty means the ticket is not valid, which tells the caller nothing about the address. The
// ticket is only looked at, so SignIn or Link can still spend it.
std::optional<bool> Accounts::HasAccount(const User& user, const Proof& proof, Timestamp now) {
    std::optional<bool> exists;
    store.Read([&](Sql& sql) {
        if (sql.SelectFirst(1, "select 1 from tickets where hash = :1 and user_id = :2 and email = :3 and expires > :4",
                            TicketKey(user, proof, now))) {
            exists = FindByAddress(sql, proof.address).has_value();
        }
    });
    return exists;
}

std::optional<Accounts::Session> Accounts::SignIn(const User& user, const Proof& proof, Timestamp now) {
    std::optional<Session> session;
    store.Write([&](Sql& sql) {
        const std::optional<std::string> id = FindByAddress(sql, proof.address);
        // The account is looked up first, so an address without one leaves the ticket unspent for
        // Link.
        if (!id || !SpendTicket(sql, user, proof, now)) return;
        // The session belongs to the account found by address, not to the user who asked.
        session = Session{{*id, proof.address}, OpenSession(sql, *id)};
        const auto name = sql.SelectFirst(1, "select coalesce(name, '') from users where id = :1", {*id});
        if (name && NeedsName(name->front(), proof.address)) GiveName(sql, *id);
    });
    return session;
}

Answer Accounts::Link(const User& user, const Proof& proof, Timestamp now) {
    Answer answer;
    store.Write([&](Sql& sql) {
        // The lock must come before FindByAddress: two Links of one address running at once could
        // otherwise both find it free.
        sql.Lock(proof.address);
        // The ticket is spent before the remaining checks, so a Link they deny needs a new one.
        if (!SpendTicket(sql, user, proof, now)) {
            answer = {Status::Denied, "The e-mail address has not been confirmed"};
        } else if (FindByAddress(sql, proof.address)) {
            answer = {Status::Denied, "The email address is already in use by another account"};
        } else if (sql.Execute("update users set email = :1, linked = :2 where id = :3 and email is null",
                               {proof.address, std::to_string(now), user.id}) != 1) {
            answer = {Status::Denied, "This account already has an e-mail address"};
        } else {
            GiveName(sql, user.id);
        }
    });
    return answer;
}

void Accounts::Delete(const User& user) {
    store.Write([&](Sql& sql) {
        Documents::DropAllOf(sql, user.id);
        for (const char* statement : {"delete from sessions where user_id = :1", "delete from codes where user_id = :1",
                                      "delete from tickets where user_id = :1", "delete from users where id = :1"}) {
            sql.Execute(statement, {user.id});
        }
    });
}

// A row that expires at 1000 is accepted at 999; at 1000 the "expires >" tests refuse it and this
// removes it. Sessions are not touched.
void Accounts::DropExpired(Timestamp now) {
    for (const char* statement : {"delete from codes where expires <= :1", "delete from tickets where expires <= :1",
                                  "delete from rate_limits where expires <= :1"}) {
        store.Write([&](Sql& sql) { sql.Execute(statement, {std::to_string(now)}); });
    }
}

}  // namespace roam::server
