/*
 * Runs a store's list, try-on and purchase, and holds the tile, tab and preview handling that the
 * creation pages share. Opening reads the store's slots and builds a tile for each item that
 * belongs on the current tab. A tap on a tile comes back through ClickItem, which in a store
 * dresses the preview character and uncovers the buy button if the item is not owned. ClickBuy
 * acts on the tile remembered in iClothing, so every rebuild of the list must renew or clear that
 * index. ClickClose undoes what was tried on and hands control back.
 */
#include "avatar/panels/store_panel.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/panels/item_tile.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/daily_missions.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace roam {

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kTilePitch{298, 308};
constexpr float kScrollLead = 60;  ///< How much of the row above stays in view.
constexpr float kTabX = 1110;
constexpr float kCurrentTabX = 1135;
constexpr float kBackdropAspect = 16.0f / 9;
// Keeps a 16:9 screen whose aspect is slightly off through rounding from scaling the backdrop.
constexpr float kAspectTolerance = 0.01f;
constexpr float kPriceFontSize = 64;

constexpr int kNoSelection = -1;
// RefreshStore uses this as an index into the slots, ClickItem as a tile's index. The two mean the
// same tile when the slots before it are all listed.
constexpr int kTutorialTile = 3;
constexpr char kTutorialItem[] = "casualcloth_polarbear1_opt3";
constexpr char kBeautyStore[] = "StoreBeauty";

// The values are the tab numbers that ClickTab receives, so their order must follow that of the
// tabs.
enum StorePage { kEverything, kClothes, kHats, kShoes, kAccessories, kVIP };

// A type without a tab, such as "hair", gives -1. kVIP is never returned, because that tab goes by
// rarity and not by type.
int PageOf(const std::string& type) {
    if (type == "clothing") return kClothes;
    if (type == "hat") return kHats;
    if (type == "shoe") return kShoes;
    return type == "accessory" || type == "eyeglasses" ? kAccessories : -1;
}

// The log line is always written; the daily missions and the backend are told only if they exist.
void ReportPurchase(const ItemDescriptor& item, int price) {
    const std::string scene = BackendHub::GetFormattedSceneName(Scenes::ActiveName());
    Log::Info("Bought ", item.itemID, " in ", scene, ": ", item.type, ", rarity ", item.rarity, ", tier ", item.tier,
              ", price ", price);
    if (DailyMissions* const missions = DailyMissions::Current()) missions->CollectItem(item.itemID);
    if (const auto hub = BackendHub::Instance()) {
        hub->Analytics_LogEvent("item_purchased", {{"item_id", item.itemID},
                                                   {"item_type", item.type},
                                                   {"item_rarity", item.rarity},
                                                   {"item_tier", item.tier},
                                                   {"item_price", price},
                                                   {"scene_name", scene}});
    }
}

}  // namespace

ROAM_COMPONENT(character_uiext);

void character_uiext::Describe(Type<character_uiext>& type) {
    type.Field("isStore", &character_uiext::isStore);
    type.Field("storeID", &character_uiext::storeID);
    type.Field("refItemPanel", &character_uiext::refItemPanel).Required();
    type.Field("tabs", &character_uiext::tabs);
    type.Field("tabGlows", &character_uiext::tabGlows);
    type.Field("characterRenderer", &character_uiext::characterRenderer);
    type.Field("previewImage", &character_uiext::previewImage);
    type.Field("clothingContent", &character_uiext::clothingContent).Required();
    type.Field("backdrop", &character_uiext::backdrop).Required();
    type.Field("storePriceText", &character_uiext::storePriceText);
    type.Field("storeBuyText", &character_uiext::storeBuyText);
    type.Field("storeGrayButton", &character_uiext::storeGrayButton);
    type.Field("colorGray", &character_uiext::colorGray);
    type.Field("colorGreen", &character_uiext::colorGreen);
    type.Field("redPriceTimer", &character_uiext::redPriceTimer);
    type.Field("currentPage", &character_uiext::currentPage).InspectOnly();
    type.Field("iClothing", &character_uiext::iClothing).InspectOnly();
    type.Method("ClickTab", &character_uiext::ClickTab);
    type.Method("ClickBuy", &character_uiext::ClickBuy);
    type.Method("ClickClose", &character_uiext::ClickClose);
    DescribeCreation(type);
}

