#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

/// A balloon on a string.
class Dollhouse_balloon : public Component, public ItemListener {
public:
    static void Describe(Type<Dollhouse_balloon>& type);

    Ref<Object> balloon;
    Vec3 balloonDefaultTransform;  ///< Where `balloon` floats at the start, in the world.

    void PutBack();
    void Start() override;

    void OnItemReturned(DollhouseItem& item) override;
};

}  // namespace roam
