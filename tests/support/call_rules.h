#pragma once

#include <initializer_list>

#include <gtest/gtest.h>

#include "platform/scene/type_info.h"
#include "platform/storage/json.h"

namespace roam {

/// One remote call of a component with arguments written as a JSON list, and whether its declared ranges let it in.
struct CallCase {
    const char* call;
    const char* arguments;
    bool holds;
};

/// Checks each case against the declared ranges of the component type's remote calls.
inline void ExpectCallRules(const char* typeName, std::initializer_list<CallCase> cases) {
    const TypeInfo* type = TypeInfo::Named(typeName);
    ASSERT_TRUE(type) << typeName;
    for (const CallCase& c : cases) {
        const MethodInfo* call = type->FindRemoteCall(c.call);
        ASSERT_TRUE(call) << c.call;
        EXPECT_EQ(call->rule.Holds(Json::Parse(c.arguments)->Items()), c.holds) << c.call << " " << c.arguments;
    }
}

/// Checks who may send each of the calls.
inline void ExpectCallSenders(const char* typeName, Senders senders, std::initializer_list<const char*> calls) {
    const TypeInfo* type = TypeInfo::Named(typeName);
    ASSERT_TRUE(type) << typeName;
    for (const char* call : calls) {
        const MethodInfo* found = type->FindRemoteCall(call);
        ASSERT_TRUE(found) << call;
        EXPECT_EQ(found->rule.senders, senders) << call;
    }
}

}  // namespace roam
