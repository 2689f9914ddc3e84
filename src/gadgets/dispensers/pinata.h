#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class Animator;

/// A pinata that, once hit open, drops a candy each time the last one has been taken, four in all. It mends itself a
/// minute or two after the last.
class dollhouse_pinata : public Component {
public:
    static constexpr int kCandies = 4;
    /// Seconds from the last candy to the mending, drawn between these.
    static constexpr float kMendMin = 60, kMendMax = 120;

    static void Describe(Type<dollhouse_pinata>& type);

    Ref<Object> parent;  ///< Where candies go; the scene's top when unset.
    Ref<Object> candy;   ///< The last one.
    Ref<Object> spawnPosition;
    Ref<Animator> pinata;  ///< Its bool "object0" is true while it is open; it takes the trigger "reset".
    std::string refDollhouseItem;
    float timer = 0;
    bool candySpawned = false;  ///< One waits to be taken.
    int candiesSpawned = 0;

    void Reset();

    void Update() override;
};

}  // namespace roam
