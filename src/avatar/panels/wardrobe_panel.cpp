/*
 * Runs the wardrobe from opening to release. Tabs and themes choose a list, pooled tiles show it,
 * and a tile's click comes back here to refresh the preview and settle whether the look is saved.
 * The shared state is currentTheme and currentPage, which must be set before RefreshTabs and
 * RefreshItems read them. isOpen makes a repeated onOpen or onClose do nothing. Closing only
 * starts the animation; Update watches the panel's position and calls Release once it has slid
 * away.
 */
#include "avatar/panels/wardrobe_panel.h"

#include <numeric>

#include "avatar/character_renderer.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/panels/item_tile.h"
#include "avatar/panels/wardrobe_pages.h"
#include "avatar/popup_backdrop.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/render/sprite.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"

namespace roam {

namespace {

constexpr Vec2 kTilePitch{350, 320};
constexpr float kTopMargin = 32;
constexpr float kClosedY = -2104;  ///< Where the closing animation leaves the panel.

// Both limits are inclusive: an aspect of 1.33 gives 0.93, 1.78 gives 1.22 and 2.17 gives 1.43, so
// tiles stand 325.5, 427 or 500.5 units apart across.
float TileScale() {
    constexpr float kWidestTablet = 1.4333334f;
    constexpr float kWidestOrdinary = 1.8777778f;
    return Screen::Aspect() <= kWidestTablet ? 0.93f : Screen::Aspect() <= kWidestOrdinary ? 1.22f : 1.43f;
}

struct Fitting {
    const char* animation;
    float seconds;
};

Fitting FittingFor(const std::string& type) {
    if (type == "clothing" || type == "doll_clothing") return {"1_FIT_CLOTHING", 3.53f};
    if (type == "shoe" || type == "doll_shoes") return {"4_FIT_SHOES", 3};
    if (type == "accessory" || type == "eyeglasses") return {"3_FIT_GLASSES_AND_NECKLACES", 2};
    return {"2_FIT_HAIR_AND_HATS", 2.33f};
}

bool HasNewItems(int page) {
    return std::ranges::any_of(WardrobePage::Get(page).types,
                               [](auto type) { return LocalItemData::Instance()->AreThereNewInType(type); });
}

// Sends nothing in single play, outside a shared room, or for a doll without a NetworkView, whose
// id goes with the look.
void SendLookToOthers() {
    const auto doll = TargetDoll();
    SharedRoom* const net = SharedRoom::Current();
    if (SceneState::IsSinglePlay() || !doll || !net || !net->HubView()) return;
    if (const auto view = doll->object->Find<NetworkView>()) {
        net->HubView()->Call(To::Others, "SendDollAppearance", doll->GetCurrentPart(), doll->GetHairItemID(),
                             doll->overrideHairColor, doll->dollHairReplaced, view->Id());
    }
}

}  // namespace

ROAM_COMPONENT(inventory_uiext);

void inventory_uiext::Describe(Type<inventory_uiext>& type) {
    type.Field("tabs", &inventory_uiext::tabs);
    type.Field("tabGlows", &inventory_uiext::tabGlows);
    type.Field("tabIcons", &inventory_uiext::tabIcons);
    type.Field("tabNews", &inventory_uiext::tabNews);
    type.Field("themes", &inventory_uiext::themes);
    type.Field("icons", &inventory_uiext::icons);
    type.Field("themeTabCount", &inventory_uiext::themeTabCount);
    // The fields marked as required are used without a null check; characterRenderer may stay
    // empty, as FindPreview looks for one.
    type.Field("refItemPanel", &inventory_uiext::refItemPanel).Required();
    type.Field("content", &inventory_uiext::content).Required();
    type.Field("characterRenderer", &inventory_uiext::characterRenderer);
    type.Field("previewImage", &inventory_uiext::previewImage);
    type.Field("okButton", &inventory_uiext::okButton).Required();
    type.Field("moreheartsText", &inventory_uiext::moreheartsText).Required();
    type.Field("isOpen", &inventory_uiext::isOpen).InspectOnly();
    type.Field("currentPage", &inventory_uiext::currentPage).InspectOnly();
    type.Field("itemCount", &inventory_uiext::itemCount).InspectOnly();
    type.Method("ClickTab", &inventory_uiext::ClickTab);
    type.Method("ClickTheme", &inventory_uiext::ClickTheme);
    type.Method("ClickClose", &inventory_uiext::ClickClose);
    type.Method("ClickUnlock", &inventory_uiext::ClickUnlock);
}

void inventory_uiext::onOpen(const ItemList* newItems, bool bDontSave) {
    if (isOpen) return;
    isOpen = true;
    itemsCleared = true;  // A close that was cut short has nothing more to release.
    if (const auto ads = AdSystem::Instance()) ads->HideBanner();
    ShowWhetherKept(true);
    object->FindInParents<Canvas>()->SetEnabled(true);
    // Comes before any try-on, so that RecallDollState has this look to go back to; with bDontSave
    // the wardrobe adds no saved state of its own here.
    if (const auto doll = TargetDoll(); doll && !bDontSave) doll->SaveState();
    if (const auto hud = HudState::Current()) hud->SetFlag("zoom_ext", false);
    HideHud(true);
    DimScene(true);
    FindPreview();
    if (characterRenderer) characterRenderer->inStore = true;
    RefreshPreview();
    if (const auto hub = BackendHub::Instance()) hub->Analytics_OpenInventory();

    // Without new items the loop runs once with null, which keeps the current page. The tabs turn
    // first, because RefreshItems lists whichever page is current.
    for (const ItemDescriptor* item : newItems && !newItems->empty() ? *newItems : ItemList{nullptr}) {
        RefreshTabs(item);
        RefreshItems(item);
    }
    object->Find<Animator>()->SetBool("open", true);
}

void inventory_uiext::onClose() {
    if (!isOpen) return;
    isOpen = false;
    // Arms the check in Update that leads to Release; until then the tiles keep their pictures, so
    // the panel does not empty while it slides away.
    itemsCleared = false;
    SendLookToOthers();
    if (const auto ads = AdSystem::Instance()) ads->ShowBanner();
    if (characterRenderer) characterRenderer->inStore = false;
    GiveControlBack();
    HideHud(false);
    DimScene(false);
    if (const auto hub = BackendHub::Instance()) hub->Analytics_CloseInventory();

    MarkPageAsSeen();
    Assets::ReleaseUnused();
    LocalItemData::Instance()->SaveUsageStatistics();
    // Reads the markers as drawn, so one page with news that was not visited keeps the HUD's flag
    // as it is.
    const bool anyNew = std::ranges::any_of(tabNews, [](const auto& marker) { return marker->IsActive(); });
    if (const auto hud = HudState::Current(); hud && !anyNew) hud->newItemInInventory = false;
    object->Find<Animator>()->SetBool("open", false);
    if (const auto room = SceneState::Current()) room->wait_for_inventory = false;
}

void inventory_uiext::ClickClose() {
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    onClose();
}

void inventory_uiext::RefreshItems(const ItemDescriptor* newItem) {
    const ItemList items = ListItems(newItem);
    Assets::ReleaseUnused();
    FillTiles(items);
    if (currentTheme != kWardrobeTheme) return;  // Another theme's list says nothing about the page's clothes.

    std::vector<std::string> shown;
    for (const ItemDescriptor* item : items) shown.push_back(item->itemID);
    const WardrobePage& page = WardrobePage::Get(currentPage);
    for (const std::string_view type : page.types) LocalItemData::Instance()->CleanUpType(type, shown);
    if (!page.unlisted.empty()) LocalItemData::Instance()->CleanUpType(page.unlisted, shown);
}

void inventory_uiext::FillTiles(const ItemList& items) {
    const float scale = TileScale();
    const Vec2 pitch = kTilePitch * scale;
    const Ref<Widget> grid = Widget::Of(content);
    // With a width of 1300 and a scale of 1.22 this is 1300 / 427, cut to 3. Tile 4 then goes to
    // row 1, column 1, at x 427 and y -390.4 - 32 = -422.4.
    const int columns = TruncateToInt(grid->Size().x / pitch.x);
    // A grid narrower than one tile has 0 columns; all tiles then go in row 0, which avoids a
    // division by zero.
    const auto rowOf = [columns](int i) { return columns > 0 ? i / columns : 0; };

    itemCount = Count(items);
    while (Count(itemPanels) < itemCount) {
        itemPanels.push_back(Instantiate(refItemPanel, {.parent = content})->Find<itempanelext>());
    }
    for (int i = 0; i < Count(itemPanels); ++i) {
        itempanelext& tile = *itemPanels[i];
        tile.ClearSprites();
        tile.object->SetActive(i < itemCount);
        tile.object->name = i < itemCount ? items[i]->itemID : "spare_tile";
        if (i >= itemCount) continue;
        tile.object->SetLocalScale(kUnitScale * scale);
        tile.object->SetLocalPosition({pitch.x * (i - rowOf(i) * columns), -pitch.y * rowOf(i) - kTopMargin});
        tile.SetItem(items[i], nullptr);
    }
    // Takes the row that one more item would go to: 7 items in 3 columns give 3 rows, 6 items also
    // give 3, and an empty list gives 1.
    grid->SetSize({0, pitch.y * (rowOf(itemCount) + 1) + kTopMargin});
    grid->SetAnchoredPosition({});
}

void inventory_uiext::RefreshTabs(const ItemDescriptor* newItem) {
    if (const int page = newItem ? WardrobePage::Of(newItem->type) : 0; page > 0) {
        currentPage = page;
        currentTheme = kWardrobeTheme;
    }
    const int shownCount = themeTabCount.at(currentTheme);
    // Sums the tab counts of the themes before this one: with counts 5, 3 and 4, theme 2 starts at
    // icon 8 and uses 8 to 11.
    const int firstIcon = std::accumulate(themeTabCount.begin(), themeTabCount.begin() + currentTheme, 0);
    for (int j = 0; j < Count(tabs); ++j) {
        tabs[j]->SetActive(j < shownCount);
        if (j >= shownCount) continue;
        tabIcons.at(j)->sprite = icons.at(firstIcon + j);
        // Pages count from 1 and tabs from 0. The current page gets no marker, which is what lets
        // MarkPageAsSeen clear its items.
        ShowNewMarker(j + 1, j + 1 != currentPage && HasNewItems(j + 1));
    }
}

void inventory_uiext::ShowNewMarker(int page, bool shown) { tabNews.at(page - 1)->SetActive(shown); }

// Clears the new marks of the listed items, unless the page's own marker still shows. It stops at
// itemCount because the spare tiles beyond are not part of the list.
void inventory_uiext::MarkPageAsSeen() {
    if (tabNews.at(currentPage - 1)->IsActive()) return;
    for (int i = 0; i < itemCount; ++i) LocalItemData::Instance()->SetNewState(itemPanels[i]->itemID, false);
}

void inventory_uiext::ClickTab(int page) {
    // Must run while currentPage and the tiles still describe the page being left; after
    // RefreshItems it would clear the marks of the new page instead.
    MarkPageAsSeen();
    AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_TAB);
    ShowNewMarker(page, false);
    currentPage = page;
    LocalItemData::Instance()->SaveUsageStatistics();
    RefreshItems();
}

