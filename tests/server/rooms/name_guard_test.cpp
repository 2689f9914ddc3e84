#include "server/rooms/name_guard.h"

#include <gtest/gtest.h>

namespace roam::server {
namespace {

TEST(NameGuard, RefusesAnAddressForLongerEachTimeItTriesTooManyNames) {
    NameGuard guard;
    const auto tryNames = [&](const std::string& address, double at, int count) {
        double refused = 0;
        for (int i = 0; i < count; ++i) refused = guard.Miss(address, "1000" + std::to_string(i), at + i);
        return refused;
    };
    // One name again and again is one name: a guest who waits for a host's room.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(guard.Miss("10.0.0.1", "10421", i), 0);
    EXPECT_EQ(tryNames("10.0.0.1", 100, 4), 0);
    EXPECT_TRUE(guard.Allows("10.0.0.1", 104));

    struct Case {
        double at;
        double refusedFor;
    } cases[] = {{200, 60}, {300, 120}, {500, 240}, {800, 480}};
    for (const Case& each : cases) {
        EXPECT_EQ(tryNames("10.0.0.2", each.at, 5), each.refusedFor) << each.at;
        EXPECT_FALSE(guard.Allows("10.0.0.2", each.at + 4 + each.refusedFor - 1)) << each.at;
        EXPECT_TRUE(guard.Allows("10.0.0.2", each.at + 4 + each.refusedFor)) << each.at;
        EXPECT_TRUE(guard.Allows("10.0.0.3", each.at + 5)) << "another address";
    }
    // Names spread out more thinly than five a minute are no attack.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(guard.Miss("10.0.0.4", "2000" + std::to_string(i), 1000 + 16.0 * i), 0);
}

}  // namespace
}  // namespace roam::server
