#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace roam::server {

/// Thrown when the database file is corrupt, or is no database at all.
struct DamagedStore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One connection to the SQL database. Values travel only as the parameters `:1`, `:2` ..., each used once and in
/// order. A failure throws `std::runtime_error`, whose text holds no parameter.
class Sql {
public:
    using Row = std::vector<std::string>;
    using Parameters = std::vector<std::string>;

    explicit Sql(const std::string& url);
    ~Sql();

    /// Runs a statement and returns the number of rows it changed.
    int64_t Execute(const char* statement, const Parameters& parameters = {});
    /// Runs a query that selects `columns` columns.
    std::vector<Row> Select(int columns, const char* query, const Parameters& parameters = {});
    std::optional<Row> SelectFirst(int columns, const char* query, const Parameters& parameters = {});

    /// Inside a transaction: waits for every other transaction that locked `name`, in any copy of the server.
    void Lock(const std::string& name);

private:
    friend class Store;
    struct Session;

    void Begin();

    std::unique_ptr<Session> session;
    bool isSqlite;
};

/// The backend's only state: a SQLite or PostgreSQL database and a pool of connections to it. Thread-safe.
class Store {
public:
    using Work = std::function<void(Sql&)>;

    /// Opens "sqlite3://FILE" or "postgresql://..." and creates the missing tables. Throws when it cannot.
    explicit Store(std::string databaseUrl);
    ~Store();

    /// Runs queries outside a transaction.
    void Read(const Work& work);
    /// Runs `work` as one transaction, which is on disk when this returns and is undone when `work` throws.
    void Write(const Work& work);

private:
    std::unique_ptr<Sql> Borrow();
    void Return(std::unique_ptr<Sql> connection);

    const std::string url;
    std::mutex sqliteWriter;  ///< SQLite takes one writer; queueing here is fairer than its sleep-and-retry.
    std::mutex poolMutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<Sql>> idle;
    int borrowed = 0;
};

}  // namespace roam::server
