#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace roam {

struct ItemSlot;

/// Fills a shop's display places once with this week's goods of its store, the same selection that the wardrobe's
/// store rows show. Each place is an ordinary item that a child can take; a place with nothing for it stays empty.
class StoreDisplay : public Component {
public:
    static void Describe(Type<StoreDisplay>& type);

    void Update() override;
    /// Fills the places from the given slots, in slot order.
    void Fill(const std::vector<ItemSlot>& slots);

    std::string storeID;
    std::vector<Ref<Object>> hatSlots, glassesSlots, shoeSlots, clothingSlots, accessorySlots;
    std::vector<Ref<Object>> treehouseStoreSlots;
    std::vector<ItemSlot> item_slots;
    bool storeLoaded = false;
};

/// A shop's way out, back to where the shop was entered from.
class StoreExit : public Component {
public:
    static void Describe(Type<StoreExit>& type);

    void StoreClose();
};

}  // namespace roam
