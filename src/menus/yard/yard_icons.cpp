#include "menus/yard/yard_icons.h"

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "menus/yard/item_dragger.h"
#include "menus/yard/yard_editor.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"

namespace roam {
namespace {

/// From the item's root, in world units: the delete icon to its right, the flip icon to its left, both above it, or
/// both below it where the interface covers either place above.
constexpr Vec3 kDeleteIconOffset{0.75f, 2, 0};
constexpr Vec3 kFlipIconOffset{-0.75f, 2, 0};
constexpr Vec3 kBelowInstead{0, -2.9f, 0};
constexpr float kIconRadius = 0.55f;  ///< World units, as its collider.

/// Whether any of the icon's disc at that world point lies under an element of the interface.
bool UnderInterface(Vec3 at) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    std::vector<Vec2> points{camera->WorldToScreen(at.XY())};
    for (const Vec2 edge : {Vec2{kIconRadius, 0}, {-kIconRadius, 0}, {0, kIconRadius}, {0, -kIconRadius}}) {
        points.push_back(camera->WorldToScreen(at.XY() + edge));
    }
    return Interface::HitsAny(points);
}

/// Where the flip or the delete icon stands over an item at `root`.
Vec3 IconPlace(Vec3 root, bool isDeleteIcon) {
    const Vec3 own = isDeleteIcon ? kDeleteIconOffset : kFlipIconOffset;
    if (!UnderInterface(root + kDeleteIconOffset) && !UnderInterface(root + kFlipIconOffset)) return root + own;
    return root + own + kBelowInstead;
}

}  // namespace

ROAM_COMPONENT(draggableicon);
ROAM_COMPONENT(rotateicon);

void draggableicon::Describe(Type<draggableicon>& type) {
    type.Field("gfxObject", &draggableicon::gfxObject).Required();
    type.Field("countObject", &draggableicon::countObject);
    type.Field("count", &draggableicon::count).InspectOnly();
    type.Field("bDragged", &draggableicon::bDragged).InspectOnly();
}

void draggableicon::Wake() { startPosition = object->LocalPosition(); }

void draggableicon::PlaceOnBar(Vec3 localPosition) {
    object->SetLocalPosition(localPosition);
    startPosition = localPosition;
}

void draggableicon::SetItem(const ItemDescriptor& desc) {
    itemDescriptor = &desc;
    object->name = desc.itemID;  // So that a finger, or a script, can find it.
    loadOperation = LoadAsync<Sprite>(Concat(home_ui::kPictureFolder, desc.itemID));
    loadPrefabOperation = LoadAsync<Template>(Concat(home_ui::kTemplateFolder, desc.itemID));
}

void draggableicon::SetGraphics(const Asset<Sprite>& sprite) {
    if (const auto image = gfxObject->Find<Image>()) {
        image->sprite = sprite;
        image->color = kWhite;
    }
}

void draggableicon::CatchTouches(bool catches) {
    if (const auto image = object->Find<Image>()) image->catchesTouches = catches;
    if (const auto image = gfxObject->Find<Image>()) image->catchesTouches = catches;
}

void draggableicon::OnPointerDown(const PointerEvent&) {
    bDragged = true;
    CatchTouches(false);  // The bar beneath it hears where the finger goes.
    if (const auto editor = home_ui::Instance()) editor->currentDragged = this;
}

void draggableicon::StartDrag() {
    bDragged = true;
    CatchTouches(false);
}

void draggableicon::StopDrag() {
    object->SetLocalPosition(startPosition);
    bDragged = false;
    CatchTouches(true);
    if (const auto editor = home_ui::Instance(); editor && editor->currentDragged.Get() == this) {
        editor->currentDragged = nullptr;
    }
}

void draggableicon::FollowPointer() {
    const Ref<Object> parent = object->Parent();
    if (!parent) return;
    const Vec2 local = Interface::ScreenToLocal(parent, Input::PointerPosition());
    object->SetLocalPosition({local, startPosition.z});
}

void draggableicon::Update() {
    if (loadOperation && loadOperation.IsDone()) {
        SetGraphics(loadOperation.Result());
        loadOperation = {};
    }
    if (loadPrefabOperation && loadPrefabOperation.IsDone()) {
        if (const Asset<Template> loaded = loadPrefabOperation.Result()) prefabObject = loaded;
        loadPrefabOperation = {};
    }
    if (bDragged) FollowPointer();
    if (Input::PointerReleased() && bDragged) StopDrag();
    if (countObject) countObject->SetText("");  // The bar shows no counts.
}

void rotateicon::Describe(Type<rotateicon>& type) {
    type.Field("selectedObject", &rotateicon::selectedObject).InspectOnly();
    type.Field("isDeleteIcon", &rotateicon::isDeleteIcon);
}

void rotateicon::Update() {
    if (!selectedObject) {
        object->SetActive(false);
        return;
    }
    // A press on the interface, such as the edit button's, is the interface's alone.
    if (Input::PointerPressed() && !gin::IsPointerOverUI() && IsArmedAt(PointerWorldPoint())) {
        Act();
        if (!selectedObject) return;
    }
    object->SetPosition(IconPlace(selectedObject->Position(), isDeleteIcon));
}

void rotateicon::LateUpdate() {
    const bool shown = object->IsActiveInHierarchy() && selectedObject;
    shownFor = shown ? selectedObject : nullptr;
    if (shown) shownAt = object->Position();
}

bool rotateicon::IsArmedAt(Vec2 world) const {
    return shownFor && selectedObject == shownFor && object->IsActiveInHierarchy() &&
           Distance(world, shownAt.XY()) <= kIconRadius;
}

void rotateicon::Act() {
    const Ref<Object> item = selectedObject;
    const auto dragger = item->FindInChildren<ItemDragger>(Inactive::Include);
    if (dragger) dragger->UnplaceIfNeeded();
    if (isDeleteIcon) {
        AudioSystem::PlaySound(SoundEffect::SFX_TRASH_PICKUP);
        ItemDragger::Discard(item);
        if (const auto editor = home_ui::Instance(); editor && editor->rotateIcon) {
            if (const auto flip = editor->rotateIcon->Find<rotateicon>()) flip->selectedObject = nullptr;
            // One from the shop's cart is still hers, on the bar.
            editor->RefreshCounts();
        }
        selectedObject = nullptr;
        return;
    }
    const auto mirror = [&] {
        const Vec3 scale = item->LocalScale();
        item->SetLocalScale({-scale.x, scale.y, scale.z});
        // Tile copies face the same way as their item.
        if (!dragger) return;
        for (const Ref<Object>& copy : dragger->TileCopies()) {
            if (!copy) continue;
            const Vec3 copyScale = copy->LocalScale();
            copy->SetLocalScale({-copyScale.x, copyScale.y, copyScale.z});
        }
    };
    mirror();
    // Mirrored, it stands where it stood; an item whose mirrored footprint would not stand there keeps its side.
    if (dragger && !dragger->IsItem()) return;
    if (dragger && !dragger->bDragged && !dragger->TryPlace()) {
        mirror();
        dragger->TryPlace();
        AudioSystem::PlaySound(SoundEffect::UI_BUYFAIL);
        return;
    }
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

}  // namespace roam
