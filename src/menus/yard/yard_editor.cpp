/*
 * Turns owned garden items into objects standing in the yard and back again, and keeps that yard
 * in a file. The bar's icons are rebuilt from the inventory less what stands under `homeArea`, so
 * no separate count is stored: whatever adds or removes a yard item has to refresh the bar
 * afterwards. A drag starts on an icon, becomes a yard item when the finger leaves the panel, and
 * ends as a placed item or back on the bar. Starting the scene loads the file, and leaving edit
 * mode, or losing the scene while editing, writes it from the live objects. The same class also
 * limits the camera, so that the bar and buttons cannot hide part of the yard for good.
 */
#include "menus/yard/yard_editor.h"

#include <cmath>

#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "menus/yard/build_grid.h"
#include "menus/yard/item_dragger.h"
#include "menus/yard/yard_icons.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/resources/content_check.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/records.h"
#include "platform/text.h"
#include "platform/ui/interface.h"
#include "platform/ui/widget.h"

namespace roam {
namespace {

// The position in this list is the tab number, so the order has to match that of `tabs`,
// `tabglows` and `backglows`. A garden item whose sub-category is missing here never gets an icon,
// which is why `Validate` reports it.
constexpr std::string_view kTabCategories[home_ui::kTabCount] = {"plants", "building", "furniture",
                                                                 "decor",  "fence",    "tile"};
constexpr float kFirstIconX = 20;     ///< Canvas units from the bar's left end.
constexpr float kIconSpacing = 0.8f;  ///< Of the bar's height.
constexpr float kScrollStep = 416;    ///< Canvas units an arrow glides the bar by.
constexpr float kScrollRate = 4;      ///< Of the glide left, a second.
constexpr float kRaisedTabY = 423;
constexpr float kLoweredTabY = 383;

// Inactive objects are searched too, and the result mixes items with their tile copies and resize
// handles. Callers that count or save have to filter with `IsItem`, or a tiled item would be taken
// for several.
std::vector<Ref<ItemDragger>> DraggersUnder(const Ref<Object>& area) {
    return area ? area->FindAllInChildren<ItemDragger>(Inactive::Include) : std::vector<Ref<ItemDragger>>{};
}

}  // namespace

ROAM_COMPONENT(home_ui);

void home_ui::ItemData::Describe(Type<ItemData>& type) {
    type.Field("itemName", &ItemData::itemName);
    type.Field("positionX", &ItemData::positionX);
    type.Field("positionY", &ItemData::positionY);
    type.Field("scaleX", &ItemData::scaleX);
    type.Field("scaleY", &ItemData::scaleY);
    type.Field("flipped", &ItemData::flipped);
}

void home_ui::Describe(Type<home_ui>& type) {
    type.Field("content", &home_ui::content).Required();
    type.Field("homeArea", &home_ui::homeArea).Required();
    type.Field("mainUI", &home_ui::mainUI);
    type.Field("refDraggableIcon", &home_ui::refDraggableIcon).Required();
    type.Field("rotateIcon", &home_ui::rotateIcon).Required();
    type.Field("trashIcon", &home_ui::trashIcon).Required();
    type.Field("tabs", &home_ui::tabs);
    type.Field("tabglows", &home_ui::tabglows);
    type.Field("backglows", &home_ui::backglows);
    type.Field("coverings", &home_ui::coverings);
    type.Field("isEditMode", &home_ui::isEditMode).InspectOnly();
    type.Field("currentTab", &home_ui::currentTab).InspectOnly();
    type.Method("TabClicked", &home_ui::TabClicked);
    type.Method("onScroll", &home_ui::onScroll);
    type.Method("OnEditModeButton", &home_ui::OnEditModeButton);
}

void home_ui::Validate(ContentReport& report) {
    for (const ItemDescriptor& row : LocalItemData::PackagedItemRows()) {
        if (row.type != "garden") continue;
        if (std::find(std::begin(kTabCategories), std::end(kTabCategories), row.subCategory) ==
            std::end(kTabCategories)) {
            report.Problem(Concat("the garden item '", row.itemID, "' is on no tab: '", row.subCategory, "'"));
        }
        const std::string path = Concat(kTemplateFolder, row.itemID);
        if (!roam::Load<Template>(path)) report.Problem(Concat("there is no template '", path, "'"));
    }
    if (!roam::Load<Template>(Concat(kTemplateFolder, kHouseID))) report.Problem("there is no template for the house");
}

std::string_view home_ui::TabCategory(int tab) {
    return tab >= 0 && tab < kTabCount ? kTabCategories[tab] : std::string_view{};
}

// The house passes before any lookup, so it needs no garden row. With a live catalogue only its
// answer counts; the packaged rows serve when no catalogue exists.
bool home_ui::IsYardItem(std::string_view itemID) {
    if (itemID == kHouseID) return true;
    const auto isGarden = [&](const ItemDescriptor& item) { return item.type == "garden" && item.itemID == itemID; };
    if (const auto catalogue = LocalItemData::Instance()) {
        const ItemDescriptor* item = catalogue->GetItemDescriptor(itemID);
        return item && isGarden(*item);
    }
    const auto& rows = LocalItemData::PackagedItemRows();
    return std::any_of(rows.begin(), rows.end(), isGarden);
}

std::optional<std::vector<home_ui::ItemData>> home_ui::ReadYardFile(int columns, int rows) {
    Json file;
    if (Records::Read(kYardFile, file) != ReadStatus::Ok) return std::nullopt;
    if (!file.IsArray()) {
        Log::Warn(kYardFile, " holds no list of items");
        Files::SetAside(kYardFile);
        return std::nullopt;
    }
    // Every item takes at least one cell, and the house stands beside them.
    const long mostItems = static_cast<long>(columns) * rows + 1;
    // Gives the reason an entry is refused, or an empty string for a sound one. The read comes
    // first because the later checks use the fields it fills, and the finite test keeps NaN and
    // infinity from becoming an object's position.
    const auto fault = [&](const Json& entry, ItemData& record) -> std::string {
        if (!FromJson(entry, record)) return Concat("it does not read: ", entry.Dump());
        if (!IsYardItem(record.itemName)) return Concat("it names an unknown item '", record.itemName, "'");
        if (record.scaleX < 1 || record.scaleX > columns || record.scaleY < 1 || record.scaleY > rows) {
            return Concat("'", record.itemName, "' has the size ", record.scaleX, " x ", record.scaleY);
        }
        if (!std::isfinite(record.positionX) || !std::isfinite(record.positionY)) {
            return Concat("'", record.itemName, "' has no place");
        }
        return "";
    };
    std::vector<ItemData> records;
    const std::vector<Json>& entries = file.Items();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ItemData record;
        const std::string why = static_cast<long>(i) < mostItems ? fault(entries[i], record) : "the yard is full";
        if (!why.empty()) {
            Log::Warn(kYardFile, ": its item ", i + 1, " is left out, since ", why);
            continue;
        }
        records.push_back(std::move(record));
    }
    // A file with an empty list also returns here, as an empty yard and not as none. `Load` tells
    // the two apart: an empty list clears the scene's own items, none leaves them standing.
    if (records.size() == entries.size()) return records;
    // Of nothing but faults, the yard is the scene's own again.
    if (records.empty()) {
        Files::SetAside(kYardFile);
        return std::nullopt;
    }
    // The file is kept as it was, and then holds what the yard shows.
    Records::KeepUnderstood(kYardFile, records);
    return records;
}

