/*
 * Stocks a shop scene from the catalogue and leads back out of it. Update waits until the
 * catalogue exists, then passes the store's slots to Fill, which deals them out by item type over
 * the display places and sets storeLoaded so that this happens once. Wearable goods go to the
 * places in plain order, while treehouse goods must also match the slots that a place accepts.
 * StoreExit is independent of the stocking and just loads the scene to return to.
 */
#include "progression/economy/store_display.h"

#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/scene_loader.h"
#include "core/scene_names.h"
#include "items/item/item_state.h"
#include "items/treehouse_store_slot.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr const char* kPictures = "packages/images/";

// Besides losing its picture, the place has its colliders switched off, so that an empty spot
// can't be touched as if an item were there.
void Empty(Object& place) {
    if (const Ref<SpriteRenderer> renderer = place.Find<SpriteRenderer>()) renderer->SetSprite({});
    for (const Ref<Collider>& collider : place.FindAll<Collider>()) collider->SetEnabled(false);
}

void Show(Object& place, const ItemDescriptor& goods, bool clothing) {
    const Asset<Sprite> picture = Load<Sprite>(kPictures + goods.itemID);
    item_state::Dress(place, goods.itemID);
    // Clothing skips this step and gets the picture on its renderer alone.
    if (!clothing) item_state::SetOriginalSprite(place, picture);
    if (const Ref<SpriteRenderer> renderer = place.Find<SpriteRenderer>()) renderer->SetSprite(picture);
}

}  // namespace

ROAM_COMPONENT(StoreDisplay);
ROAM_COMPONENT(StoreExit);

void StoreDisplay::Describe(Type<StoreDisplay>& type) {
    type.Field("storeID", &StoreDisplay::storeID).Required();
    type.Field("hatSlots", &StoreDisplay::hatSlots);
    type.Field("glassesSlots", &StoreDisplay::glassesSlots);
    type.Field("shoeSlots", &StoreDisplay::shoeSlots);
    type.Field("clothingSlots", &StoreDisplay::clothingSlots);
    type.Field("accessorySlots", &StoreDisplay::accessorySlots);
    type.Field("treehouseStoreSlots", &StoreDisplay::treehouseStoreSlots);
    type.Field("storeLoaded", &StoreDisplay::storeLoaded).InspectOnly();
}

void StoreDisplay::Update() {
    if (storeLoaded) return;
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return;
    Fill(catalogue->GetStoreSlots(storeID));
}

void StoreDisplay::Fill(const std::vector<ItemSlot>& slots) {
    item_slots = slots;
    // Collects the goods of one type in slot order, passing over slots without a descriptor. The
    // list holds pointers to the descriptors, so erasing from it later takes nothing out of
    // item_slots.
    const auto candidates = [&](std::string_view type) {
        std::vector<const ItemDescriptor*> list;
        for (const ItemSlot& slot : item_slots) {
            if (slot.itemDesc && slot.itemDesc->type == type) list.push_back(slot.itemDesc);
        }
        return list;
    };
    const std::pair<std::string_view, std::vector<Ref<Object>>*> shelves[] = {{"hat", &hatSlots},
                                                                              {"eyeglasses", &glassesSlots},
                                                                              {"shoe", &shoeSlots},
                                                                              {"clothing", &clothingSlots},
                                                                              {"accessory", &accessorySlots}};
    for (const auto& [category, places] : shelves) {
        std::vector<const ItemDescriptor*> goods = candidates(category);
        for (const Ref<Object>& place : *places) {
            // An unassigned place uses up no goods; the next real place gets them.
            if (!place) continue;
            if (goods.empty()) {
                Empty(*place);
                continue;
            }
            Show(*place, *goods.front(), category == "clothing");
            // Each item is shown once. With two hats and three hat places, the third place is
            // emptied; with three hats and two places, the last hat is not on display.
            goods.erase(goods.begin());
        }
    }
    std::vector<const ItemDescriptor*> furniture = candidates("treehouse");
    for (const Ref<Object>& place : treehouseStoreSlots) {
        const Ref<TreehouseStoreSlot> slot = place ? place->Find<TreehouseStoreSlot>() : nullptr;
        if (!slot) continue;
        // Takes the first remaining piece whose slot this place accepts, so the order of places
        // and goods decides who gets a piece that would fit several.
        const auto fits = std::ranges::find_if(furniture, [&](const ItemDescriptor* piece) {
            return std::ranges::find(slot->slots, piece->slot) != slot->slots.end();
        });
        if (fits == furniture.end()) {
            slot->slotResource.clear();
        } else {
            const ItemDescriptor& piece = **fits;
            // A piece without a theme comes from the generic folder: itemID "lamp" gives
            // "treehouse_store/generic/lamp".
            slot->slotResource =
                "treehouse_store/" + (piece.theme.empty() ? "generic" : piece.theme) + "/" + piece.itemID;
            furniture.erase(fits);
        }
        // Runs for a cleared resource too, so that a place without a fitting piece is also brought
        // up to date.
        slot->Refresh();
    }
    // Set even if there were no goods at all, so an empty store is not tried again on the next
    // update.
    storeLoaded = true;
}

void StoreExit::Describe(Type<StoreExit>& type) { type.Method("StoreClose", &StoreExit::StoreClose); }

void StoreExit::StoreClose() {
    // Without a remembered main scene, the way out leads to the town.
    const std::string target = gin::mainSceneName.empty() ? std::string(kTownScene) : gin::mainSceneName;
    if (SceneLoader* const loading = SceneLoader::Current()) loading->Load(target);
}

}  // namespace roam
