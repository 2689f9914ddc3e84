// What every remote call of the game declares, and the calls that the game sends today: tests/support/calls/ holds
// calls that two-player runs sent, each with whether its sender was the master and the owner of the view.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/scene/type_info.h"
#include "platform/storage/json.h"

namespace roam {
namespace {

// Walks the registered types, so a newly added remote call is checked without a change here.
// Failures do not stop the loop, and one run lists each incomplete call.
TEST(RemoteCallsTest, EachNamesItsSendersAndARangeForEveryArgument) {
    int calls = 0;
    for (const TypeInfo* type : TypeInfo::All()) {
        for (const MethodInfo& call : type->remoteCalls) {
            ++calls;
            EXPECT_TRUE(call.rule.IsComplete(call.parameterCount))
                << type->name << " \"" << call.name << "\" declares " << call.rule.arguments.size() << " of "
                << call.parameterCount << " arguments" << (call.rule.sendersDeclared ? "" : " and no senders");
        }
    }
    // With no types registered the loop would pass without checking anything; the floor rules that
    // out.
    EXPECT_GT(calls, 50);
}

TEST(RemoteCallsTest, WhatTheGameSendsTodayIsWithinTheDeclarations) {
    std::ifstream file(std::filesystem::path(ROAM_TEST_CALLS) / "present_calls.jsonl");
    ASSERT_TRUE(file);
    int checked = 0;
    // Each line is one JSON object with the type, call and arguments, and whether the sender was
    // master and owner.
    for (std::string line; std::getline(file, line);) {
        const std::optional<Json> sent = Json::Parse(line);
        ASSERT_TRUE(sent) << line;
        const TypeInfo* type = TypeInfo::Named((*sent)["type"].AsText());
        ASSERT_TRUE(type) << line;
        const MethodInfo* call = type->FindRemoteCall((*sent)["call"].AsText());
        ASSERT_TRUE(call) << line;
        const std::vector<Json>& arguments = (*sent)["arguments"].Items();
        EXPECT_TRUE(call->Accepts(arguments)) << line;
        EXPECT_TRUE(call->rule.Holds(arguments)) << line;
        // Only these two kinds of sender can be compared with the recorded flags; a call declared
        // for others passes on its arguments alone.
        if (call->rule.senders == Senders::Master) {
            EXPECT_TRUE((*sent)["master"].AsBool()) << line;
        } else if (call->rule.senders == Senders::Owner) {
            EXPECT_TRUE((*sent)["owner"].AsBool()) << line;
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

TEST(RemoteCallsTest, RangesHoldAtEveryDepth) {
    // Numbers from -1 to 999, texts of at most 8 characters, lists of at most 2 items. The limits
    // reach inside: [[1], [2000]] fails on the inner 2000, and {"grandpapa": [1]} on its key of 9
    // letters, although 1 is in range.
    const ArgumentRange looks{.low = -1, .high = 999, .length = 8, .count = 2};
    const struct {
        const char* json;
        bool holds;
    } cases[] = {
        {"5", true},
        {"1000", false},
        {"-1.5", false},
        {"true", true},
        {"\"dad\"", true},
        {"\"grandpapa\"", false},
        {"[1, 2]", true},
        {"[1, 2, 3]", false},
        {"[[1], [2000]]", false},
        {"{\"dad\": [3, 96]}", true},
        {"{\"dad\": [3, 96, 18]}", false},
        {"{\"grandpapa\": [1]}", false},
    };
    for (const auto& each : cases) EXPECT_EQ(looks.Holds(*Json::Parse(each.json)), each.holds) << each.json;
}

}  // namespace
}  // namespace roam
