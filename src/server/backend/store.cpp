#include "server/backend/store.h"

#include <fcntl.h>
#include <soci/soci.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "platform/backend/http_lane.h"
#include "platform/text.h"

namespace roam::server {
namespace {

constexpr int kMaxConnections = 8;
constexpr std::string_view kSqliteScheme = "sqlite3://";
constexpr std::string_view kPostgresScheme = "postgresql://";
constexpr int kBusyTimeoutMs = 10000;

// Times are milliseconds since 1970. Of secrets only hashes are kept.
constexpr const char* kSchema[] = {
    "create table if not exists users (id text primary key, email text unique, name text, linked bigint)",
    "create index if not exists users_by_name on users (name)",
    // Public names are looked up as players type them.
    "create index if not exists users_by_name_key on users (lower(name))",
    "create table if not exists sessions (hash text primary key, user_id text not null)",
    "create index if not exists sessions_by_user on sessions (user_id)",
    "create table if not exists codes (user_id text primary key, handle_hash text not null, email text not null,"
    " code_hash text not null, expires bigint not null, tries_left integer not null)",
    "create table if not exists tickets (hash text primary key, user_id text not null, email text not null,"
    " expires bigint not null)",
    "create table if not exists rate_limits (name text primary key, used integer not null, expires bigint not null)",
    "create table if not exists documents (collection text not null, name text not null, packaged integer not null,"
    " author text not null, body text not null, primary key (collection, name, packaged))",
    "create index if not exists documents_by_author on documents (author)",
};

void OpenSqlite(soci::session& session, const std::string& file) {
    // The file holds e-mail addresses, so only its owner may read it. O_EXCL, because closing a second descriptor
    // of an open database would release SQLite's locks.
    if (const int created = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600); created >= 0) {
        close(created);
    }
    // A file named in SOCI's "key=value" form ends at the first quote or space of its folder's name; as a URI, every
    // character but the separators is spelt out, so that the name can neither end early nor say anything else.
    std::error_code noCurrentFolder;
    const std::filesystem::path path = std::filesystem::absolute(file, noCurrentFolder);
    session.open("sqlite3", "file://" + Replace(PercentEncode(path.string()), "%2F", "/"));
    int timeout = 0;
    session << Concat("pragma busy_timeout = ", kBusyTimeoutMs), soci::into(timeout);
    std::string mode;
    session << "pragma journal_mode = wal", soci::into(mode);
    session << "pragma synchronous = full";
}

void OpenPostgres(soci::session& session, const std::string& url) {
    // SOCI passes a URL on unharmed only if it holds a "=".
    const char* separator = url.find('?') == std::string::npos ? "?" : "&";
    session.open("postgresql", url + separator + "fallback_application_name=roam-server");
    session << "set client_min_messages = warning";
}

/// SOCI's own error texts quote the parameters; this throws them without.
template <class Step>
auto Guarded(const Step& step) {
    try {
        return step();
    } catch (const soci::soci_error& error) {
        const std::string message = error.get_error_message();
        const std::string text = "database: " + message.substr(0, message.find('\n'));
        if (Contains(text, "file is not a database") || Contains(text, "disk image is malformed"))
            throw DamagedStore(text);
        throw std::runtime_error(text);
    }
}

void Prepare(soci::statement& statement, const char* text, const Sql::Parameters& parameters) {
    for (const std::string& parameter : parameters) statement.exchange(soci::use(parameter));
    statement.alloc();
    statement.prepare(text, soci::details::st_one_time_query);
    statement.define_and_bind();
}

}  // namespace

struct Sql::Session : soci::session {};

Sql::Sql(const std::string& url) : session(std::make_unique<Session>()), isSqlite(url.starts_with(kSqliteScheme)) {
    if (!isSqlite && !url.starts_with(kPostgresScheme)) {
        throw std::runtime_error("database: the URL must start with sqlite3:// or postgresql://");
    }
    Guarded([&] { isSqlite ? OpenSqlite(*session, url.substr(kSqliteScheme.size())) : OpenPostgres(*session, url); });
}

Sql::~Sql() = default;

int64_t Sql::Execute(const char* statement, const Parameters& parameters) {
    return Guarded([&] {
        soci::statement prepared(*session);
        Prepare(prepared, statement, parameters);
        prepared.execute(true);
        return prepared.get_affected_rows();
    });
}

std::vector<Sql::Row> Sql::Select(int columns, const char* query, const Parameters& parameters) {
    return Guarded([&] {
        Row row(columns);
        soci::statement prepared(*session);
        for (std::string& column : row) prepared.exchange(soci::into(column));
        Prepare(prepared, query, parameters);
        std::vector<Row> rows;
        for (bool found = prepared.execute(true); found; found = prepared.fetch()) rows.push_back(row);
        return rows;
    });
}

std::optional<Sql::Row> Sql::SelectFirst(int columns, const char* query, const Parameters& parameters) {
    std::vector<Row> rows = Select(columns, query, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

void Sql::Lock(const std::string& name) {
    // A SQLite transaction already has the whole database to itself.
    if (!isSqlite) Select(1, "select 1 from pg_advisory_xact_lock(hashtextextended(:1, 0))", {name});
}

void Sql::Begin() { Execute(isSqlite ? "begin immediate" : "begin"); }

Store::Store(std::string databaseUrl) : url(std::move(databaseUrl)) {
    Write([](Sql& sql) {
        sql.Lock("schema");
        for (const char* statement : kSchema) sql.Execute(statement);
    });
}

Store::~Store() = default;

void Store::Read(const Work& work) {
    std::unique_ptr<Sql> connection;
    try {
        connection = Borrow();
        work(*connection);
    } catch (...) {
        // Closing the connection undoes its transaction, and replaces it if the database went away.
        connection.reset();
        Return(nullptr);
        throw;
    }
    Return(std::move(connection));
}

void Store::Write(const Work& work) {
    std::unique_lock turn(sqliteWriter, std::defer_lock);
    if (url.starts_with(kSqliteScheme)) turn.lock();
    Read([&](Sql& sql) {
        sql.Begin();
        work(sql);
        sql.Execute("commit");
    });
}

std::unique_ptr<Sql> Store::Borrow() {
    std::unique_lock lock(poolMutex);
    returned.wait(lock, [this] { return borrowed < kMaxConnections; });
    ++borrowed;
    if (idle.empty()) {
        lock.unlock();
        return std::make_unique<Sql>(url);
    }
    std::unique_ptr<Sql> connection = std::move(idle.back());
    idle.pop_back();
    return connection;
}

void Store::Return(std::unique_ptr<Sql> connection) {
    const std::lock_guard lock(poolMutex);
    --borrowed;
    if (connection) idle.push_back(std::move(connection));
    returned.notify_one();
}

}  // namespace roam::server
