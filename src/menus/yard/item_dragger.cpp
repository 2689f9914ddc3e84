#include "menus/yard/item_dragger.h"

#include "core/game_state.h"
#include "items/depth_sorter.h"
#include "menus/yard/build_grid.h"
#include "menus/yard/yard_editor.h"
#include "menus/yard/yard_icons.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr Color kDraggedLook{1, 1, 1, 0.65f};
constexpr Color kUnplacedLook{1, 0.25f, 0.25f, 0.5f};
constexpr float kEaseRate = 4;     ///< Of the way left, a second.
constexpr float kLiftOnStart = 1;  ///< World units between the finger and a new item.
constexpr float kHighEdge = 0.9f;  ///< Viewport shares at which a dragged item scrolls the camera.
constexpr float kSideEdge = 0.1f;

/// Used where no local player holds the drag and the selection.
Ref<Object> yardDragged, yardSelected;

Ref<ItemDragger> DraggerOf(const Ref<Object>& object) { return object ? object->Find<ItemDragger>() : nullptr; }

Vec3 Flat(Vec2 point) { return {point, 0}; }

}  // namespace

ROAM_COMPONENT(ItemDragger);

void ItemDragger::Describe(Type<ItemDragger>& type) {
    type.Field("groundOccluder", &ItemDragger::groundOccluder);
    type.Field("bDragged", &ItemDragger::bDragged).InspectOnly();
    type.Field("bPlaced", &ItemDragger::bPlaced).InspectOnly();
    type.Field("isScalable", &ItemDragger::isScalable);
    type.Field("isScaler", &ItemDragger::isScaler);
    type.Field("draggerParent", &ItemDragger::draggerParent).InspectOnly();
    type.Field("refScalerObject", &ItemDragger::refScalerObject);
    type.Field("scaleX", &ItemDragger::scaleX);
    type.Field("scaleY", &ItemDragger::scaleY);
    type.Field("offsetX", &ItemDragger::offsetX).InspectOnly();
    type.Field("offsetY", &ItemDragger::offsetY).InspectOnly();
    type.Field("scalerIndex", &ItemDragger::scalerIndex).InspectOnly();
    type.Field("itemID", &ItemDragger::itemID);
    type.Field("itemType", &ItemDragger::itemType);
    type.Field("selected", &ItemDragger::selected).InspectOnly();
}

Ref<Object> ItemDragger::DraggedItem() {
    const auto player = PlayerControlMain::Local();
    return player ? player->draggedItem : yardDragged;
}

void ItemDragger::SetDraggedItem(Ref<Object> dragger) {
    if (const auto player = PlayerControlMain::Local()) player->draggedItem = dragger;
    yardDragged = dragger;
}

Ref<Object> ItemDragger::SelectedItem() {
    const auto player = PlayerControlMain::Local();
    return player ? player->selectedItem : yardSelected;
}

void ItemDragger::SetSelectedItem(Ref<Object> dragger) {
    if (const auto player = PlayerControlMain::Local()) player->selectedItem = dragger;
    yardSelected = dragger;
}

void ItemDragger::Discard(const Ref<Object>& root) {
    if (!root) return;
    root->SetActive(false);
    root->Destroy();
}

Vec2 ItemDragger::EdgeScroll(Vec2 viewport, float frameTime, float lowEdge) {
    const float step = kEdgeScrollSpeed * frameTime;
    Vec2 move;
    if (viewport.y < lowEdge) {
        move.y = -step;
    } else if (viewport.y > kHighEdge) {
        move.y = step;
    }
    if (viewport.x < kSideEdge) {
        move.x = -step;
    } else if (viewport.x > kHighEdge) {
        move.x = step;
    }
    return move;
}

void ItemDragger::Wake() { targetPosition = ItemRoot() ? ItemRoot()->Position() : object->Position(); }

bool ItemDragger::IsEditMode() const { return home_ui::IsEditing(); }

Ref<ItemDragger> ItemDragger::Owner() const { return DraggerOf(draggerParent); }

Ref<ItemDragger> ItemDragger::Handle(int side) const {
    return scalerObjects[side] ? scalerObjects[side]->FindInChildren<ItemDragger>(Inactive::Include) : nullptr;
}

Vec3 ItemDragger::GroundOffset() const {
    return groundOccluder ? groundOccluder->Position() - object->Position() : Vec3{};
}

