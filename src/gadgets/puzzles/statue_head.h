#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class Animator;

/// A statue whose head opens while the second, fourth and sixth of its books are pulled, and only those.
class DollhouseStatueHead : public Component {
public:
    static void Describe(Type<DollhouseStatueHead>& type);

    std::vector<Ref<Animator>> bookObjects;  ///< Each book's bool "click" is on while it is pulled.

    /// Whether these books, pulled or not in order, open the head.
    static bool Opens(const std::vector<bool>& pulled);

    void Update() override;
};

/// A notebook that opens while it lies on a table.
class Dollhouse_notebook : public Component {
public:
    static void Describe(Type<Dollhouse_notebook>& type);

    Ref<Object> placedSurface;

    void FixedUpdate() override;
};

}  // namespace roam
