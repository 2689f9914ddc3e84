#include "server/backend/accounts.h"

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

std::string OpenSession(Sql& sql, const std::string& userId) {
    std::string token = RandomToken();
    sql.Execute("insert into sessions values (:1, :2)", {HashSecret(token), userId});
    return token;
}

std::optional<std::string> FindByAddress(Sql& sql, const std::string& address) {
    const auto row = sql.SelectFirst(1, "select id from users where email = :1", {address});
    return row ? std::optional(row->front()) : std::nullopt;
}

Sql::Parameters TicketKey(const User& user, const Accounts::Proof& proof, Timestamp now) {
    return {HashSecret(proof.ticket), user.id, proof.address, std::to_string(now)};
}

bool SpendTicket(Sql& sql, const User& user, const Accounts::Proof& proof, Timestamp now) {
    return sql.Execute("delete from tickets where hash = :1 and user_id = :2 and email = :3 and expires > :4",
                       TicketKey(user, proof, now)) == 1;
}

std::string NameOf(const std::string& address) { return address.substr(0, address.find('@')); }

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
    store.Read([&](Sql& sql) {
        const auto row = sql.SelectFirst(
            2, "select id, coalesce(email, '') from sessions join users on id = user_id where hash = :1",
            {HashSecret(token)});
        if (row) user = User{(*row)[0], (*row)[1]};
    });
    return user;
}

void Accounts::EndSession(const std::string& token) {
    store.Write([&](Sql& sql) { sql.Execute("delete from sessions where hash = :1", {HashSecret(token)}); });
}

std::optional<std::string> Accounts::FindByName(const std::string& name) {
    const std::optional<std::string> address = NormalizeAddress(name + "@name.invalid");
    if (!address) return std::nullopt;
    std::optional<std::string> id;
    store.Read([&](Sql& sql) {
        const auto row =
            sql.SelectFirst(1, "select id from users where name = :1 order by linked limit 1", {NameOf(*address)});
        if (row) id = row->front();
    });
    return id;
}

std::optional<Accounts::Code> Accounts::IssueCode(const User& user, const std::string& address, Timestamp now) {
    std::optional<Code> code;
    store.Write([&](Sql& sql) {
        if (!kCodesForUser.Allow(sql, user.id, now) || !kCodesForAddress.Allow(sql, address, now)) return;
        code = Code{RandomToken(), RandomCode()};
        sql.Execute("delete from codes where user_id = :1", {user.id});
        sql.Execute("insert into codes values (:1, :2, :3, :4, :5, :6)",
                    {user.id, HashSecret(code->handle), address, HashCode(*code), std::to_string(now + kCodeLifetime),
                     std::to_string(kCodeTries)});
    });
    return code;
}

std::optional<std::string> Accounts::CheckCode(const User& user, const Code& code, Timestamp now) {
    std::optional<std::string> ticket;
    store.Write([&](Sql& sql) {
        // Taking the try first also locks the row, so parallel guesses are counted one by one.
        const bool mayTry = sql.Execute(
                                "update codes set tries_left = tries_left - 1"
                                " where user_id = :1 and handle_hash = :2 and expires > :3 and tries_left > 0",
                                {user.id, HashSecret(code.handle), std::to_string(now)}) == 1;
        if (!mayTry) return;
        const Sql::Row row =
            sql.SelectFirst(2, "select code_hash, email from codes where user_id = :1", {user.id}).value();
        if (!SameSecret(row[0], HashCode(code))) return;

        ticket = RandomToken();
        sql.Execute("delete from codes where user_id = :1", {user.id});
        sql.Execute("insert into tickets values (:1, :2, :3, :4)",
                    {HashSecret(*ticket), user.id, row[1], std::to_string(now + kTicketLifetime)});
    });
    return ticket;
}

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
        if (id && SpendTicket(sql, user, proof, now)) session = Session{{*id, proof.address}, OpenSession(sql, *id)};
    });
    return session;
}

Answer Accounts::Link(const User& user, const Proof& proof, Timestamp now) {
    Answer answer;
    store.Write([&](Sql& sql) {
        sql.Lock(proof.address);
        if (!SpendTicket(sql, user, proof, now)) {
            answer = {Status::Denied, "The e-mail address has not been confirmed"};
        } else if (FindByAddress(sql, proof.address)) {
            answer = {Status::Denied, "The email address is already in use by another account"};
        } else if (sql.Execute("update users set email = :1, name = :2, linked = :3 where id = :4 and email is null",
                               {proof.address, NameOf(proof.address), std::to_string(now), user.id}) != 1) {
            answer = {Status::Denied, "This account already has an e-mail address"};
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

void Accounts::DropExpired(Timestamp now) {
    for (const char* statement : {"delete from codes where expires <= :1", "delete from tickets where expires <= :1",
                                  "delete from rate_limits where expires <= :1"}) {
        store.Write([&](Sql& sql) { sql.Execute(statement, {std::to_string(now)}); });
    }
}

}  // namespace roam::server