Ref<Object> home_ui::Panel() const {
    const Ref<Object> parent = object->Parent();
    return parent ? parent->Parent() : nullptr;
}

void home_ui::Wake() {
    // The base class settles first whether this is a duplicate. Only the one that is not becomes
    // the current yard editing that other code reaches through the `YardEditing` interface.
    Singleton::Wake();
    if (!IsDuplicate()) BecomeCurrent(*this);
}

Ref<Object> home_ui::DraggedItem() const { return ItemDragger::DraggedItem(); }

// The panel's upper edge in pixels is divided by the screen's height: an edge at 270 on a screen
// 1080 high gives 0.25. A hidden panel gives 0, as does a screen without height.
float home_ui::BarTop() const {
    const Ref<Object> panel = Panel();
    const auto rect = isEditMode && panel && panel->IsActiveInHierarchy() ? Interface::ScreenRect(panel) : std::nullopt;
    return rect && Screen::Height() > 0 ? rect->max.y / static_cast<float>(Screen::Height()) : 0;
}

Vec2 home_ui::KeepViewInYard(Vec2 camera) const { return KeepCameraInYard(camera).value_or(camera); }

// Works out the rectangle the yard fills in the world, then how much of each side of the view is
// covered, and clamps the camera between the two. No value means there is no limit to apply: not
// editing, or no grid, camera or screen size yet.
std::optional<Vec2> home_ui::KeepCameraInYard(Vec2 camera) const {
    const auto grid = BuildGrid::Instance();
    const Ref<Camera> view = Camera::Main();
    if (!isEditMode || !grid || !view || Screen::Width() <= 0 || Screen::Height() <= 0) return std::nullopt;
    // The grid and the handles one cell around it.
    Rect yard{grid->CellCentre(-1, -1).XY(), grid->CellCentre(-1, -1).XY()};
    // With `xRes` 10 the range runs from -1.5 to 10.5, which is 12 cells: the ten of the grid and
    // one on either side. All four corners are taken in, since the grid's axes may run at a slant
    // and any corner can then be the outermost.
    for (const float u : {-1.5f, grid->xRes + 0.5f}) {
        for (const float v : {-1.5f, grid->yRes + 0.5f}) {
            yard = yard.Including((grid->object->Position() + grid->xVec * u + grid->yVec * v).XY());
        }
    }
    // What lies over the yard, in world units from each side of the view.
    const Vec2 half{view->size * view->Aspect(), view->size};
    const Vec2 perPixel{2 * half.x / static_cast<float>(Screen::Width()),
                        2 * half.y / static_cast<float>(Screen::Height())};
    // The bar's share is taken of the full view height: a share of 0.25 with a `size` of 5 covers
    // 2.5 units.
    float bottom = BarTop() * 2 * half.y, top = 0, left = 0, right = 0;
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    for (const Ref<Object>& covering : coverings) {
        const auto rect = covering && covering->IsActiveInHierarchy() ? Interface::ScreenRect(covering) : std::nullopt;
        if (!rect) continue;
        // Each covering counts against one side only, chosen by its centre. On a screen 1200 high,
        // a centre below 400 belongs to the bottom and one above 1000 to the top; those between go
        // left or right by the screen's middle. The deepest covering on a side decides its margin.
        if (rect->Center().y < height / 3) {
            bottom = std::max(bottom, rect->max.y * perPixel.y);
        } else if (rect->Center().y > height * 5 / 6) {
            top = std::max(top, (height - rect->min.y) * perPixel.y);
        } else if (rect->Center().x > width / 2) {
            right = std::max(right, (width - rect->min.x) * perPixel.x);
        } else {
            left = std::max(left, rect->max.x * perPixel.x);
        }
    }
    // From where the yard's near edge meets the view's free edge to where its far edge does; where the yard is the
    // smaller, the view may go as far as keeps all of it clear.
    const Vec2 start = editingFrom.value_or(camera);
    // With the yard from -10 to 10, `half.x` 8 and 1 unit covered on each side, the camera may go
    // from -3 to 3. At -3 the view begins at -11, and the covered unit ends exactly at the yard's
    // edge. In a yard narrower than the free view the two limits swap, hence the min and max over
    // both.
    const float lowestX = yard.min.x + half.x - left, highestX = yard.max.x - half.x + right;
    const float x = Clamp(camera.x, std::min({lowestX, highestX, start.x}), std::max({lowestX, highestX, start.x}));
    // Never below the yard's lowest handles sitting on the bar, which is the shop's; above the yard, the view may
    // stay where the editing began, with the house's roof and the sky in it.
    const float lowestY = yard.min.y + half.y - bottom, highestY = yard.max.y - half.y + top;
    const float y = Clamp(camera.y, lowestY, std::max({lowestY, highestY, start.y}));
    return Vec2{x, y};
}

