/*
 * Drives the wardrobe, store and creation panels through the handlers a tap would call, then reads
 * the result back from the doll, the inventory, the backend user and the saved look. Scenes are
 * spawned from short YAML strings, and frames advance when a test calls Step, so anything that
 * loads or starts over several frames needs a Step before it is checked. The panels work on shared
 * singletons, which the fixture fills and resets before a test body runs.
 */
#include "app/hud.h"
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/panels/creation_screen.h"
#include "avatar/panels/item_tile.h"
#include "avatar/panels/store_panel.h"
#include "avatar/panels/wardrobe_panel.h"
#include "avatar/saved_look.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "platform/lists.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using testing::ElementsAre;

class PanelsTest : public EngineTest {
public:
    // The hub, catalogue and managers are spawned and given two frames before their singletons are
    // used. The inventory is then reset, so that ownership checks start from the default set plus
    // whatever a test adds through Own.
    PanelsTest() {
        Spawn("{name: camera, Camera: {}}");
        Spawn("{use: backend/hub}");
        Spawn("{use: core/catalogue}");
        Spawn("{use: avatar/managers}");
        Step(2);
        BackendHub::Instance()->LoadProgression();
        gin::SetTutorialState(TutorialState::FINISHED);
        InventoryStore::Instance()->inventory.ResetToDefault();
        // The main_ui component is spawned disabled, but it can still be found and can hold the
        // targetDoll that TargetDoll assigns.
        hud = Spawn("{name: hud, main_ui: {enabled: false}}")->Find<main_ui>();
        Step(2);
    }

    static const ItemDescriptor* Item(const char* id) { return LocalItemData::Instance()->GetItemDescriptor(id); }
    static bool Owns(const std::string& id) { return InventoryStore::Instance()->HaveItem(id); }

    // Adds one of each item and clears its new mark, so that in the ordering test only an item
    // marked afterwards counts as new.
    static void Own(std::initializer_list<const char*> ids) {
        for (const char* id : ids) {
            InventoryStore::Instance()->AddItemToInventory(id, 1, "", false);
            LocalItemData::Instance()->SetNewState(id, false);
        }
    }

    static std::vector<std::string> Ids(const ItemList& items) {
        std::vector<std::string> ids;
        for (const ItemDescriptor* item : items) ids.push_back(item->itemID);
        return ids;
    }

    Ref<inventory_uiext> Wardrobe() {
        return Spawn("{use: ui/canvas, children: [{use: wardrobe/panel}]}")->FindInChildren<inventory_uiext>();
    }

    // Makes a doll the hud's target and returns its renderer, through which a test sees what the
    // wardrobe put on. Call it before tapping tiles.
    Ref<CharacterRenderer> TargetDoll() {
        hud->targetDoll = Spawn("{use: avatar/character, CharacterRenderer: {isDoll: true, currentDollID: mom}}");
        Step(2);
        return hud->targetDoll->Find<CharacterRenderer>();
    }

    // The argument is spliced into a YAML map, so it may carry further keys after the use entry,
    // as the beauty store test does. The characterRenderer entry refers by name to the preview
    // child called model. onOpen is called by hand, and two frames follow before the panel is
    // used.
    Ref<character_uiext> Open(const std::string& use) {
        const auto panel =
            Spawn(
                "{active: true, character_uiext: {characterRenderer: model}, children: [{name: model, use: "
                "avatar/preview}], " +
                use + "}")
                ->Find<character_uiext>();
        panel->onOpen();
        Step(2);
        return panel;
    }

    Ref<main_ui> hud;
};

TEST_F(PanelsTest, TheWardrobeListsWhatWasJustWonThenNewThenPreciousThings) {
    Own({"star_tee", "cap", "pink_dress", "golden_gown", "raincoat", "pyjamas"});
    LocalItemData::Instance()->SetNewState("raincoat", true);
    // The pyjamas are passed as the item just won and lead; the raincoat, marked new, follows,
    // then the golden gown and the two ordinary pieces. The cap is owned too but is not expected
    // in this list.
    EXPECT_THAT(Ids(Wardrobe()->ListItems(Item("pyjamas"))),
                ElementsAre("pyjamas", "raincoat", "golden_gown", "star_tee", "pink_dress"));
}

TEST_F(PanelsTest, ATapPutsAHatOnAndASecondTakesItOff) {
    Own({"cap"});
    const auto doll = TargetDoll();
    const auto wardrobe = Wardrobe();
    const ItemList won{Item("cap")};
    wardrobe->onOpen(&won);
    // The cap was passed as won, so its tile is expected to be the first one found.
    const auto tile = wardrobe->object->FindInChildren<itempanelext>();
    // The same click is sent twice: the doll and the tile's equip icon must agree after each,
    // first on, then off.
    for (const bool worn : {true, false}) {
        tile->onClick();
        EXPECT_EQ(doll->IsEquipped("Cap"), worn);
        EXPECT_EQ(tile->equipIcon->IsActive(), worn);
    }
}

TEST_F(PanelsTest, AGiftThatIsNotOwnedIsOnlyTriedOn) {
    const auto doll = TargetDoll();
    const auto wardrobe = Wardrobe();
    // Noted before the gift goes on, as this is the outfit that RecallDollState has to bring back.
    const std::string own = doll->GetPart(CharacterPart::CLOTHING);
    wardrobe->onOpen();
    // The doll is dressed by skin name, while the click takes the item id. The dress is not added
    // to the inventory here.
    doll->SelectPart("Mint Dress");
    wardrobe->ClickItem("mint_dress");
    wardrobe->RecallDollState();
    EXPECT_EQ(doll->GetPart(CharacterPart::CLOTHING), own);
}

