/*
 * Checks the encoding of room messages from both ends: what is encoded must decode to the same
 * message, and malformed bytes must be refused. Samples supplies the valid requests that the tests
 * encode, compare and mutate. StreamsNotice and ReadStreamViews, which work straight on encoded
 * bytes, are held to what decoding and encoding the whole message gives.
 */
#include "platform/rooms/protocol.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <limits>
#include <random>

namespace roam::wire {
namespace {

// The order matters: MessagesSurviveTheWire takes the Instantiate by its index, 2.
std::vector<Request> Samples() {
    return {Hello{kVersion, "eu"},
            EnterRoom{EnterRoom::Mode::JoinOrCreate, "10123", "lobby", {4, false, true, false, {{"scene", "café"}}}},
            Instantiate{100001, "food/apple", {1, -2.5f, 0}, Pack({1, "a"}), {1, 1}},
            RemoteCall{-7, "DropRPC", Pack({1.5, true}), RemoteCall::Target::Player, 2, 1, 12.25},
            Streams{{{100001, Pack({0.1})}, {-3, Pack({})}}},
            LeaveRoom{}};
}

TEST(RoomProtocol, MessagesSurviveTheWire) {
    for (const Request& request : Samples()) {
        // Comparing bytes needs no equality between messages, but a field that the encoder left
        // out would pass unnoticed; the Instantiate below is therefore compared by value.
        const std::string bytes = EncodeRequest(request).value();
        EXPECT_EQ(EncodeRequest(DecodeRequest(bytes).value()), bytes);
    }
    const auto made = std::get<Instantiate>(*DecodeRequest(*EncodeRequest(Samples()[2])));
    EXPECT_EQ(made.position, (Vec3{1, -2.5f, 0}));
    EXPECT_EQ(Unpack(made.data), (std::vector<Json>{1, "a"}));
}

TEST(RoomProtocol, StreamsPassOnAsTheyWouldBeEncodedAgain) {
    // Arrays of up to 15 items and of more have heads of different lengths.
    for (const size_t count : {1, 6, 7, 256}) {
        // A request is a flat list of kind, count and two items for each entry, so 6 entries make
        // 14 items and 7 make 16, one on each side of the limit.
        Streams streams;
        for (size_t i = 0; i < count; ++i) streams.entries.push_back({100001 + static_cast<int>(i), Pack({0.5, "x"})});
        EXPECT_EQ(StreamsNotice(*EncodeRequest(streams)), EncodeNotice(streams)) << count;
    }
    for (const Request& request : Samples()) {
        EXPECT_EQ(StreamsNotice(*EncodeRequest(request)).has_value(), std::holds_alternative<Streams>(request));
    }
    EXPECT_FALSE(StreamsNotice(""));
    EXPECT_FALSE(StreamsNotice(*EncodeNotice(Streams{{{1, Pack({})}}})));
}

/// The views of a streams request, as decoding it whole gives them; nothing for any other request.
std::optional<std::vector<int>> DecodedViews(std::string_view bytes) {
    const auto request = DecodeRequest(bytes);
    if (!request || !std::holds_alternative<Streams>(*request)) return std::nullopt;
    std::vector<int> views;
    for (const auto& entry : std::get<Streams>(*request).entries) views.push_back(entry.view);
    return views;
}

std::optional<std::vector<int>> ReadViews(std::string_view bytes) {
    // The 42 must be gone afterwards: a reader that appended instead of replacing the contents
    // would not match DecodedViews.
    std::vector<int> views{42};
    if (!ReadStreamViews(bytes, views)) return std::nullopt;
    return views;
}

TEST(RoomProtocol, StreamViewsAreReadAsDecodingWouldReadThem) {
    // Heads, numbers and texts of every length that the encoding gives them.
    const std::vector<int> views{1, -1, -33, -200, -40000, 127, 128, 40000, 100001, INT_MIN, 2147399999};
    for (const size_t count : {size_t{1}, size_t{7}, views.size(), size_t{kMaxStreamsPerMessage}}) {
        Streams streams;
        for (size_t i = 0; i < count; ++i) {
            // The first entry carries kMaxDataBytes; the others take a length by index, so entry 1
            // has 31 bytes, entry 2 has 32 and entry 5 has none.
            const size_t length = i == 0 ? kMaxDataBytes : std::array{0, 31, 32, 255, 256}[i % 5];
            streams.entries.push_back({views[i % views.size()], std::string(length, 'v')});
        }
        const std::string bytes = EncodeRequest(streams).value();
        // Without this, two refusals would compare equal and the next check would pass with
        // nothing read.
        ASSERT_TRUE(DecodedViews(bytes)) << count;
        EXPECT_EQ(ReadViews(bytes), DecodedViews(bytes)) << count;
    }
    for (const Request& request : Samples()) {
        EXPECT_EQ(ReadViews(*EncodeRequest(request)), DecodedViews(*EncodeRequest(request)));
    }
    const auto packed = [](const std::string& json) { return Json::Parse(json)->ToMessagePack(); };
    // 4294967297 is 2^32 + 1 and would become view 1 if cut to 32 bits. 2147400000 is one above
    // the largest view accepted in the loop above. The bytes of the lying length are given their
    // size, 9, because a plain literal would end at the first zero.
    const std::pair<const char*, std::string> refused[] = {
        {"empty", ""},
        {"no entries", packed("[13, 0]")},
        {"a count that lies", packed(R"([13, 2, 5, "a"])")},
        {"an entry short", packed(R"([13, 1, 5])")},
        {"a view of no player", packed(R"([13, 1, 2147400000, "a"])")},
        {"a view that wraps", packed(R"([13, 1, 4294967297, "a"])")},
        {"a view that is real", packed(R"([13, 1, 5.5, "a"])")},
        {"values that are no text", packed("[13, 1, 5, 6]")},
        {"values too long", packed(R"([13, 1, 5, ")" + std::string(kMaxDataBytes + 1, 'v') + R"("])")},
        {"a length that lies", std::string("\x94\x0D\x01\x05\xDB\x00\x01\x00\x00", 9)},
        {"trailing bytes", packed(R"([13, 1, 5, "a"])") + "x"},
        {"a notice's streams", *EncodeNotice(Streams{{{5, "a"}}})},
    };
    for (const auto& [what, bytes] : refused) {
        EXPECT_FALSE(ReadViews(bytes)) << what;
        EXPECT_FALSE(DecodedViews(bytes)) << what;
    }
}

TEST(RoomProtocol, RefusesWhatIsOutOfShapeOrRange) {
    const auto packed = [](const std::string& json) { return Json::Parse(json)->ToMessagePack(); };
    // The sound form of the greeting that many cases below vary in one respect, so that a refusal
    // there is due to that difference.
    ASSERT_TRUE(DecodeRequest(packed(R"([0, 1, "eu"])")));
    // The number that wraps would turn into 1, the version accepted above. Pack builds values that
    // JSON text cannot hold, such as NaN.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not a list", packed("7")},
        {"unknown kind", packed("[99]")},
        {"negative kind", packed("[-1]")},
        {"another version", packed(R"([0, 3, "eu"])")},
        {"an older one than the service takes", packed(R"([0, 0, "eu"])")},
        {"a number that wraps", packed(R"([0, 4294967297, "eu"])")},
        {"too few fields", packed("[0, 1]")},
        {"too many fields", packed(R"([0, 1, "eu", 0])")},
        {"wrong type", packed("[0, 1, 5]")},
        {"long name", packed("[0, 1, \"" + std::string(kMaxNameBytes + 1, 'x') + "\"]")},
        {"line break", packed(R"([0, 1, "e\nu"])")},
        {"broken text", Pack({0, 1, "\xC0\x80"})},
        {"not finite", Pack({1, std::numeric_limits<double>::quiet_NaN()})},
        {"trailing bytes", packed(R"([0, 1, "eu"])") + "x"},
        {"a count that lies", packed("[13, 2000000000]")},
        {"a length that lies", "\xDD\xFF\xFF\xFF\xFF"},
        {"deep nesting", std::string(kMaxMessageBytes, '\x91')},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(DecodeRequest(bytes)) << what;
    // Limits bind the sender too: arguments one byte over the maximum are not encoded at all.
    EXPECT_FALSE(EncodeRequest(RemoteCall{1, "Big", std::string(kMaxArgumentBytes + 1, 'x')}));
    EXPECT_FALSE(Unpack(Pack({Json::Array({std::numeric_limits<double>::infinity()})})));
    EXPECT_FALSE(Unpack(Pack({"\xE2\x82"})));
}

TEST(RoomProtocol, WhateverMutatedBytesDecodeToCanBeSentOn) {
    // The fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(1);
    int accepted = 0;
    for (const Request& request : Samples()) {
        const std::string sound = *EncodeRequest(request);
        for (int round = 0; round < 5000; ++round) {
            std::string bytes = sound;
            for (int edits = 1 + random() % 3; edits > 0; --edits) bytes[random() % bytes.size()] = char(random());
            if (random() % 8 == 0) bytes.resize(random() % bytes.size());
            // Whatever decodes must encode again: value() throws on an empty result, which fails
            // the test.
            if (const auto decoded = DecodeRequest(bytes)) accepted += EncodeRequest(*decoded).value().size() > 0;
            // Checked in one direction: what ReadViews accepts, full decoding must accept with the
            // same views.
            if (const auto views = ReadViews(bytes)) {
                EXPECT_EQ(views, DecodedViews(bytes));
            }
            if (const auto decoded = DecodeNotice(bytes)) accepted += EncodeNotice(*decoded).value().size() > 0;
            Unpack(bytes);
        }
    }
    // Keeps the test from passing when nearly everything is refused and the checks above hardly
    // run.
    EXPECT_GT(accepted, 100);
}

}  // namespace
}  // namespace roam::wire
