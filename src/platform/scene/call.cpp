/*
 * Binds a line of content to a described method and calls it later. Load takes the text apart,
 * checks type, method and arguments, and picks the receiver; Invoke then runs the method on it, or
 * on a component looked up in the scene at that moment. Faults in the text fail the load, while
 * exceptions from the method are logged.
 */
#include "platform/scene/call.h"

#include <optional>

#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/scene/world.h"

namespace roam {
namespace {

Ref<Component> FindBelow(const Object& object, const TypeInfo& type) {
    if (const Ref<Component> own = object.FindComponent(type.name)) return own;
    for (const auto& child : object.OwnedChildren()) {
        if (const Ref<Component> found = FindBelow(*child, type)) return found;
    }
    return nullptr;
}

/// Upward first, since a button mostly belongs to the panel that it sits in.
Ref<Component> FindAround(Ref<Object> start, const TypeInfo& type) {
    // This pass looks only at the object and its ancestors; the next one searches whole subtrees,
    // starting with the nearest.
    for (Ref<Object> scope = start; scope; scope = scope->Parent()) {
        if (const Ref<Component> found = scope->FindComponent(type.name)) return found;
    }
    for (Ref<Object> scope = start; scope; scope = scope->Parent()) {
        if (const Ref<Component> found = FindBelow(*scope, type)) return found;
    }
    return nullptr;
}

std::vector<Json> ParseArguments(const Node& call, const std::string& inBrackets) {
    try {
        // The brackets make it a YAML list, so empty parentheses give no arguments.
        return Node::Parse("[" + inBrackets + "]", "").AsJson().Items();
    } catch (const ContentError&) {
        call.Fail("malformed arguments in \"" + call.AsText() + "\"");
    }
}

}  // namespace

void Call::Load(const Node& node, const LoadContext& context) {
    *this = {};
    if (!node) return;
    text = node.AsText();
    const size_t bracket = text.find('(');
    const std::string head = text.substr(0, bracket);
    // Without a slash, npos + 1 wraps to 0, so 0 means no path. In
    // "door/Animator.SetTrigger(open)" it is 5. The bracket was cut off first, so slashes and dots
    // in arguments do no harm.
    const size_t typeBegin = head.rfind('/') + 1;
    const size_t dot = head.find('.', typeBegin);
    if (dot == head.npos || (bracket != text.npos && !text.ends_with(')'))) node.Fail("expected [path/]Type.Method");

    const std::string typeName = head.substr(typeBegin, dot - typeBegin);
    type = TypeInfo::Named(typeName);
    if (!type) node.Fail("unknown component \"" + typeName + "\"");
    const MethodInfo* found = type->FindMethod(head.substr(dot + 1));
    if (!found) node.Fail("unknown method \"" + head.substr(typeBegin) + "\"");
    // The length leaves out both parentheses: 30 - 24 - 2 = 4 for "open".
    if (bracket != text.npos) arguments = ParseArguments(node, text.substr(bracket + 1, text.size() - bracket - 2));
    // Such a method gets its argument at the call, so the check has to wait until then.
    const bool takesOffered = arguments.empty() && found->parameterCount == 1;
    if (!takesOffered && !found->Accepts(arguments)) node.Fail("wrong arguments in \"" + text + "\"");

    const Ref<Object> named = typeBegin ? &context.Resolve(node.MakeScalar(head.substr(0, typeBegin - 1))) : nullptr;
    if (typeName == "Object") {
        target = named ? named : context.object;
    } else if (named) {
        target = named->FindComponent(typeName);
        if (!target) node.Fail("\"" + named->name + "\" has no " + typeName);
    } else {
        target = FindAround(context.object, *type);
        // Nothing nearby has the type, so each call searches the scene again.
        anyInScene = !target;
    }
    // Set last: if anything above fails, the Call stays false and Invoke does nothing.
    method = found;
}

void Call::Remap(const CloneMap& copies) { copies.Redirect(target); }

void Call::Invoke(const Json& offered) const {
    if (!method) return;
    const Ref<Referable> receiver = anyInScene ? Ref<Referable>(FindBelow(Scenes::Top(), *type)) : target;
    std::optional<Random::Drawer> drawing;
    // Lives until the function returns, so that random draws in the method use the receiving
    // component's stream.
    if (const Ref<Component> part = receiver.As<Component>()) drawing.emplace(part.Get(), &World::ChanceOf);
    try {
        const bool takesOffered = arguments.empty() && method->parameterCount == 1;
        if (!method->Invoke(*receiver, takesOffered ? std::vector{offered} : arguments)) {
            Log::Error(text, ": an argument is missing");
        }
    } catch (const std::exception& error) {
        Log::Error(text, ": ", error.what());
    }
}

}  // namespace roam
