#include "minigames/post_office/package.h"

#include <gtest/gtest.h>

#include <vector>

namespace roam::post_office {
namespace {

// Boxes, gift, cards, wraps, toppers, tags, stamps.
constexpr Choices kChoices{{2, 1, 3, 6, 5, 3, 4}};

TEST(PackageTest, WhatIsWrittenReadsBackWithItsMessageWhole) {
    Package package;
    package.items = {1, 0, 2, 5, 4, 2, 3};
    package.colors = {0, 6, 90, 13, 84, 7, 6};
    package.message = "Hi, you! See you soon, ok?";
    const std::string text = Write(package);
    EXPECT_EQ(text, "1,0,2,5,4,2,3,0,6,90,13,84,7,6,Hi, you! See you soon, ok?");
    const auto read = Read(text, kChoices);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->items, package.items);
    EXPECT_EQ(read->colors, package.colors);
    EXPECT_EQ(read->message, package.message) << "the message is all that follows the fourteenth comma";
}

TEST(PackageTest, AnEmptyMessageEndsInAComma) {
    Package package;
    package.message = "";
    EXPECT_EQ(Write(package), "0,0,0,0,0,0,0,6,6,6,6,6,6,6,");
    ASSERT_TRUE(Read(Write(package), kChoices));
    EXPECT_EQ(Read(Write(package), kChoices)->message, "");
}

TEST(PackageTest, AStringThatIsShortLongOrOutOfRangeIsRefusedWhole) {
    const std::string longMessage(kLongestMessage + 1, 'a');
    for (const std::string& text : std::vector<std::string>{
             "",
             "1,0,2,5,4,2,3,0,6,90,13,84,7",     // Short: no message, and a field missing.
             "1,0,2,5,4,2,3,0,6,90,13,84,7,",    // Short: the fourteenth number is empty.
             "2,0,0,0,0,0,0,6,6,6,6,6,6,6,Hi",   // No third box.
             "0,1,0,0,0,0,0,6,6,6,6,6,6,6,Hi",   // A gift, which no parcel has.
             "0,0,0,6,0,0,0,6,6,6,6,6,6,6,Hi",   // No seventh wrap.
             "0,0,0,0,0,0,4,6,6,6,6,6,6,6,Hi",   // No fifth stamp.
             "0,0,0,0,0,0,0,6,6,6,6,6,6,91,Hi",  // Beyond the palette.
             "-1,0,0,0,0,0,0,6,6,6,6,6,6,6,Hi",  // Negative.
             "0,0,0,0,0,0,0,6,6,6,6,6,6,+6,Hi",
             "0,0,0,0,0,0,0,6,6,6,6,6,6, 6,Hi",
             "0,0,0,0,0,0,0,6,6,6,6,6,6,0x1,Hi",
             "0,0,0,0,0,0,0,6,6,6,6,6,6,99999999999,Hi",  // Past any int.
             "0,0,0,0,0,0,0,6,6,6,6,6,6,6," + longMessage,
         }) {
        EXPECT_FALSE(Read(text, kChoices)) << text;
    }
    EXPECT_TRUE(Read("0,0,0,0,0,0,0,6,6,6,6,6,6,6," + std::string(kLongestMessage, 'a'), kChoices));
}

}  // namespace
}  // namespace roam::post_office
