/*
 * Gives each listed item a random look from the pool of ids that fits its clothing type. Both
 * public methods end in Dress and differ only in the lists they pass, taking the shared-room list
 * whenever the scene is not in single play. The ordinary items are dressed on Start, the special
 * ones when something calls for it.
 */
#include "items/random_clothing.h"

#include "core/scene_state.h"
#include "items/item/dollhouse_item.h"
#include "platform/scene/type.h"

namespace roam {

ROAM_COMPONENT(RandomClothingController);

void RandomClothingController::Describe(Type<RandomClothingController>& type) {
    type.Field("items", &RandomClothingController::items);
    type.Field("specItems", &RandomClothingController::specItems);
    type.Field("availableShoes", &RandomClothingController::availableShoes);
    type.Field("availableClothes", &RandomClothingController::availableClothes);
    type.Field("availableHats", &RandomClothingController::availableHats);
    type.Method("GenerateRandomClothings", &RandomClothingController::GenerateRandomClothings);
    type.Method("GenerateSpecRandomClothings", &RandomClothingController::GenerateSpecRandomClothings);
}

void RandomClothingController::GenerateRandomClothings() { Dress(SceneState::IsSinglePlay() ? items : itemsMulti); }

void RandomClothingController::GenerateSpecRandomClothings() {
    Dress(SceneState::IsSinglePlay() ? specItems : specItemsMulti);
}

// Empty entries and items of other clothing types are passed over.
void RandomClothingController::Dress(const std::vector<Ref<DollhouseItem>>& list) const {
    for (const Ref<DollhouseItem>& item : list) {
        if (!item) continue;
        // Read once, before the item changes, so at most one of the three tests holds.
        const ClothingType kind = item->clothingType;
        if (kind == ClothingType::HAT) item->GenerateRandomClothing(kind, availableHats);
        if (kind == ClothingType::SHOE) item->GenerateRandomClothing(kind, availableShoes);
        if (kind == ClothingType::CLOTHING) item->GenerateRandomClothing(kind, availableClothes);
    }
}

}  // namespace roam