TEST_F(PanelsTest, AClosedWardrobeLetsGoOfItsPictures) {
    Own({"star_tee"});
    const auto wardrobe = Wardrobe();
    wardrobe->onOpen();
    Step(40);
    // The reference is fetched while the panel is open and kept, so the same image can be examined
    // after closing.
    const auto icon = wardrobe->object->FindNearest("star_tee/icon")->Find<Image>();
    EXPECT_TRUE(icon->sprite);
    wardrobe->onClose();
    Step(40);
    EXPECT_FALSE(icon->sprite);
    EXPECT_FALSE(wardrobe->object->IsActive());
}

TEST_F(PanelsTest, ALoadingTileShowsOnlyTheLastItemThatWaited) {
    const auto tile = Spawn("{use: wardrobe/owned_tile}")->Find<itempanelext>();
    // No frame runs between the three calls. The cap is taken at once and the others wait; the
    // crown replaces the beret, so six frames later the crown's picture is showing.
    for (const char* id : {"cap", "beret", "crown"}) tile->SetItem(Item(id), nullptr);
    EXPECT_EQ(tile->itemID, "cap");
    Step(6);
    EXPECT_EQ(tile->object->FindChild("icon")->Find<Image>()->sprite.Path(), "packages/images/crown");
}

TEST_F(PanelsTest, AStoreChargesNothingAndAnEmptyPageClearsTheSelection) {
    const auto store = Open("use: wardrobe/store");
    const int coins = BackendHub::Instance()->user.coin;
    store->ClickItem(1);
    store->ClickBuy();
    EXPECT_TRUE(Owns(store->clothingItems.at(1)->itemID));
    EXPECT_EQ(BackendHub::Instance()->user.coin, coins);

    // A tab with items selects the first one, index 0; an empty tab gives -1, which no item can
    // have.
    store->ClickTab(1);
    EXPECT_EQ(store->iClothing, 0);
    store->ClickTab(5);
    // Stops the test if tab 5 has items, since the check for -1 would then mean nothing.
    ASSERT_TRUE(store->clothingItems.empty());
    EXPECT_EQ(store->iClothing, -1);
}

TEST_F(PanelsTest, TheBeautyStoreGivesTheHairColourBack) {
    CustomizationMatrix::Instance()->hairColor = 7;
    const auto store = Open("use: wardrobe/store, with: {store: StoreBeauty}");
    // Clicks through everything on offer, so that any item that changes the hair colour has done
    // so before the store closes.
    for (int i = 0; i < Count(store->clothingItems); ++i) store->ClickItem(i);
    store->ClickClose();
    EXPECT_EQ(CustomizationMatrix::Instance()->hairColor, 7);
}

TEST_F(PanelsTest, TheCreationPanelSavesTheChosenLookAndName) {
    const auto panel = Open("use: wardrobe/creation_panel");
    panel->ClickGender(true);
    panel->ClickSkinTone(3);
    panel->ClickHead(1);
    for (int page = 0; page < 3; ++page) panel->ClickNext();
    panel->ClickItem(2);
    // Kept before the page turns, so the saved skin is compared with the item clicked, whatever
    // clothingItems holds later.
    const ItemDescriptor* outfit = panel->clothingItems.at(2)->itemDescriptor;
    panel->ClickNext();
    // Inactive objects are included, so the field is found even if its page is not active.
    panel->object->FindInChildren<InputField>(Inactive::Include)->SetText("Robin");
    EXPECT_FALSE(panel->IsFinished());
    panel->ClickNext();
    panel->ClickNext();

    EXPECT_TRUE(panel->IsFinished());
    EXPECT_EQ(panel->currentPage, 4);
    EXPECT_EQ(BackendHub::Instance()->character.name, "Robin");
    // The saved colour is not the number clicked: tone 3, chosen after ClickGender(true), reads
    // back as 8.
    EXPECT_EQ(SavedPart::Read(CharacterPart::BODY).color, 8);
    EXPECT_EQ(SavedPart::Read(CharacterPart::CLOTHING).skin, outfit->animationSkin);
    EXPECT_TRUE(Owns(outfit->itemID));
}

TEST_F(PanelsTest, TheCreationScreenCyclesOnePartAtATime) {
    Own({"star_tee", "pink_dress", "red_trainers", "purple_shoes"});
    const auto screen = Spawn("{use: wardrobe/creation_screen}")->Find<character_ui>();
    const auto chosen = screen->object->FindChild("second")->Find<CharacterRenderer>();
    Step(3);
    screen->onSelect(1);
    screen->onSwitch(2);
    screen->onRight(1);
    // Both parts are noted after the first step right. The second step must change the shoes and
    // leave the clothing, so the saved look matches one note and differs from the other.
    const std::string clothing = chosen->GetPart(CharacterPart::CLOTHING);
    const std::string shoes = chosen->GetPart(CharacterPart::SHOE);
    screen->onRight(1);
    screen->onConfirm();
    EXPECT_EQ(SavedPart::Read(CharacterPart::CLOTHING).skin, clothing);
    EXPECT_NE(SavedPart::Read(CharacterPart::SHOE).skin, shoes);
}

}  // namespace
}  // namespace roam