void home_ui::Start() {
    // This first bar is counted before the saved yard exists. That does no harm, since `Load`
    // hides the panel and entering edit mode builds the bar again.
    RefreshItems();
    Load();
}

void home_ui::TabClicked(int index) {
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    // An index outside the tabs is clamped to the nearest one, so the later lookups by
    // `currentTab` stay in range.
    currentTab = std::clamp(index, 0, kTabCount - 1);
    RefreshItems();
}

// An unknown item, or one whose sub-category has no tab, leaves the present tab and its scroll
// position as they were.
void home_ui::ShowTabOf(std::string_view itemID) {
    const auto catalogue = LocalItemData::Instance();
    const ItemDescriptor* item = catalogue ? catalogue->GetItemDescriptor(itemID) : nullptr;
    if (!item) return;
    const auto tab = std::ranges::find(kTabCategories, item->subCategory);
    if (tab == std::end(kTabCategories)) return;
    currentTab = static_cast<int>(tab - std::begin(kTabCategories));
    RefreshItems();
}

// Taps add up: two quick ones to the same side leave 832 units to glide, and one to the other side
// takes 416 off again. `Update` does the moving.
void home_ui::onScroll(bool bLeft) { scrollDelta += bLeft ? kScrollStep : -kScrollStep; }

// `RefreshItems` moves the row back to its start and stops the glide, so both are saved before it
// and restored after. Without this, the bar would jump to its beginning each time an item is taken
// or returned.
void home_ui::RefreshCounts() {
    const Vec3 scrolled = content ? content->LocalPosition() : Vec3{};
    const float glide = scrollDelta;
    RefreshItems();
    if (content) Widget::Of(content)->SetAnchoredPosition(scrolled.XY());
    scrollDelta = glide;
}

