#pragma once

#include "platform/animation/parameter.h"
#include "platform/animation/state_machine.h"
#include "platform/scene/type_info.h"

namespace roam {

/// What an Animator plays: a file of content/animators, or the same keys written in place. Shared and never changed.
class AnimatorController {
public:
    static constexpr const char* kKind = "animator";
    static std::shared_ptr<AnimatorController> Load(const std::string& path);
    static std::shared_ptr<AnimatorController> FromNode(const Node& node);

    /// One float of a field, or a whole field whose values jump.
    struct Channel {
        std::string path;                ///< "" for the animator's own object.
        bool deep = false;               ///< Also everything below.
        const TypeInfo* type = nullptr;  ///< Null for whichever component has the field.
        std::string field;
        const ValueType* valueType = nullptr;
        int part = 0;
        std::vector<std::shared_ptr<void>> values;  ///< For a field that jumps; its curves give indices into these.
        Node source;

        bool Jumps() const { return valueType->floatCount == 0; }
    };
    /// What an event calls.
    struct Call {
        std::string path;
        const TypeInfo* type = nullptr;  ///< Null for every component that has the method.
        std::string method;
        std::string argument;
        Node source;
    };

    /// -1 when there is none.
    int ParameterIndex(std::string_view name) const;

    std::vector<AnimatorParameter> parameters;
    std::vector<StateMachine> layers;
    std::vector<Channel> channels;
    std::vector<Call> calls;
};

}  // namespace roam
