#pragma once

#include "core/singleton.h"

namespace roam {

class DollhouseItem;

/// The parent of items that were taken out of streamed content or a decoration slot, and must outlive it.
class ItemPool : public Singleton<ItemPool> {
public:
    static void Describe(Type<ItemPool>& type);

    /// As of the last refresh that found another number of them. Whoever moves an item here appends it.
    std::vector<Ref<DollhouseItem>> stored_items;
    /// The active items below it in this frame.
    std::vector<Ref<DollhouseItem>> current_items;
    float interval = 0.5f;  ///< Seconds between refreshes of `stored_items`.

    void Update() override;

private:
    float time = 0;
};

}  // namespace roam