// Counts the objects under `homeArea` themselves, so an item still held by the finger is included.
// That is what lowers the bar's number as soon as a drag leaves it.
int home_ui::InYard(std::string_view itemID) const {
    int count = 0;
    for (const Ref<ItemDragger>& dragger : DraggersUnder(homeArea)) {
        const Ref<Object> root = dragger->ItemRoot();
        // One that is taken away this frame no longer counts.
        if (dragger->IsItem() && dragger->itemID == itemID && root && root->IsActive()) ++count;
    }
    return count;
}

int home_ui::OnBar(std::string_view itemID) const {
    const auto inventory = InventoryStore::Instance();
    if (!inventory || !inventory->IsLoaded()) return 0;
    int owned = 0;
    for (const inventory_item& entry : inventory->inventory.items) {
        // The inventory may hold several entries of one id, so they are summed, and a negative
        // quantity counts as none. Entries of 2 and 1 with two in the yard leave 1 on the bar;
        // more in the yard than owned gives 0. An inventory that is not loaded also gives 0.
        if (entry.itemID == itemID) owned += std::max(entry.qty, 0);
    }
    return std::max(owned - InYard(itemID), 0);
}

void home_ui::RefreshItems() {
    for (const Ref<Object>& icon : std::exchange(iconList, {})) {
        if (icon) icon->Destroy();
    }
    // The reference may point at one of the icons just destroyed, so it is dropped with them.
    currentDragged = nullptr;
    const Ref<Object> bar = object->Parent();
    const float height = bar ? Widget::Of(bar)->Size().y : 0;
    // `x` is the centre of the next icon, not its left edge. With a bar 100 high the first centre
    // is at 20 + 40 = 60 and the next at 140.
    float x = kFirstIconX + kIconSpacing * height / 2;

    ItemList source;
    const auto catalogue = LocalItemData::Instance();
    const auto inventory = InventoryStore::Instance();
    if (gin::cheat_show_all_items && catalogue) {
        source = catalogue->GetLocalInventory();
    } else if (inventory && inventory->IsLoaded() && catalogue) {
        for (const inventory_item& owned : inventory->inventory.items) {
            const ItemDescriptor* item = catalogue->GetItemDescriptor(owned.itemID);
            // One icon for each garden item of which the bar holds any: those in the yard are not on it.
            if (item && std::ranges::find(source, item) == source.end() && OnBar(owned.itemID) > 0) {
                source.push_back(item);
            }
        }
    }
    for (const ItemDescriptor* item : source) {
        // Filtering happens here and not while gathering, so that the cheat list and the inventory
        // obey the same rules: garden items of the current tab whose `availability` is empty.
        if (!item || !item->availability.empty() || item->type != "garden" ||
            item->subCategory != TabCategory(currentTab)) {
            continue;
        }
        const Ref<Object> icon = Instantiate(refDraggableIcon, {.parent = content});
        iconList.push_back(icon);
        icon->SetLocalScale(kUnitScale);
        if (const auto tool = icon->Find<draggableicon>()) {
            tool->PlaceOnBar({x, 0, 0});
            tool->SetItem(*item);
            tool->count = gin::cheat_show_all_items ? 1 : OnBar(item->itemID);
        }
        x += kIconSpacing * height;
    }
    // After the loop `x` is one step past the last icon's centre. For three icons on a bar 100
    // high it is 300; less half a step and plus the margin makes 280, which leaves 20 units after
    // the last icon as before the first.
    Widget::Of(content)->SetWidth(x - kIconSpacing * height / 2 + kFirstIconX);
    Widget::Of(content)->SetAnchoredPosition({});
    scrollDelta = 0;
}