Vec3 ItemDragger::SnappedRoot(Vec3 wanted) const {
    const auto grid = BuildGrid::Instance();
    if (!grid) return wanted;
    const Vec3 ground = GroundOffset();
    return grid->GridPos(wanted + ground) - ground;
}

void ItemDragger::Update() {
    const Ref<Object> root = ItemRoot();
    if (!root) return;
    if (isScalable && IsItem()) Resize();
    if (!isScaler) Shade();
    if (!root->IsActive()) return;  // Taken back to the bar while it shaded.
    if (IsEditMode() && Input::PointerPressed() && !gin::IsPointerOverUI()) Pick();
    if (const auto editor = home_ui::Instance()) {
        for (const Ref<Object>& icon : {editor->rotateIcon, editor->trashIcon}) {
            const auto tool = icon ? icon->Find<rotateicon>() : nullptr;
            if (tool && !tool->selectedObject && icon->IsActive()) icon->SetActive(false);
        }
    }
    if (Input::PointerHeld() && !Input::PointerPressed() && bDragged) {
        Follow();
        ScrollAtEdges();
    }
    if (Input::PointerReleased() && bDragged) {
        bDragged = false;
        SetDraggedItem(nullptr);
        if (IsItem()) Drop();
        if (!root->IsActive()) return;
    }
    if (isScaler) targetPosition = root->Position();
    if (const auto depth = root->Find<depthsortobject>()) {
        const bool held = bDragged && !Input::PointerPressed();
        depth->alwaysOnTop = held || (!bDragged && !bPlaced);
    }
    // A resting item is left alone, so that the physics has nothing of it to bring up to date.
    if (targetPosition == root->Position()) return;
    root->SetPosition(root->Position() + (targetPosition - root->Position()) * (kEaseRate * Time::Delta()));
}

// Once a frame, by the item or the handle that the finger holds: tile copies count as dragged, but never scroll.
void ItemDragger::ScrollAtEdges() {
    const auto camera = FollowCam::Instance();
    const auto editor = home_ui::Instance();
    if (!camera || !editor || Screen::Width() <= 0 || Screen::Height() <= 0) return;
    const Vec2 pointer = Input::PointerPosition();
    const Vec2 viewport{pointer.x / static_cast<float>(Screen::Width()),
                        pointer.y / static_cast<float>(Screen::Height())};
    // Over the bar the view goes on down the yard, and the thing comes out above the bar where the finger goes up.
    const float barTop = editor->BarTop();
    const Vec2 move = EdgeScroll(viewport, Time::Delta(), barTop > 0 ? barTop : kLowEdge);
    if (move == Vec2{}) return;
    const Vec3 at = camera->object->Position();
    const Vec2 moved = editor->KeepViewInYard(at.XY() + move);
    if (moved == at.XY()) return;
    camera->object->SetPosition({moved, at.z});
    // The finger holds still on the screen, so the thing under it goes along with the view.
    Follow();
}

void ItemDragger::Resize() {
    const auto grid = BuildGrid::Instance();
    if (!grid || !groundOccluder) return;
    const Vec2 centre = grid->LatticeCoord(groundOccluder->Position());
    for (int side = 0; side < 4; ++side) {
        // Only a handle that the finger holds resizes: the others ride along with the item, also where its drag
        // takes them off the grid.
        const auto handle = Handle(side);
        if (!handle || !handle->bDragged) continue;
        const Vec2 cell = grid->LatticeCoord(scalerObjects[side]->Position());
        const int dx = static_cast<int>(cell.x - centre.x), dy = static_cast<int>(cell.y - centre.y);
        const bool horizontal = side == kLeft || side == kRight;
        const int along = horizontal ? dx : dy;
        // The item's first column or row; the left or top handle never moves it off the grid.
        const int first = static_cast<int>(horizontal ? centre.x : centre.y);
        int& size = horizontal ? scaleX : scaleY;
        const Vec3 step = horizontal ? grid->xVec : grid->yVec;
        if (side == kRight || side == kBottom) {
            // Pulled past the grid's far edge, the item grows to the edge and no further; it never shrinks for it.
            const int room = (horizontal ? grid->xRes : grid->yRes) - first;
            const int wanted = along > size ? std::max(std::min(along, room), size) : along;
            if (wanted < 1 || wanted == size) continue;
            ResizeTo(size, wanted, {});
        } else if (along <= -2 && first >= 1) {
            ResizeTo(size, size + 1, -step);
        } else if (along >= 0 && size >= 2) {
            ResizeTo(size, size - 1, step);
        }
    }
}

