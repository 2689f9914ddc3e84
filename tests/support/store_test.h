/*
 * Runs a suite once for each kind of database, against a TestBackend that SetUp makes and TearDown
 * takes down. For PostgreSQL a second connection, held by the fixture, creates the schema before
 * the backend starts and drops it afterwards.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/text.h"
#include "server/backend/secrets.h"
#include "server/backend/store.h"
#include "support/test_backend.h"

namespace roam {

/// A backend on each kind of database. PostgreSQL, where each test has a schema of its own, is tested only when
/// ROAM_TEST_POSTGRES_URL is set.
class StoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            backend.emplace();
            return;
        }
        const char* url = std::getenv("ROAM_TEST_POSTGRES_URL");
        if (!url) GTEST_SKIP() << "ROAM_TEST_POSTGRES_URL is not set";
        admin.emplace(url);
        admin->Execute(("create schema " + schema).c_str());
        // The option joins an existing query with "&" and otherwise starts one with "?". It sets
        // search_path, with its "=" written as %3D, so the backend's unqualified table names land
        // in this test's schema.
        backend.emplace(Concat(url, Contains(url, "?") ? "&" : "?", "options=-csearch_path%3D", schema));
    }

    void TearDown() override {
        // The backend must let go of its tables before the schema is dropped.
        backend.reset();
        if (admin) admin->Execute(("drop schema " + schema + " cascade").c_str());
    }

    std::optional<TestBackend> backend;

private:
    const std::string schema = "test_" + server::RandomToken();
    std::optional<server::Sql> admin;
};

// Each test is named after its database, as the parameter is also the name.
#define ROAM_ON_EACH_STORE(Suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Store, Suite, testing::Values("sqlite", "postgresql"), \
                             [](const auto& each) { return each.param; })

}  // namespace roam
