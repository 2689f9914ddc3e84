#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Tells subscribers that something happened. A subscription ends with its component.
template <class... Arguments>
class Signal {
public:
    void Subscribe(Ref<Component> subscriber, std::function<void(Arguments...)> callback) {
        std::erase_if(subscriptions, [](const Subscription& old) { return !old.subscriber; });
        subscriptions.push_back({subscriber, std::move(callback)});
    }
    void Clear() { subscriptions.clear(); }

    /// Reaches those who were subscribed when it began, in their order.
    void Emit(Arguments... arguments) const {
        for (const Subscription& each : std::vector(subscriptions)) {
            if (each.subscriber) each.subscriber->RunGuarded("subscription", [&] { each.callback(arguments...); });
        }
    }

private:
    struct Subscription {
        Ref<Component> subscriber;
        std::function<void(Arguments...)> callback;
    };
    std::vector<Subscription> subscriptions;
};

}  // namespace roam