// Both modes

void character_uiext::Start() {
    // Only a wider screen needs a larger backdrop. An aspect of 2 gives a factor of 2 / 1.778, or
    // 1.125; at 16:9 and below the scale stays.
    if (Screen::Aspect() > kBackdropAspect + kAspectTolerance) {
        backdrop->SetLocalScale(backdrop->LocalScale() * (Screen::Aspect() / kBackdropAspect));
    }
    FindPreview();
    if (isStore) {
        CompleteTutorialStep(TutorialState::STORECATALOGUE);
        return OpenStore();
    }
    constexpr int kFirstShoeChoices = 8;
    characterRenderer->SetAutoControlMeshRenderer();
    DrawRandomChoices(kFirstShoeChoices);
    RefreshLists();
}

void character_uiext::onOpen() {
    FindPreview();
    if (isStore) {
        OpenStore();
    } else {
        constexpr int kShoeChoices = 12;
        DrawRandomChoices(kShoeChoices);
        const auto tables = CustomizationMatrix::Instance();
        // SwitchGender toggles, so it is called only if the tables stand on the boy. Each opening
        // thus begins with the girl, and bBoy is set to agree.
        if (!tables->IsGirl()) tables->SwitchGender();
        bBoy = false;
        characterRenderer->ImportInventory();
        RefreshLists();
    }
    object->FindInParents<Canvas>()->SetEnabled(true);
}

// A character assigned in the scene is kept; the scene's preview is looked up only when there is
// none.
void character_uiext::FindPreview() {
    if (!characterRenderer) characterRenderer = ScenePreview();
    ShowPreviewIn(previewImage, characterRenderer);
}

// The rebuilt list makes the old index meaningless. If a tile was selected, the first tile of the
// new tab is selected and tried on in its place; on an empty tab the selection is cleared and the
// buy button covered. If nothing was selected, it stays so.
void character_uiext::ClickTab(int page) {
    AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_TAB);
    currentPage = page;
    if (!isStore) return PreparePage();
    RefreshStore();
    if (iClothing == kNoSelection) return;
    if (!clothingItems.empty()) return ClickItem(0);
    iClothing = kNoSelection;
    ShowBuyable(false);
}

void character_uiext::ClickItem(int item) {
    // The step is completed before the item is selected, so SelectStoreItem already runs with the
    // tutorial moved on.
    if (item == kTutorialTile) CompleteTutorialStep(TutorialState::SELECTITEM);
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    isStore ? SelectStoreItem(item) : ChooseTile(item);
}

void character_uiext::Update() {
    // Scrolling is held until the tutorial has left the catalogue, which keeps the lesson's tile
    // in place. Being set each frame, it is released as soon as the step changes.
    if (const auto list = object->FindInChildren<ScrollView>()) {
        list->vertical = gin::GetTutorialState() > TutorialState::CLOSECATALOGUE;
    }
    UpdatePriceWarning();
    for (int j = 0; j < Count(tabs); ++j) {
        // There must be at least as many glows as tabs, or at() throws.
        tabGlows.at(j)->color = kWhite.WithAlpha(j == currentPage ? 0.5f : 0);
        tabs[j]->SetLocalPosition(tabs[j]->LocalPosition().WithX(j == currentPage ? kCurrentTabX : kTabX));
    }
    if (!isStore) UpdateCreation();
}

// The list is emptied before the objects go, and each is hidden before it is destroyed, so that
// old tiles do not show among the new ones. References from AddTile must not be used after this.
void character_uiext::ClearTiles(Tiles& tiles) {
    for (const auto& tile : std::exchange(tiles, {})) {
        tile->object->SetActive(false);
        tile->object->Destroy();
    }
}

// The index is the number of tiles so far, so tiles must be added in display order. Tile 7 lands
// in row 2, column 1, at x 298 and y -616, and the content grows to 3 rows, or 924. The tile is
// set up completely before it joins the list.
itempanelext& character_uiext::AddTile(Tiles& tiles, Ref<Object> content, const ItemDescriptor* item,
                                       const ItemSlot* slot) {
    const auto tile = Instantiate(refItemPanel, {.parent = content})->Find<itempanelext>();
    tile->index = Count(tiles);
    const int row = tile->index / kColumns;
    tile->object->name = Concat("tile_", tile->index);
    tile->object->SetLocalPosition({kTilePitch.x * (tile->index % kColumns), -kTilePitch.y * row});
    tile->SetItem(item, slot);
    tile->Select(false);
    tiles.push_back(tile);
    Widget::Of(content)->SetHeight(kTilePitch.y * (row + 1));
    return *tile;
}

