/*
 * Keeps one counter row for each limit and subject, with an expiry time set at its first use. The
 * stretch is therefore fixed and does not slide with later uses.
 */
#include "server/backend/rate_limit.h"

#include "server/backend/secrets.h"
#include "server/backend/store.h"

namespace roam::server {

namespace {

// Hashed, because a subject may be an address that belongs to no account.
std::string KeyOf(const RateLimit& limit, const std::string& subject) {
    // The limit's name keeps the counts of different limits apart for the same subject.
    return HashSecret(limit.name + (":" + subject));
}

}  // namespace

bool RateLimit::Spent(Sql& sql, const std::string& subject, Timestamp now) const {
    return sql
        .SelectFirst(1, "select 1 from rate_limits where name = :1 and expires > :2 and used >= :3",
                     {KeyOf(*this, subject), std::to_string(now), std::to_string(allowed)})
        .has_value();
}

bool RateLimit::Allow(Sql& sql, const std::string& subject, Timestamp now) const {
    const std::string key = KeyOf(*this, subject);
    // Makes transactions with the same key take turns, so the steps below see a settled row.
    sql.Lock(key);
    sql.Execute("delete from rate_limits where name = :1 and expires <= :2", {key, std::to_string(now)});
    // A row that is still running stays as it is, with its count and expiry.
    sql.Execute("insert into rate_limits values (:1, 0, :2) on conflict do nothing",
                {key, std::to_string(now + window)});
    // With `allowed` at 3, the first three uses each change one row; the fourth finds 3 < 3 false,
    // changes none and is refused.
    return sql.Execute("update rate_limits set used = used + 1 where name = :1 and used < :2",
                       {key, std::to_string(allowed)}) == 1;
}

}  // namespace roam::server
