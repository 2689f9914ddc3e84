#pragma once

#include "platform/scene/component.h"

namespace roam {

/// A pulsing mark on something new.
class ExclamationMark : public Component {
public:
    static void Describe(Type<ExclamationMark>& type);

    bool set = false;

    void Update() override;

private:
    Ref<Object> Mark;
    Ref<Object> Indicator;  ///< Pulses half as deep.
};

}  // namespace roam