// An index that no tile has, such as -1, deselects them all.
void character_uiext::SelectOnly(const Tiles& tiles, int selected) {
    for (const auto& tile : tiles) tile->Select(tile->index == selected);
}

// Tile 7 lies in row 2, so the content moves up by 2 * 308 - 60 = 556. For the first row the
// result is -60.
void character_uiext::ScrollTo(Ref<Object> content, int tile) {
    Widget::Of(content)->SetAnchoredPosition({0, kTilePitch.y * (tile / kColumns) - kScrollLead});
}

// A store

void character_uiext::OpenStore() {
    if (const auto hud = HudState::Current()) hud->storePanel = object;
    if (const auto catalogue = LocalItemData::Instance()) item_slots = catalogue->GetStoreSlots(storeID);
    // Kept so that ClickClose can bring the user's colour back after hair was tried on.
    hairColorAtOpening = CustomizationMatrix::Instance()->hairColor;
    iClothing = kNoSelection;
    RefreshStore();
    // Only these three stores set the flag, but ClickClose clears it for each store.
    if (storeID == "StoreClothing" || storeID == kBeautyStore || storeID == "StoreCostume") {
        characterRenderer->inStore = true;
    }
    characterRenderer->GenerateSkin();
    ShowBuyable(false);
}

// The treehouse store ignores the tabs, and hair in the beauty store and decorations in the garden
// store appear on every tab. Elsewhere a VIP hat is listed under kVIP, kHats and kEverything,
// while a type without a tab is missing even from kEverything.
bool character_uiext::IsListed(const ItemDescriptor& item) const {
    if (storeID == "StoreTreehouse") return true;
    if (storeID == kBeautyStore && item.type == "hair") return true;
    if (storeID == "StoreGarden" && item.type == "customization") return true;
    if (currentPage == kVIP) return item.rarity == kRarityVIP;
    const int page = PageOf(item.type);
    return page == currentPage || (currentPage == kEverything && page >= 0);
}

void character_uiext::RefreshStore() {
    ClearTiles(clothingItems);
    Widget::Of(clothingContent)->SetAnchoredPosition({});
    // Starts at the height of one row, which an empty list keeps; AddTile raises it as rows are
    // added.
    Widget::Of(clothingContent)->SetHeight(kTilePitch.y);
    // While the tutorial asks for a choice, the tile of slot 3 shows the lesson's item instead of
    // its own. If the catalogue lacks that item, the pointer is null and the slot is listed as
    // usual.
    const ItemDescriptor* lesson = gin::GetTutorialState() == TutorialState::SELECTITEM
                                       ? LocalItemData::Instance()->GetItemDescriptor(kTutorialItem)
                                       : nullptr;
    for (int k = 0; k < Count(item_slots); ++k) {
        const ItemSlot& slot = item_slots[k];
        if (!slot.itemDesc || !IsListed(*slot.itemDesc)) continue;
        if (lesson && k == kTutorialTile) {
            // The first slot is lent to the tile so that it is painted as a store tile, without
            // locks. The price is overridden afterwards, and this is also what lets the tile
            // answer a tap during the tutorial.
            AddTile(clothingItems, clothingContent, lesson, &item_slots[0]).OverridePrice(itempanelext::kTutorialPrice);
        } else {
            AddTile(clothingItems, clothingContent, slot.itemDesc, &slot);
        }
    }
}

// An index outside the list changes nothing, not even the present selection.
void character_uiext::SelectStoreItem(int item) {
    if (!HasIndex(clothingItems, item)) return;
    iClothing = item;
    SelectOnly(clothingItems, item);
    const itempanelext& tile = *clothingItems[item];
    if (const auto hub = BackendHub::Instance()) {
        hub->Analytics_LogItemTried(*tile.itemDescriptor, tile.itemSlot ? tile.itemSlot->iMinLevel : 0);
    }
    TryOn(*tile.itemDescriptor);
    const bool owned = PlayerOwns(tile.itemID);
    ShowBuyable(!owned);
    storePriceText->color = owned ? colorGray : colorGreen;
    // The tile's own price is used, so the lesson's item shows its override and not the
    // catalogue's price.
    storePriceText->SetText(Concat(tile.Price()));
}

