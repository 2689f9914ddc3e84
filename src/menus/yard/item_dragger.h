#pragma once

#include <array>
#include <optional>
#include <utility>

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Template;

/// What kind of garden item it is; no rule of the editor depends on it.
enum class ItemType { FURNITURE, VEGETATION, GROUND, FENCE, BUILDING, MISC };

/// Makes a garden item of the yard editable on the build grid. It sits on the item's dragger object, a child of the
/// item's root, with the pick collider; the footprint colliders are its children. The same component runs on each tile
/// copy of a resizable item (`draggerParent` set) and on each resize handle (`isScaler`).
class ItemDragger : public Component {
public:
    static void Describe(Type<ItemDragger>& type);

    /// Sides of a resize handle.
    static constexpr int kRight = 0, kBottom = 1, kLeft = 2, kTop = 3;
    /// World units a second that the camera moves while a dragged item is held near an edge of the screen.
    static constexpr float kEdgeScrollSpeed = 5;

    Ref<Object> groundOccluder;  ///< The item's ground point, which snaps to a cell centre.
    bool bDragged = false;
    bool bPlaced = false;
    bool isScalable = false;
    bool isScaler = false;
    Ref<Object> draggerParent;  ///< For a tile copy or a handle: the dragger object of its item.
    Asset<Template> refScalerObject;
    int scaleX = 1;  ///< Footprint size in cells, and tiles along x.
    int scaleY = 1;
    int offsetX = 0;  ///< For a tile copy: its column and row in the tiling.
    int offsetY = 0;
    int scalerIndex = 0;  ///< For a handle: its side.
    std::string itemID;
    ItemType itemType = ItemType::MISC;

    /// Who drags and who is selected: the local player's controller holds both, or, in a scene without one, the
    /// yard itself.
    static Ref<Object> DraggedItem();
    static void SetDraggedItem(Ref<Object> dragger);
    static Ref<Object> SelectedItem();
    static void SetSelectedItem(Ref<Object> dragger);

    /// Takes a yard item away at once, with its copies and handles. Destruction waits for the frame's end, and until
    /// then the item would still update: it would take cells that nothing frees again, or shade them.
    static void Discard(const Ref<Object>& root);

    /// Viewport share above the screen's bottom below which a dragged thing scrolls the view down.
    static constexpr float kLowEdge = 0.2f;
    /// The camera's move this frame for a finger at that viewport point (0 to 1 across the screen).
    static Vec2 EdgeScroll(Vec2 viewport, float frameTime, float lowEdge = kLowEdge);
    /// The dragger object that a press at that world point takes this frame: the bin or the flip icon, where it showed,
    /// takes it from everything; else a handle of the selected item; else the item that stands on the cell under the
    /// finger; else the item drawn in front. Null for none.
    static Ref<Object> PressedAt(Vec2 world);

    bool IsItem() const { return !draggerParent && !isScaler; }
    Ref<Object> ItemRoot() const { return object->Parent(); }
    const std::vector<Ref<Object>>& TileCopies() const { return draggerChilden; }

    /// Puts a new item from the bar under the finger, dragged.
    void StartDrag();
    void UnplaceIfNeeded();
    /// Rebuilds the tile copies and handles for the present size, then places the item.
    void Rescale();
    void Select();
    void Unselect();
    void CancelDrag();
    bool IsSelected() const { return selected; }
    /// Where the item's root stood when it was last placed, if it ever was.
    const std::optional<Vec3>& PlacedAt() const { return placedAt; }
    /// Places the item where its root stands now, snapped; false, and nothing changed, when it cannot stand there.
    bool TryPlace();

    void Wake() override;
    void Update() override;
    void End() override;

private:
    bool IsEditMode() const;
    void Resize();
    void Shade();
    void Pick();
    void Follow();
    void ScrollAtEdges();
    void Drop();
    /// Sets a size from a handle, and takes it back when the item could not stand at it.
    void ResizeTo(int& size, int wanted, Vec3 move);
    void ShowIcons(Ref<Object> selected) const;
    void SetLooks(Color color, bool colliderOn);
    Vec3 GroundOffset() const;
    Vec3 SnappedRoot(Vec3 wanted) const;
    Vec3 HandleOffset(int side) const;
    void PlaceHandles();
    Ref<ItemDragger> Owner() const;  ///< The dragger of the item that a copy or handle belongs to.
    Ref<ItemDragger> Handle(int side) const;

    bool selected = false;
    std::optional<std::pair<Color, bool>>
        look;  ///< The colour and collider last set, to be set again only on a change.
    std::vector<Ref<Object>> draggerChilden;
    std::array<Ref<Object>, 4> scalerObjects;
    Vec3 targetPosition;
    Vec3 grabOffset;  ///< From the finger to the root, kept while dragged, so that a tap moves nothing.
    std::optional<Vec3> placedAt;
};

}  // namespace roam