void ItemDragger::ResizeTo(int& size, int wanted, Vec3 move) {
    const Ref<Object> root = ItemRoot();
    const int before = size;
    const bool wasPlaced = bPlaced;
    UnplaceIfNeeded();
    size = wanted;
    root->SetPosition(root->Position() + move);
    targetPosition = root->Position();
    Rescale();
    // A stretch over another item, or off the grid, is not taken: the item keeps the size and the place it had.
    if (bPlaced || !wasPlaced) return;
    size = before;
    root->SetPosition(root->Position() - move);
    targetPosition = root->Position();
    Rescale();
}

void ItemDragger::SetLooks(Color color, bool colliderOn) {
    if (look && look->first == color && look->second == colliderOn) return;
    look = {color, colliderOn};
    const Ref<Object> root = ItemRoot();
    for (const Ref<SpriteRenderer>& sprite : root->FindAllInChildren<SpriteRenderer>(Inactive::Include)) {
        sprite->color = color;
    }
    if (const auto collider = root->Find<Collider>()) collider->SetEnabled(colliderOn);
}

void ItemDragger::Shade() {
    const auto grid = BuildGrid::Instance();
    const auto owner = Owner();
    const bool dragged = bDragged || (owner && owner->bDragged);
    if (dragged) {
        SetLooks(kDraggedLook, false);
        if (bDragged && IsItem() && grid) grid->ShapeObject(object, false);
        return;
    }
    const bool placed = bPlaced && (!owner || owner->bPlaced);
    SetLooks(placed ? kWhite : kUnplacedLook, placed);
    if (!IsItem() || bPlaced || !grid) return;
    // An item that was built where it cannot stand, as from a yard file of an older grid, goes to the bar.
    if (!TryPlace()) {
        if (const auto editor = home_ui::Instance()) editor->TakeBack(*this);
    }
}

bool ItemDragger::TryPlace() {
    const auto grid = BuildGrid::Instance();
    const Ref<Object> root = ItemRoot();
    if (!grid || !root) return false;
    if (bPlaced) return true;
    const Vec3 before = root->Position();
    root->SetPosition(SnappedRoot(before));
    bPlaced = grid->PlaceObject(object);
    if (!bPlaced) {
        root->SetPosition(before);
        return false;
    }
    targetPosition = root->Position();
    placedAt = targetPosition;
    return true;
}

void ItemDragger::Drop() {
    const auto editor = home_ui::Instance();
    // Let go over the bar, or where it cannot stand, it goes back to the bar: nothing that she owns is left lying
    // about unplaced, to be swept away later. The house, which no bar holds, goes back to where it stood.
    const bool overBar = editor && editor->IsPointerOverBar();
    if (!overBar && TryPlace()) return;
    if (const auto grid = BuildGrid::Instance()) grid->Cancel();
    if (itemID == home_ui::kHouseID && placedAt) {
        ItemRoot()->SetPosition(*placedAt);
        if (TryPlace()) return;
    }
    if (editor) editor->TakeBack(*this);
}

Ref<Object> ItemDragger::PressedAt(Vec2 world) {
    const std::vector<Ref<Collider>> hits = Physics::AtPoint(world);
    for (const Ref<Collider>& hit : hits) {
        if (const auto tool = hit->object->Find<rotateicon>(); tool && tool->IsArmedAt(world)) return nullptr;
    }
    const Ref<Object> selected = SelectedItem();
    std::vector<Ref<Object>> items;
    for (const Ref<Collider>& hit : hits) {
        const auto dragger = hit->object->Find<ItemDragger>();
        if (!dragger || !hit->IsOn() || !dragger->ItemRoot() || !dragger->ItemRoot()->IsActive()) continue;
        // The selected item's handles hold what lies under them.
        if (dragger->isScaler) {
            if (selected && dragger->draggerParent == selected) return dragger->object;
            continue;
        }
        const Ref<Object> item = dragger->draggerParent ? dragger->draggerParent : dragger->object;
        if (item && std::ranges::find(items, item) == items.end()) items.push_back(item);
    }
    if (items.empty()) return nullptr;
    // What stands on the cell under the finger comes before what only reaches over it, as a tree's crown over a
    // tile behind it.
    if (const auto grid = BuildGrid::Instance()) {
        const Vec2 cell = grid->LatticeCoord(Flat(world));
        const Ref<Object> occupant = grid->OccupantAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
        if (occupant && std::ranges::find(items, occupant) != items.end()) return occupant;
    }
    const auto drawnOver = [](const Ref<Object>& a, const Ref<Object>& b) {
        const auto sa = a->Parent()->Find<SpriteRenderer>(), sb = b->Parent()->Find<SpriteRenderer>();
        const auto key = [](const Ref<SpriteRenderer>& sprite) {
            return sprite ? std::pair{static_cast<int>(sprite->sortingLayer), sprite->order} : std::pair{0, 0};
        };
        return key(sa) < key(sb);
    };
    return *std::ranges::max_element(items, drawnOver);
}