void inventory_uiext::ClickTheme(int theme) {
    AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_TAB);
    // The old pictures go before RefreshItems calls ReleaseUnused, which runs ahead of the refill.
    if (theme != currentTheme) ClearSprites();
    currentPage = 1;
    currentTheme = theme;
    RefreshTabs();
    RefreshItems();
}

void inventory_uiext::ClickItem(const std::string& itemid) {
    const ItemDescriptor* item = LocalItemData::Instance()->GetItemDescriptor(itemid);
    if (!item) return;
    LocalItemData::Instance()->SetNewState(itemid, false);
    // Putting one item on can change what else is worn, so every filled tile is checked, not just
    // the clicked one.
    for (int i = 0; i < itemCount; ++i) itemPanels[i]->CheckEquipped();

    RefreshPreview();
    if (characterRenderer && !characterRenderer->isSpecialAnimPlayed) {
        const Fitting fitting = FittingFor(item->type);
        characterRenderer->PlaySpecialAnim(fitting.animation, true, true, fitting.seconds);
    }
    if (itemCount > 0 && itemPanels[0]->itemID == itemid) CompleteTutorialStep(TutorialState::SWITCHCLOTHING);

    // A HeartGift item that is not owned is only tried on: the state is not saved, so
    // RecallDollState can bring back the former look, and the hearts text replaces the OK button.
    const bool kept = item->availability != "HeartGift" || PlayerOwns(itemid) || gin::cheat_show_all_items;
    if (const auto doll = TargetDoll(); doll && kept) doll->SaveState();
    ShowWhetherKept(kept);
}