void home_ui::Update() {
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        if (!tabs[i]) continue;
        const Vec3 at = tabs[i]->LocalPosition();
        tabs[i]->SetLocalPosition(at.WithY(i == currentTab ? kRaisedTabY : kLoweredTabY));
        if (i < static_cast<int>(tabglows.size()) && tabglows[i]) tabglows[i]->SetActive(false);
        if (i < static_cast<int>(backglows.size()) && backglows[i]) backglows[i]->SetActive(i == currentTab);
    }
    if (scrollDelta != 0) {
        // Each frame moves a part of what is left, so the glide slows down as it nears its end: of
        // 416 units, about 28 go in the first frame at 60 frames a second. Such a glide would
        // never quite arrive, so under half a unit the rest is dropped.
        const float step = scrollDelta * kScrollRate * Time::Delta();
        const Ref<Widget> row = Widget::Of(content);
        row->SetAnchoredPosition(content->LocalPosition().XY() + Vec2{step, 0});
        scrollDelta -= step;
        if (std::abs(scrollDelta) < 0.5f) scrollDelta = 0;
    }
    TrackPointerOverBar();
}

// The bar hears the finger come and go by its place on the screen: the whole panel, its tabs too, since what lies
// under it is out of sight.
void home_ui::TrackPointerOverBar() {
    const Ref<Object> panel = Panel();
    const auto rect = panel && isEditMode ? Interface::ScreenRect(panel) : std::nullopt;
    const bool over = rect && rect->Contains(Input::PointerPosition());
    if (over == pointerOverBar) return;
    pointerOverBar = over;
    // An item let go over the bar goes back into it: see its drop.
    if (!over) Exit();
}

// Handles go; an item that stands nowhere goes back to the bar.
void home_ui::DiscardUnplaced() {
    for (const Ref<Object>& child : homeArea->Children()) {
        const auto dragger = child->FindInChildren<ItemDragger>(Inactive::Include);
        // Placed items stay, and so do roots already taken away this frame. A tile copy is neither
        // an item nor a handle and is passed over here, because `Discard` removes copies along
        // with their item.
        if (!dragger || dragger->bPlaced || !child->IsActive()) continue;
        if (dragger->IsItem()) {
            TakeBack(*dragger);
        } else if (dragger->isScaler) {
            ItemDragger::Discard(child);
        }
    }
}

// Goes on only for an icon that is being dragged, and not in the frame in which the finger lifts,
// since a drag that has ended must not create an item.
void home_ui::Exit() {
    if (!currentDragged || !currentDragged->IsDragged() || Input::PointerReleased()) return;
    if (!currentDragged->prefabObject || !currentDragged->itemDescriptor) return;
    const std::string itemID = currentDragged->itemDescriptor->itemID;
    // The last one may already be in the yard; without this check more could be dragged out than
    // are owned. The cheat lifts the limit.
    if (!gin::cheat_show_all_items && OnBar(itemID) < 1) return;
    DiscardUnplaced();
    const Ref<Object> item = Instantiate(currentDragged->prefabObject, {.parent = homeArea});
    const auto dragger = item->FindInChildren<ItemDragger>(Inactive::Include);
    if (dragger) {
        // The id has to be set before the counts are refreshed, because `InYard` finds the new
        // item by it. With 3 owned and 1 in the yard, the bar then goes from 2 to 1.
        dragger->itemID = itemID;
        dragger->StartDrag();
        ItemDragger::SetDraggedItem(dragger->object);
    }
    currentDragged->StopDrag();
    if (const auto selected = ItemDragger::SelectedItem()) {
        if (const auto other = selected->Find<ItemDragger>(); other && other != dragger) other->Unselect();
    }
    RefreshCounts();
}

