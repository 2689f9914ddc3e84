// Giving a garment in the scene a random look from a pack of catalogue ids.

#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr std::string_view kKeptBack[] = {"NA", "ChristmasGift", "HalloweenGift", "HeartGift", "StoreCostume"};

/// What the player owns counts twice, unless it is kept back from everyone else.
std::vector<std::string> Candidates(const std::string& type, const std::vector<std::string>& pack) {
    std::vector<std::string> candidates;
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    for (const std::string& id : pack) {
        // A missing catalogue and an unknown id are treated alike, so without a catalogue the list
        // stays empty.
        const ItemDescriptor* item = catalogue ? catalogue->GetItemDescriptor(id) : nullptr;
        if (!item) continue;
        if (item->type == type && inventory && inventory->HaveItem(id)) candidates.push_back(id);
        const bool isOnOffer = !Includes(kKeptBack, item->availability) && !Contains(item->availability, "Day");
        // For type "hat", both "hat" and "doll_hat" qualify here, while the owned entry above
        // needs exactly "hat". An owned "hat" on offer is thus listed twice, and a "doll_hat"
        // once.
        if (isOnOffer && (item->type == type || item->type == "doll_" + type)) candidates.push_back(id);
    }
    return candidates;
}

}  // namespace

void DollhouseItem::GenerateRandomClothing(ClothingType type, const std::vector<std::string>& itemPack) {
    if (type != clothingType) return;
    // Int excludes its upper bound, so the draw is 0 or 1 and about half of the hats stay bare.
    const bool staysBare = type == ClothingType::HAT && Random::Int(0, 2) == 1;
    const auto candidates = staysBare ? std::vector<std::string>() : Candidates(ToLower(EnumName(type)), itemPack);
    // An empty list, by chance or for lack of matches, clears the name and, below, the pictures
    // too.
    clothingItemName = candidates.empty() ? "" : Random::Pick(candidates);

    const Asset<Sprite> picture = candidates.empty() ? nullptr : Load<Sprite>(kUnfoldedGarments + clothingItemName);
    // All these states share one picture, so a later change of state cannot bring back the old
    // look.
    originalSprite = draggedSprite = floorSprite = shelfSprite = tableSprite = picture;
    Show(picture);
    // The second shoe is the first child and has its own renderer, which Show on this item is not
    // relied on to update.
    if (const Ref<Object> otherShoe = type == ClothingType::SHOE ? object->Child(0) : nullptr) {
        if (const auto renderer = otherShoe->Find<SpriteRenderer>()) renderer->SetSprite(picture);
    }
}

}  // namespace roam
