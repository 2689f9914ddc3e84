/*
 * Fills a small shop with item slots and checks which place shows what. Hats go to the hat places
 * by order of arrival, while treehouse pieces go to the place whose list holds their slot number.
 * The fixture supplies the templates and the shop, and the tests read the outcome from the places'
 * own components. A separate table checks the catalogue's estimate of days.
 */
#include "progression/economy/store_display.h"
#include "core/catalogue/catalogue.h"
#include "items/item/item_state.h"
#include "items/treehouse_store_slot.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "progression/economy/catalog_overview.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// A shop's display with three hat places and two treehouse places.
class StoreDisplayTest : public EngineTest {
protected:
    void SetUp() override {
        LoadScene("main");
        LoadScene("empty");
        // The paths match the slotResource that Fill works out from theme and itemID. The object's
        // name differs from the file's, so finding bunk_piece(Clone) later proves that this
        // template was spawned.
        AddContent("templates/treehouse_store/generic/bunk.yaml", "{name: bunk_piece}");
        AddContent("templates/treehouse_store/pirate/pirate_lamp.yaml", "{name: lamp_piece}");
        display =
            Spawn(
                "{name: shop, StoreDisplay: {storeID: StoreClothing, hatSlots: [shop/hat_1, shop/hat_2, shop/hat_3], "
                "treehouseStoreSlots: [shop/bed_place, shop/lamp_place]}, children: ["
                "{use: clothes/beanie, name: hat_1}, {use: clothes/beret, name: hat_2}, {use: clothes/sun_hat, name: "
                "hat_3},"
                "{name: bed_place, TreehouseStoreSlot: {slots: [1]}}, {name: lamp_place, TreehouseStoreSlot: {slots: "
                "[2, 3]}}]}")
                ->Find<StoreDisplay>();
    }

    static ItemSlot Slot(const ItemDescriptor* item) { return ItemSlot{.itemDesc = item}; }
    static ItemDescriptor Piece(std::string id, int slot, std::string theme) {
        ItemDescriptor piece;
        piece.itemID = std::move(id);
        piece.type = "treehouse";
        piece.slot = slot;
        piece.theme = std::move(theme);
        return piece;
    }
    Ref<Object> Place(const char* name) const { return display->object->FindChild(name); }

    Ref<StoreDisplay> display;
};

TEST_F(StoreDisplayTest, HatsFillThePlacesInSlotOrderAndTheRestStayEmptyAndUntouchable) {
    const ItemDescriptor* cap = LocalItemData::Instance()->GetItemDescriptor("cowboy_hat");
    ASSERT_TRUE(cap && cap->type == "hat");
    // Two slots with the same hat, and a piece of treehouse furniture that fits no place.
    const ItemDescriptor themed = Piece("pirate_lamp", 3, "pirate"), plain = Piece("bunk", 1, ""),
                         stray = Piece("rug", 9, "");
    // The first cap takes hat_1, the empty slot is passed over without using up a place, and the
    // second cap takes hat_2, as duplicates are not merged. The bunk's slot 1 leads to bed_place,
    // the lamp's 3 to lamp_place, which takes 2 or 3, and the rug's 9 to none.
    display->Fill({Slot(cap), Slot(nullptr), Slot(&plain), Slot(cap), Slot(&themed), Slot(&stray)});
    EXPECT_TRUE(display->storeLoaded);
    for (const char* name : {"hat_1", "hat_2"}) {
        EXPECT_EQ(item_state::ClothingItemName(*Place(name)), "cowboy_hat") << name;
        EXPECT_EQ(Place(name)->Find<SpriteRenderer>()->GetSprite().Path(), "packages/images/cowboy_hat") << name;
    }
    EXPECT_FALSE(Place("hat_3")->Find<SpriteRenderer>()->GetSprite());
    for (const Ref<Collider>& collider : Place("hat_3")->FindAll<Collider>()) EXPECT_FALSE(collider->IsEnabled());

    // A piece without a theme comes from the generic folder; a place that no piece fits shows nothing.
    EXPECT_EQ(Place("bed_place")->Find<TreehouseStoreSlot>()->slotResource, "treehouse_store/generic/bunk");
    EXPECT_EQ(Place("lamp_place")->Find<TreehouseStoreSlot>()->slotResource, "treehouse_store/pirate/pirate_lamp");
    EXPECT_TRUE(Place("bed_place")->FindChild("bunk_piece(Clone)"));
    display->Fill({});
    EXPECT_EQ(Place("lamp_place")->Find<TreehouseStoreSlot>()->slotResource, "");
    // The resource is cleared by the time Fill returns, but the spawned piece is looked for after
    // a step, which allows its removal to be deferred.
    Step();
    EXPECT_FALSE(Place("lamp_place")->FindChild("lamp_piece(Clone)"));
}

TEST(CatalogOverviewTest, DaysToGetEverythingFollowsThePriceOfAnItemAndIsNoneWithoutPrices) {
    const struct {
        // Days do not grow in step with hearts alone: 500 hearts give 12 days with 100 items, but
        // 250 give 2 with 10. The rows without hearts, one of them without items too, expect 0, so
        // no division by zero may get through.
        int items, hearts, days;
    } cases[] = {{100, 500, 12}, {10, 250, 2}, {50, 0, 0}, {0, 0, 0}, {7, 70, 1}};
    for (const auto& c : cases) EXPECT_EQ(catalog::DaysToGetEverything(c.items, c.hearts), c.days) << c.items;
}

}  // namespace
}  // namespace roam