void ItemDragger::Pick() {
    if (draggerParent && !isScaler) return;  // A tile copy: its item picks itself.
    // Every dragger asks in the same frame; the answer is worked out once.
    static int64_t decidedFrame = -1;
    static Ref<Object> pressed;
    if (decidedFrame != Time::Frame()) {
        decidedFrame = Time::Frame();
        pressed = PressedAt(PointerWorldPoint());
    }
    if (pressed != object) {
        // A press on another item takes the selection from this one; a press on the ground or on a tool leaves it.
        if (pressed && selected && !isScaler) {
            const auto other = DraggerOf(pressed);
            if (other && !other->isScaler) Unselect();
        }
        return;
    }
    bDragged = true;
    grabOffset = ItemRoot()->Position() - Flat(PointerWorldPoint());
    if (!isScaler) {
        UnplaceIfNeeded();
        Unselect();
        Select();
        ShowIcons(ItemRoot());
        if (const auto other = DraggerOf(DraggedItem()); other && other.Get() != this) other->CancelDrag();
    }
    SetDraggedItem(object);
}

void ItemDragger::Follow() {
    const auto grid = BuildGrid::Instance();
    const Ref<Object> root = ItemRoot();
    const Vec3 finger = Flat(PointerWorldPoint()) + grabOffset;
    if (!isScaler) {
        if (draggerParent) return;  // The item moves its copies.
        targetPosition = SnappedRoot(finger);
        if (grid) {
            for (const Ref<Object>& copy : draggerChilden) {
                const auto tile = copy->FindInChildren<ItemDragger>(Inactive::Include);
                if (!tile) continue;
                tile->targetPosition = targetPosition + grid->xVec * static_cast<float>(tile->offsetX) +
                                       grid->yVec * static_cast<float>(tile->offsetY);
                copy->SetPosition(tile->targetPosition);
            }
        }
    } else if (const auto owner = Owner(); owner && owner->groundOccluder && grid) {
        const Vec3 origin = owner->groundOccluder->Position();
        const Vec2 away = (finger - origin).XY();
        const bool horizontal = scalerIndex == kLeft || scalerIndex == kRight;
        const Vec3 axis = horizontal ? grid->xNorm : grid->yNorm;
        const Vec3 across = horizontal ? grid->yVec * (static_cast<float>(owner->scaleY - 1) / 2)
                                       : grid->xVec * (static_cast<float>(owner->scaleX - 1) / 2);
        targetPosition = origin + axis * Dot(away, axis.XY()) + across;
    }
    root->SetPosition(targetPosition);
    if (isScalable) PlaceHandles();
}

void ItemDragger::ShowIcons(Ref<Object> selectedRoot) const {
    const auto editor = home_ui::Instance();
    if (!editor) return;
    for (const Ref<Object>& icon : {editor->rotateIcon, editor->trashIcon}) {
        if (!icon) continue;
        // The house is not for the bin: a yard without it has it back at the next start.
        const bool shown = icon != editor->trashIcon || itemID != home_ui::kHouseID;
        if (const auto tool = icon->Find<rotateicon>()) tool->selectedObject = shown ? selectedRoot : nullptr;
        icon->SetActive(shown);
    }
}

void ItemDragger::StartDrag() {
    bDragged = true;
    grabOffset = {};  // It rises over the finger, and comes under it as soon as the finger moves.
    targetPosition = Flat(PointerWorldPoint() + Vec2{0, kLiftOnStart});
    ItemRoot()->SetPosition(targetPosition);
    ShowIcons(ItemRoot());
}

void ItemDragger::UnplaceIfNeeded() {
    if (!bPlaced) return;
    placedAt = ItemRoot() ? std::optional(ItemRoot()->Position()) : std::nullopt;
    if (const auto grid = BuildGrid::Instance()) grid->UnplaceObject(object);
    bPlaced = false;
}

