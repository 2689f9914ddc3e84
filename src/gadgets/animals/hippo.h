#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

/// A hippo that pops up at one of its places, then at another a few seconds later.
class Hippo : public Component {
public:
    static void Describe(Type<Hippo>& type);

    std::vector<Ref<Object>> positions;
    Ref<Object> hippo;  ///< Its animator plays "go" at each new place.
    float timer = 0;

    void Update() override;
};

/// A hole that a bunny peeks out of now and then; a ghost bunny only at night.
class dollhouse_bunny_hole : public Component {
public:
    static void Describe(Type<dollhouse_bunny_hole>& type);

    float timer = 0;
    Ref<Object> bunnyHole;  ///< Its animator plays "click".
    bool isGhost = false;

    void Wake() override;
    void Update() override;
};

}  // namespace roam
