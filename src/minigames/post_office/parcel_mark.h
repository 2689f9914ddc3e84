#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Shows its mark while a parcel from a friend waits to be opened.
class ParcelMark : public Component {
public:
    static void Describe(Type<ParcelMark>& type);

    Ref<Object> mark;

    void Update() override;
    static bool ParcelWaits();
};

}  // namespace roam