void character_uiext::TryOn(const ItemDescriptor& item) {
    CharacterRenderer& preview = *characterRenderer;
    // With a target doll, each trial starts from that doll's look and not from the item tried
    // before.
    if (const auto doll = TargetDoll()) preview.CopyDoll(doll->object, false);
    preview.SelectPart(item.animationSkin);
    // Only the beauty store changes hair. A user's style is set by its id, doll hair by dropping
    // the replacement; either way the colour override is cleared with -1.
    if (storeID == kBeautyStore && (item.type == "hair" || item.type == "doll_hair")) {
        if (item.type == "hair") {
            preview.SetHair(item.itemID);
        } else {
            preview.dollHairReplaced = false;
        }
        preview.overrideHairColor = -1;
    }
    RedrawAsChosen(preview);
}

/// Nothing costs anything, so the price is never shown.
void character_uiext::ShowBuyable(bool buyable) {
    storeGrayButton->SetActive(!buyable);
    storePriceText->object->SetActive(false);
}

void character_uiext::ClickBuy() {
    const auto inventory = InventoryStore::Instance();
    // With nothing selected, iClothing is -1 and the tap is ignored without a sound.
    if (!HasIndex(clothingItems, iClothing) || !inventory) return;
    itempanelext& tile = *clothingItems[iClothing];
    const ItemDescriptor& item = *tile.itemDescriptor;

    const TutorialState step = gin::GetTutorialState();
    // The lesson's item may be bought again by a player who owns it; otherwise the tutorial would
    // stop at this step. A tile without an overridden price gets no such exception.
    const bool beingTaught = tile.priceOverride != itempanelext::kNoPrice &&
                             (step == TutorialState::SELECTITEM || step == TutorialState::BUYCATALOGUE);
    if (inventory->HaveItem(item.itemID) && !beingTaught) {
        AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
        if (const auto hub = BackendHub::Instance()) hub->Analytics_LogItemPurchaseFailed(item, "item_alreadyowned");
        return;
    }
    AudioSystem::PlaySound(SoundEffect::UI_BUYSUCCESS);
    // The object must have a name: it lives until the method returns and so spans the inventory,
    // the report and the tutorial step, while a temporary would end on this line.
    const Files::Together purchase;
    inventory->AddItemToInventory(item.itemID, 1, "", true);
    ReportPurchase(item, tile.Price());
    CompleteTutorialStep(TutorialState::BUYCATALOGUE);
    // Set directly, because the list is not rebuilt after a purchase. The tile's template
    // therefore needs a check mark in a store.
    tile.checkMarkObject->SetActive(true);
    ShowBuyable(false);
}

// The colour, the flag and the doll's look are put back before the skin is generated, so that the
// preview is built from the restored state. The panel hides itself last.
void character_uiext::ClickClose() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    if (storeID == kBeautyStore) CustomizationMatrix::Instance()->hairColor = hairColorAtOpening;
    characterRenderer->inStore = false;
    if (const auto doll = TargetDoll()) characterRenderer->CopyDoll(doll->object, false);
    characterRenderer->GenerateSkin();
    GiveControlBack();
    CompleteTutorialStep(TutorialState::CLOSECATALOGUE);
    object->SetActive(false);
}

// With 0.5 seconds left the price is fully red at size 96, with 0.25 half red at size 80. The
// clamp to 0 makes the last step land exactly on green, white and size 64; after that the early
// return leaves the labels alone.
void character_uiext::UpdatePriceWarning() {
    if (redPriceTimer <= 0) return;
    constexpr Color kRed{1, 0, 0, 1};
    redPriceTimer = std::max(redPriceTimer - Time::Delta(), 0.0f);
    storePriceText->color = Lerp(colorGreen, kRed, 2 * redPriceTimer);
    storePriceText->fontSize = kPriceFontSize * (1 + redPriceTimer);
    storeBuyText->color = Lerp(kWhite, kRed, 2 * redPriceTimer);
}

}  // namespace roam
