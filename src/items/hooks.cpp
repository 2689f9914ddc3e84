/*
 * Carries events from items to the components around them, and calls methods by name. Listeners
 * are gathered afresh for each event, and a question is an event whose answers are joined, so both
 * reach the same components in the same order.
 */
#include "items/hooks.h"

#include "items/item/item_state.h"
#include "platform/lists.h"
#include "platform/scene/type_info.h"

namespace roam {
namespace {

// A listener on an object that is both above the item and `other` is found twice but told once.
std::vector<Ref<ItemListener>> ListenersOf(const DollhouseItem& item, const Object* other) {
    std::vector<Ref<ItemListener>> found;
    const auto add = [&](const Object& on) {
        for (const Ref<ItemListener>& listener : on.FindAll<ItemListener>()) {
            if (!Includes(found, listener)) found.push_back(listener);
        }
    };
    for (Ref<Object> at = item_state::ObjectOf(item); at; at = at->Parent()) add(*at);
    if (other) add(*other);
    return found;
}

}  // namespace

void TellItemListeners(const DollhouseItem& item, const Object* other, const char* what,
                       const std::function<void(ItemListener&)>& event) {
    for (const Ref<ItemListener>& listener : ListenersOf(item, other)) {
        // The list was made beforehand, so a listener may have gone through what an earlier one
        // did.
        if (listener) listener.As<Component>()->RunGuarded(what, [&] { event(*listener); });
    }
}

bool AskItemListeners(const DollhouseItem& item, const Object* other, const char* what,
                      const std::function<bool(ItemListener&)>& question) {
    bool answer = false;
    // `|=` does not short-circuit: later listeners are asked even after a true.
    TellItemListeners(item, other, what, [&](ItemListener& listener) { answer |= question(listener); });
    return answer;
}

bool CallDescribed(Object& target, std::string_view method, const std::vector<Json>& arguments) {
    for (const Ref<Component>& component : target.FindAll<Component>()) {
        const MethodInfo* described = component->GetType().FindMethod(method);
        if (!described || !described->Accepts(arguments)) continue;
        bool called = false;
        component->RunGuarded(described->name.c_str(), [&] { called = described->Invoke(*component, arguments); });
        // The first match ends the search, even if its call fails.
        return called;
    }
    return false;
}

}  // namespace roam
