#pragma once

#include "platform/scene/component.h"
#include "platform/storage/json.h"

namespace roam {

class CloneMap;
class Node;
struct LoadContext;
struct MethodInfo;

/// A described method that content has bound to something, such as a button:
///
///   main_ui.onHomeClick               the nearest component of that type, or else any in the scene when it is called
///   door/Animator.SetTrigger(open)    the one on the object "door"; arguments are YAML scalars
///   panel/Object.SetActive(false)
class Call {
public:
    explicit operator bool() const { return method != nullptr; }

    /// `offered` is passed to a method that takes one argument and was bound without it, such as a toggle's new state.
    void Invoke(const Json& offered = {}) const;

    /// What makes it a field type.
    void Load(const Node& node, const LoadContext& context);
    void Remap(const CloneMap& copies);
    Json ToJson() const { return text; }

private:
    Ref<Referable> target;
    bool anyInScene = false;
    const TypeInfo* type = nullptr;
    const MethodInfo* method = nullptr;
    std::vector<Json> arguments;
    std::string text;
};

}  // namespace roam
