/*
 * Checks that names the game could have made are told from all others, which are shown as a
 * neutral text, and that public names are built from draws the test supplies, which makes the
 * result predictable.
 */
#include "platform/backend/player_names.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roam {
namespace {

TEST(PlayerNames, OnlyNamesThatTheGameMakesAreShownToOthers) {
    const struct {
        const char* name;
        bool made;
    } cases[] = {
        {"Happy Red Panda", true},
        {"Cosy Minty Llama", true},
        {"kidsis", true},  // A doll of the catalogue.
        {"Red Happy Panda", false},
        {"happy red panda", false},
        {"Happy  Red Panda", false},
        {"Happy Red Panda ", false},
        {"Happy Red", false},
        {"Happy Red Panda Panda", false},
        {"", false},
        {"Hi! I am your teacher. Tell me your street and school", false},
        {"Amy", false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(player_names::IsDollName(each.name), each.made) << each.name;
        // The match is exact in word order, case and spacing, so a single trailing space already
        // turns the shown name into "A player".
        EXPECT_EQ(player_names::ShownDollName(each.name), each.made ? each.name : "A player") << each.name;
    }
}

TEST(PlayerNames, APublicNameIsAWordOfEachListAndANumber) {
    uint32_t next = 0;
    // With one draw for each part, the counter returns 0, 1, 2 and 3. The last one becomes 13, so
    // the numbers start at 10.
    const std::string name = player_names::MakePublicName([&](uint32_t below) { return next++ % below; });
    EXPECT_EQ(name, "HappyBlueBunny13");
    EXPECT_EQ(player_names::NameKey(" Happy Blue Otter 13"), "happyblueotter13");
    EXPECT_THAT(player_names::MakePublicName([](uint32_t below) { return below - 1; }),
                testing::MatchesRegex("[A-Z][a-z]+[A-Z][a-z]+[A-Z][a-z]+999"));
}

}  // namespace
}  // namespace roam
