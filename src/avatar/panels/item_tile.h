#pragma once

#include "core/catalogue/records.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace roam {

class Image;

/// Shows one item of the catalogue in a panel, and passes a tap on to that panel.
class itempanelext : public Component {
public:
    static void Describe(Type<itempanelext>& type);

    const ItemDescriptor* itemDescriptor = nullptr;
    bool bLocked = false;

    /// The slot is a store's, and may be null.
    void SetItem(const ItemDescriptor* desc, const ItemSlot* slot);
    void SetState(bool selected);
    void onClick();

private:
    Ref<Image> iconObject;
    Ref<Object> newIndicatorObject;
    Color colorUnselected;
    Color colorSelected;
};

}  // namespace roam
