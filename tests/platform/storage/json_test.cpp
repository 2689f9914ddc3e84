/*
 * Checks that a JSON value survives a round trip through text and through MessagePack, that
 * scalars convert between kinds or fall back to a given default, and that malformed input gives a
 * false result in place of a value. The tests share no state; most compare the dumped text, which
 * makes member order part of what is checked.
 */
#include "platform/storage/json.h"

#include <gtest/gtest.h>

#include "platform/text.h"

namespace roam {
namespace {

TEST(Json, KeepsMemberOrderThroughBothEncodings) {
    // The long number is -(2^53 + 1), which a double cannot hold: read through one it would come
    // back ending in 992.
    const std::string text = R"({"z":1,"a":[true,null,2.5,"x"],"m":{"b":-9007199254740993}})";
    const Json value = Json::Parse(text).value();
    EXPECT_EQ(value.Dump(), text);
    EXPECT_EQ(Json::FromMessagePack(value.ToMessagePack()).value().Dump(), text);
}

TEST(Json, ScalarsConvertOrFallBack) {
    const Json value = Json::Parse(R"({"n":12,"t":"34","b":true,"huge":1e300,"word":"no"})").value();
    EXPECT_EQ(value["n"].AsText(), "12");
    EXPECT_EQ(value["t"].AsInt(), 34);
    EXPECT_EQ(value["b"].AsText(), "true");
    EXPECT_EQ(Json(0.1f).AsText(), "0.1");
    for (const char* key : {"huge", "word", "missing"}) EXPECT_EQ(value[key].AsInt(-1), -1) << key;
}

// Small objects and large ones find their keys in different ways.
TEST(Json, AKeyGivenTwiceKeepsItsFirstPlaceAndTakesTheLastValue) {
    for (const int size : {2, 15, 16, 17, 40}) {
        std::string text = "{";
        std::string expected = "{";
        for (int i = 0; i < size; ++i) {
            text += Concat("\"k", i, "\":", i, ",");
            // For size 2 the text is {"k0":0,"k1":1,"k0":-1,"k1":-2} and the expected dump
            // {"k0":-1,"k1":-2}.
            expected += Concat(i == 0 ? "" : ",", "\"k", i, "\":", i == 0 ? -1 : i == size - 1 ? -2 : i);
        }
        text += Concat("\"k0\":-1,\"k", size - 1, "\":-2}");
        expected += "}";
        EXPECT_EQ(Json::Parse(text).value().Dump(), expected) << size;
    }
}

TEST(Json, RefusesMalformedAndBottomlessInput) {
    for (const std::string& text :
         {std::string(), std::string("{\"a\":"), std::string("1 2"), std::string(1 << 20, '[')}) {
        EXPECT_FALSE(Json::Parse(text));
    }
    // In MessagePack 0x91 opens an array of one element, so this nests a million deep.
    EXPECT_FALSE(Json::FromMessagePack(std::string(1 << 20, '\x91')));
    // Announces an array of 4294967295 elements and then ends, so the count can't be trusted for
    // reserving memory.
    EXPECT_FALSE(Json::FromMessagePack("\xdd\xff\xff\xff\xff"));
}

}  // namespace
}  // namespace roam
