/*
 * Checks the text of the countdown and of the score board by calling the functions directly,
 * without a scene.
 */
#include "sharedplay/event_screen.h"

#include <gtest/gtest.h>

namespace roam {
namespace {

TEST(EventScreenTest, ShowsMinutesAndSecondsAndHoldsAtZeroOnceTheEventIsOver) {
    // Minutes never turn into hours: 3600 seconds are 60:00, and 6001 are 100 minutes and 1
    // second.
    const std::pair<int, const char*> cases[] = {{125, "02:05"}, {59, "00:59"},   {0, "00:00"},    {-5, "00:00"},
                                                 {-65, "00:00"}, {3600, "60:00"}, {6001, "100:01"}};
    for (const auto& [left, shown] : cases) EXPECT_EQ(projectorrenderer::TimeText(left), shown) << left;
}

TEST(EventScreenTest, TheBoardListsTheBestThreeAndKeepsTheOrderOfEqualScores) {
    using Entry = projectorrenderer::Entry;
    const Entry a{5, "Ann"}, b{7, "Ben"}, c{7, "Cat"}, d{1, "Dan"}, nobody{0, "Eve"};
    EXPECT_EQ(projectorrenderer::Board({a, b, c}), "1. 7 Ben\n2. 7 Cat\n3. 5 Ann\n");
    EXPECT_EQ(projectorrenderer::Board({d, a, b, c}), "1. 7 Ben\n2. 7 Cat\n3. 5 Ann\n") << "no more than three";
    // A score of 0 is listed as long as somebody else has scored; if all are 0, the board stays
    // empty.
    EXPECT_EQ(projectorrenderer::Board({nobody, a}), "1. 5 Ann\n2. 0 Eve\n");
    EXPECT_EQ(projectorrenderer::Board({nobody, nobody}), "") << "nobody has scored yet";
    EXPECT_EQ(projectorrenderer::Board({}), "");
}

}  // namespace
}  // namespace roam