void inventory_uiext::RecallDollState() {
    const auto doll = TargetDoll();
    if (!doll) return;
    ShowWhetherKept(true);
    doll->RecallState();
    // The skin is rebuilt before the preview copies the doll, or the copy could still show the
    // look just undone.
    doll->GenerateSkin();
    RefreshPreview();
}

void inventory_uiext::ShowWhetherKept(bool kept) {
    okButton->SetActive(kept);
    moreheartsText->SetActive(!kept);
}

void inventory_uiext::FindPreview() {
    if (!characterRenderer) characterRenderer = ScenePreview();
    ShowPreviewIn(previewImage, characterRenderer);
}

void inventory_uiext::RefreshPreview() {
    if (!characterRenderer) return;
    if (const auto doll = TargetDoll()) characterRenderer->CopyDoll(doll->object, false);
    characterRenderer->Refresh();
}

void inventory_uiext::Update() {
    if (!characterRenderer) FindPreview();
    for (int j = 0; j < Count(tabs); ++j) {
        const bool current = j == currentPage - 1;
        tabGlows.at(j)->color = kWhite.WithAlpha(current ? 0.5f : 0);
        tabs[j]->SetLocalScale(kUnitScale * (current ? 1.1f : 0.9f));
    }
    for (int j = 0; j < Count(themes); ++j) {
        if (themes[j]) themes[j]->SetLocalScale(kUnitScale * (j == currentTheme ? 1 : 0.8f));
    }
    // Runs once for each close, since Release sets itemsCleared again.
    if (!itemsCleared && object->LocalPosition().y <= kClosedY) Release();
}

void inventory_uiext::ClearSprites() {
    for (const auto& tile : itemPanels) tile->ClearSprites();
}

/// A closed wardrobe holds no pictures and costs no time.
void inventory_uiext::Release() {
    const Ref<Component> hud = HudState::Answerer();
    // When the panel and the HUD share a parent the canvas stays on, as disabling it could blank
    // the HUD too.
    if (!hud || object->Parent() != hud->object->Parent()) object->FindInParents<Canvas>()->SetEnabled(false);
    ClearSprites();
    itemsCleared = true;
    object->SetActive(false);
}

}  // namespace roam
