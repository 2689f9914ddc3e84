#include "platform/device/large_pages.h"

#include <gtest/gtest.h>

namespace roam {

TEST(LargePages, StartsAgainOnlyWhenTheSystemGivesThemToThoseWhoAskAndNobodyHasSaid) {
    constexpr const char* kAsked = "always [madvise] never";
    struct Case {
        const char* told;
        const char* systemChoice;
        std::optional<std::string> wanted;
    };
    const Case cases[] = {
        {nullptr, kAsked, "glibc.malloc.hugetlb=1"},
        {"", kAsked, "glibc.malloc.hugetlb=1"},
        {"glibc.malloc.check=3", kAsked, "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        // The start that this one asks for, which must not ask again; and a user's own choice.
        {"glibc.malloc.hugetlb=1", kAsked, std::nullopt},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=0", kAsked, std::nullopt},
        // Large pages for every program, for none, or a system that does not say.
        {nullptr, "[always] madvise never", std::nullopt},
        {nullptr, "always madvise [never]", std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(TunablesForLargePages(each.told, each.systemChoice), each.wanted)
            << (each.told ? each.told : "(none)") << " / " << each.systemChoice;
    }
}

}  // namespace roam
