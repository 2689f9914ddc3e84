#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

/// A mailbox that a letter comes to every few minutes, while it is shut and empty.
class dollhouse_mailbox : public Component {
public:
    static constexpr float kFirstLetter = 30;
    /// Seconds between letters, drawn between these.
    static constexpr float kNextMin = 180, kNextMax = 360;

    static void Describe(Type<dollhouse_mailbox>& type);

    std::string refDollhouseItem;  ///< The letter's template.
    Ref<Object> letter;            ///< The last one.
    Ref<Object> spawnPosition;
    float timer = kFirstLetter;
    bool letterIn = false;

    void Update() override;
};

}  // namespace roam