void home_ui::TakeBack(ItemDragger& item) {
    const Ref<Object> root = item.ItemRoot();
    // A root that is already inactive was taken back before. Stopping here keeps a second call in
    // the same frame from granting the item twice.
    if (!root || !root->IsActive()) return;
    // The bar offers what she owns that is not in the yard: an item that the yard came with, and she never took from
    // the bar, becomes hers there.
    const auto inventory = InventoryStore::Instance();
    if (inventory && inventory->IsLoaded() && !gin::cheat_show_all_items) {
        int owned = 0;
        for (const inventory_item& entry : inventory->inventory.items) {
            if (entry.itemID == item.itemID) owned += std::max(entry.qty, 0);
        }
        // This has to come before `Discard`, while the item still counts as in the yard. Owning 0
        // with 1 standing adds one, so the bar offers 1 once the item is gone; owning 1 with 1
        // standing adds nothing.
        if (owned < InYard(item.itemID)) inventory->AddItemToInventory(item.itemID, 1, "", true);
    }
    item.CancelDrag();
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    ItemDragger::Discard(root);
    if (const auto grid = BuildGrid::Instance()) grid->Cancel();
    RefreshCounts();
}

void home_ui::OnEditModeButton() {
    // The mode flips before anything else, since the code below branches on it, and `BarTop`, the
    // camera limits and the pointer tracking all depend on it.
    isEditMode = !isEditMode;
    AudioSystem::PlaySound(isEditMode ? SoundEffect::UI_BUILDMODE : SoundEffect::UI_CONFIRM_CUSTOM);
    const auto grid = BuildGrid::Instance();
    const Ref<Object> panel = Panel();
    if (isEditMode) {
        // Remembered so that the camera limits can include this place: otherwise the view could be
        // pulled away the moment editing begins.
        if (const Ref<Camera> view = Camera::Main()) editingFrom = view->object->Position().XY();
        if (grid && grid->gridRectObject) grid->gridRectObject->SetActive(true);
        if (panel) panel->SetActive(true);
        if (HudState* hud = HudState::Current()) hud->SetFlag("hide", true);
        RefreshItems();
        return;
    }
    // Runs before the yard is written below, so an item that stands nowhere returns to the bar and
    // is not saved at its earlier place.
    DiscardUnplaced();
    if (const auto selected = ItemDragger::SelectedItem()) {
        if (const auto dragger = selected->Find<ItemDragger>()) dragger->Unselect();
    }
    if (grid) {
        grid->Cancel();
        if (grid->gridRectObject) grid->gridRectObject->SetActive(false);
    }
    for (const Ref<Object>& icon : {rotateIcon, trashIcon}) {
        if (!icon) continue;
        // The tool lets go of its object before it is hidden, so that it does not keep pointing at
        // an item from the last editing.
        if (const auto tool = icon->Find<rotateicon>()) tool->selectedObject = nullptr;
        icon->SetActive(false);
    }
    if (mainUI && !mainUI->IsActive()) mainUI->SetActive(true);
    if (HudState* hud = HudState::Current()) hud->SetFlag("hide", false);
    if (panel) panel->SetActive(false);
    // Cleared by hand so that the next pointer check sees no change. Otherwise hiding the panel
    // would look like the finger leaving the bar and would call `Exit`.
    pointerOverBar = false;
    WriteYard();
}

// Writes whether or not the yard is being edited, unlike the saves on pause, lost focus, quit and
// scene end.
void home_ui::Save() { WriteYard(); }

