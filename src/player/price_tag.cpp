/*
 * Looks up a building's price by the scene its door leads to, and writes it on the tag above that
 * door.
 */
#include "player/price_tag.h"

#include "core/catalogue/catalogue.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "player/hotspot.h"

namespace roam {

const ItemDescriptor* BuildingForSale(const std::string& scene) {
    const ItemDescriptor* item =
        LocalItemData::Instance() ? LocalItemData::Instance()->GetItemDescriptor(scene) : nullptr;
    // Null covers a missing catalogue, an unknown scene and anything not sold for coins, so
    // callers need a single test.
    return item && item->type == "building" && item->availability == "Coins" ? item : nullptr;
}

ROAM_COMPONENT(PriceTagManager);

void PriceTagManager::Describe(Type<PriceTagManager>& type) {
    type.Field("priceText", &PriceTagManager::priceText).Required();
    type.Field("icon", &PriceTagManager::icon);
    type.Field("bShowable", &PriceTagManager::bShowable);
}

void PriceTagManager::Start() {
    if (icon) icon->priceTag = object;  // Its door keeps it clear of the buttons, with its own marks.
    // Without a door or a building for sale, the text stays as the scene set it.
    if (const ItemDescriptor* building = icon ? BuildingForSale(icon->sceneToLoad) : nullptr)
        priceText->SetText(Concat(building->price));
}

}  // namespace roam
