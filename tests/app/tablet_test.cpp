/*
 * Checks the form's rules with tables of inputs: which names, passwords and addresses pass, and
 * which age a scroll position picks. The functions take plain values and answer at once, so no
 * engine is started.
 */
#include "app/tablet.h"

#include <gtest/gtest.h>

namespace roam {
namespace {

TEST(TabletForm, ChecksNamesPasswordsAndAddressesAsItsStepsSay) {
    // Each name with a forbidden character has at least three characters, so it is the character
    // that fails it and not the length. A blank inside a name is allowed.
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"abc", true},  {"ab", false},    {"a@bc", false}, {"Pip", true},    {"no way", true},
                 {"ab?", false}, {"ab\"c", false}, {"ab'c", false}, {"a\\bc", false}, {"", false}};
    for (const auto& each : names) EXPECT_EQ(tablet_ui::IsUserNameValid(each.name), each.valid) << each.name;

    EXPECT_FALSE(tablet_ui::IsPasswordValid("12345"));
    EXPECT_TRUE(tablet_ui::IsPasswordValid("123456"));

    // The dot may stand before the @ as well as after it, as "x.y@z" passes, but neither of the
    // two may come first.
    const struct {
        const char* address;
        bool valid;
    } addresses[] = {{"x.y@z", true}, {"x@y.z", true}, {"@x.y", false}, {".x@y", false},
                     {"xy@z", false}, {"x.yz", false}, {"", false}};
    for (const auto& each : addresses) EXPECT_EQ(tablet_ui::IsEmailValid(each.address), each.valid) << each.address;
}

TEST(TabletForm, TheAgeNearestTheMiddleIsChosen) {
    // Ages lie 128 units apart towards negative x, starting with 1 at x = 0. At -63 the nearest is
    // still 1, the halfway point -64 goes to 2, and -384 gives 4. Positions beyond either end are
    // held to 1 and 99.
    const struct {
        float x;
        int age;
    } cases[] = {{64, 1}, {0, 1}, {-63, 1}, {-64, 2}, {-128, 2}, {-3 * 128, 4}, {500, 1}, {-200000, 99}};
    for (const auto& each : cases) EXPECT_EQ(tablet_ui::AgeAt(each.x), each.age) << each.x;
}

}  // namespace
}  // namespace roam