// Outside edit mode the file was already written on leaving it. A duplicate must not write, or its
// own yard would replace that of the real instance.
void home_ui::SaveWhileEditing() {
    if (isEditMode && !IsDuplicate()) WriteYard();
}

void home_ui::OnPause(bool paused) {
    if (paused) SaveWhileEditing();
}

void home_ui::OnFocus(bool focused) {
    if (!focused) SaveWhileEditing();
}

void home_ui::OnQuit() { SaveWhileEditing(); }

void home_ui::End() { SaveWhileEditing(); }

void home_ui::WriteYard() {
    std::vector<ItemData> records;
    for (const Ref<ItemDragger>& dragger : DraggersUnder(homeArea)) {
        const Ref<Object> root = dragger->ItemRoot();
        if (!dragger->IsItem() || !root || !root->IsActive()) continue;
        // Held, it is written where it stood; one that never stood in the yard is still the bar's.
        const std::optional<Vec3> at = dragger->bPlaced ? std::optional(root->Position()) : dragger->PlacedAt();
        if (!at) continue;
        // The flip is not stored on the dragger but read from the sign of the root's x scale, the
        // same sign that `Load` sets. Only x and y are kept; z comes back as 0.
        records.push_back({dragger->itemID, at->x, at->y, dragger->scaleX, dragger->scaleY, root->LocalScale().x < 0});
    }
    // A failed write is only logged: the yard in the scene stays as it is, and the next save tries
    // again with all of it.
    if (const WriteResult result = Records::Write(kYardFile, records); !result) {
        Log::Warn("The yard could not be saved: ", result.error);
    }
}

Ref<Object> home_ui::AddItem(const Asset<Template>& source, const std::string& itemID, Vec3 position) {
    const Ref<Object> item = Instantiate(source, {.parent = homeArea, .position = position});
    // The id is what counting and saving go by, so it is set as soon as the item exists.
    if (const auto dragger = item->FindInChildren<ItemDragger>(Inactive::Include)) dragger->itemID = itemID;
    return item;
}

void home_ui::AddHouse() {
    if (const Asset<Template> house = roam::Load<Template>(Concat(kTemplateFolder, kHouseID))) {
        AddItem(house, std::string(kHouseID), kHousePosition);
    }
}

// With records, the yard is rebuilt from them alone; without, the scene's own items remain. Either
// way the house is added at its default place unless a record names it, so a yard cannot lose it
// through the file.
void home_ui::Load() {
    const auto grid = BuildGrid::Instance();
    const int columns = grid ? grid->xRes : 0, rows = grid ? grid->yRes : 0;
    const auto records = Files::Exists(kYardFile) ? ReadYardFile(columns, rows) : std::nullopt;
    bool hasHouse = false;
    if (records) {
        // The scene's items have to go first, or they would stand among the loaded ones and be
        // counted and saved with them.
        for (const Ref<ItemDragger>& dragger : DraggersUnder(homeArea)) ItemDragger::Discard(dragger->ItemRoot());
        for (const ItemData& record : *records) {
            hasHouse = hasHouse || record.itemName == kHouseID;
            const Asset<Template> source = roam::Load<Template>(Concat(kTemplateFolder, record.itemName));
            if (!source) continue;
            const Ref<Object> item = AddItem(source, record.itemName, {record.positionX, record.positionY, 0});
            if (record.flipped) {
                const Vec3 scale = item->LocalScale();
                // The absolute value makes the result negative whichever sign the template has:
                // 1.2 and -1.2 both become -1.2, which `WriteYard` reads as flipped again.
                item->SetLocalScale({-std::abs(scale.x), scale.y, scale.z});
            }
            const auto dragger = item->FindInChildren<ItemDragger>(Inactive::Include);
            if (!dragger) continue;
            // Both sizes have to be set before `Rescale`, which builds the tile copies and handles
            // from them. An item that cannot be resized keeps the numbers as its footprint and
            // needs no copies.
            dragger->scaleX = record.scaleX;
            dragger->scaleY = record.scaleY;
            if (dragger->isScalable) dragger->Rescale();
        }
    }
    if (!hasHouse) AddHouse();
    if (const Ref<Object> panel = Panel()) panel->SetActive(false);
}

}  // namespace roam
