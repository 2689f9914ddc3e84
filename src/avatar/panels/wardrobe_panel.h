#pragma once

#include "core/catalogue/records.h"
#include "platform/scene/component.h"

namespace roam {

/// The wardrobe, which dresses the HUD's target doll.
class inventory_uiext : public Component {
public:
    bool isOpen = false;
    void onOpen(const ItemList* items = nullptr, bool bDontSave = false);
    void onClose();
    void RecallDollState();
    void RefreshItems();
};

}  // namespace roam
