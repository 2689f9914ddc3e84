/*
 * Draws clothing for a rack whose lists hold one name each, so the random pick has a single
 * possible result and can be compared exactly.
 */
#include "items/random_clothing.h"
#include "items/item/item_state.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class RandomClothingTest : public EngineTest {
public:
    RandomClothingTest() {
        Spawn("{use: core/catalogue}");
        Step(2);
    }
};

TEST_F(RandomClothingTest, LooseClothesAreDrawnFromTheListOfTheirKind) {
    const auto rack = Spawn(R"(
      name: rack
      RandomClothingController:
        {items: [shoe, glasses], specItems: garment, availableShoes: rain_boots, availableClothes: star_tee}
      children:
        - {name: shoe, SpriteRenderer: {}, DollhouseItem: {clothingType: shoe}, active: false}
        - {name: glasses, SpriteRenderer: {}, DollhouseItem: {clothingType: eyeglasses}, active: false}
        - {name: garment, SpriteRenderer: {}, DollhouseItem: {clothingType: clothing}, active: false})");
    const auto worn = [&](const char* name) { return item_state::ClothingItemName(*rack->FindChild(name)); };
    Step();
    EXPECT_EQ(worn("shoe"), "rain_boots");
    // The rack has no list for glasses, and the garment is a specItems entry, which the first step
    // leaves alone until the explicit call below. Joining the two names checks both for being
    // empty.
    EXPECT_EQ(worn("glasses") + worn("garment"), "");
    rack->Find<RandomClothingController>()->GenerateSpecRandomClothings();
    EXPECT_EQ(worn("garment"), "star_tee");
}

}  // namespace
}  // namespace roam
