#pragma once

#include "platform/scene/component.h"

namespace roam {

/// Fades an element with all its children, or lets touches through them.
class WidgetGroup : public Component {
public:
    static void Describe(Type<WidgetGroup>& type);

    float alpha = 1;
    bool catchesTouches = true;
};

/// Children show, and are touched, only inside this element's rectangle.
class WidgetMask : public Component {
public:
    static void Describe(Type<WidgetMask>& type);

    bool shaped = false;  ///< Cuts them to the outline of this element's Image as well.
};

}  // namespace roam