Vec3 ItemDragger::HandleOffset(int side) const {
    const auto grid = BuildGrid::Instance();
    if (!grid) return {};
    const Vec3 x = grid->xVec, y = grid->yVec;
    const auto half = [](int size) { return static_cast<float>(size - 1) / 2; };
    switch (side) {
        case kRight: return x * static_cast<float>(scaleX) + y * half(scaleY);
        case kBottom: return y * static_cast<float>(scaleY) + x * half(scaleX);
        case kLeft: return -x + y * half(scaleY);
        default: return -y + x * half(scaleX);
    }
}

void ItemDragger::PlaceHandles() {
    if (!groundOccluder) return;
    for (int side = 0; side < 4; ++side) {
        if (!scalerObjects[side]) continue;
        scalerObjects[side]->SetPosition(groundOccluder->Position() + HandleOffset(side));
        if (const auto handle = Handle(side)) handle->targetPosition = scalerObjects[side]->Position();
    }
}

void ItemDragger::Rescale() {
    UnplaceIfNeeded();  // Placed again at its new size; else it would find its own cells taken.
    for (const Ref<Object>& copy : std::exchange(draggerChilden, {})) {
        if (copy) copy->Destroy();
    }
    const auto grid = BuildGrid::Instance();
    const Ref<Object> root = ItemRoot();
    scaleX = std::max(scaleX, 1);
    scaleY = std::max(scaleY, 1);
    if (grid) {
        for (int row = 0; row < scaleY; ++row) {
            for (int column = 0; column < scaleX; ++column) {
                if (row == 0 && column == 0) continue;
                const Vec3 at =
                    root->Position() + grid->xVec * static_cast<float>(column) + grid->yVec * static_cast<float>(row);
                const Ref<Object> copy = Instantiate(root, {.parent = root->Parent(), .position = at});
                const auto tile = copy->FindInChildren<ItemDragger>(Inactive::Include);
                tile->draggerChilden.clear();
                tile->scalerObjects = {};
                tile->selected = false;
                tile->bDragged = false;
                tile->draggerParent = object;
                tile->isScalable = false;
                tile->offsetX = column;
                tile->offsetY = row;
                tile->bPlaced = true;
                tile->targetPosition = at;
                draggerChilden.push_back(copy);
            }
        }
    }
    PlaceHandles();
    bPlaced = grid && grid->PlaceObject(object);
    if (bPlaced) placedAt = root->Position();
}

void ItemDragger::Select() {
    if (selected) return;
    if (const auto other = DraggerOf(SelectedItem()); other && other.Get() != this) other->Unselect();
    SetSelectedItem(object);
    if (isScalable && refScalerObject && groundOccluder) {
        const Ref<Object> root = ItemRoot();
        for (int side = 0; side < 4; ++side) {
            const Ref<Object> handle =
                Instantiate(refScalerObject, {.parent = root->Parent(), .position = groundOccluder->Position()});
            // The handle's picture points along its side's axis, and outward.
            if (side == kBottom || side == kTop) handle->SetLocalAngle(90);
            const Vec3 scale = handle->LocalScale();
            const bool flipX = side == kLeft || side == kTop, flipY = side == kBottom || side == kLeft;
            handle->SetLocalScale({flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y, scale.z});
            if (const auto dragger = handle->FindInChildren<ItemDragger>(Inactive::Include)) {
                dragger->draggerParent = object;
                dragger->scalerIndex = side;
            }
            scalerObjects[side] = handle;
        }
        PlaceHandles();
    }
    selected = true;
}

void ItemDragger::Unselect() {
    if (!selected) return;
    if (SelectedItem() == object) SetSelectedItem(nullptr);
    for (Ref<Object>& handle : scalerObjects) {
        if (handle) handle->Destroy();
        handle = nullptr;
    }
    selected = false;
}

void ItemDragger::CancelDrag() {
    if (!bDragged) return;
    bDragged = false;
    SetDraggedItem(nullptr);
}

void ItemDragger::End() {
    // Gone, it frees its cells: none stays taken by nothing.
    if (IsItem()) UnplaceIfNeeded();
    Unselect();
    if (DraggedItem() == object) SetDraggedItem(nullptr);
    for (const Ref<Object>& copy : std::exchange(draggerChilden, {})) {
        if (copy) copy->Destroy();
    }
}

}  // namespace roam
