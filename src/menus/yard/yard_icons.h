#pragma once

#include "core/catalogue/records.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace roam {

class Label;
class Sprite;
class Template;

/// One garden item on the yard editor's bar. A press picks it up; it follows the finger until it is lifted, and
/// dragged off the bar it becomes an item of the yard.
class draggableicon : public Component, public PointerHandler {
public:
    static void Describe(Type<draggableicon>& type);

    Ref<Object> gfxObject;  ///< Shows the item's picture.
    Asset<Template> prefabObject;
    int count = 1;
    Ref<Label> countObject;
    const ItemDescriptor* itemDescriptor = nullptr;

    void SetItem(const ItemDescriptor& desc);
    /// Its place on the bar, to which it returns.
    void PlaceOnBar(Vec3 localPosition);
    void StartDrag();
    /// Back to its place on the bar.
    void StopDrag();
    void SetGraphics(const Asset<Sprite>& sprite);
    bool IsDragged() const { return bDragged; }

    void Wake() override;
    void Update() override;
    void OnPointerDown(const PointerEvent&) override;
    /// The bar never scrolls under a finger that holds an icon.
    bool TakesDrag(Vec2) const override { return true; }

private:
    void CatchTouches(bool catches);
    void FollowPointer();

    Vec3 startPosition;
    bool bDragged = false;
    AssetRequest<Sprite> loadOperation;
    AssetRequest<Template> loadPrefabOperation;
};

/// The flip icon or the delete icon, floating over the item picked last.
class rotateicon : public Component {
public:
    static void Describe(Type<rotateicon>& type);

    Ref<Object> selectedObject;  ///< The root of the item it acts on.
    bool isDeleteIcon = false;

    /// Whether a press at that world point, in this frame, began on the icon as it showed in the frame before, over
    /// the item it showed for. An icon that came under the finger in this very frame takes no press.
    bool IsArmedAt(Vec2 world) const;

    void Update() override;
    void LateUpdate() override;

private:
    void Act();

    Ref<Object> shownFor;  ///< What it showed over at the end of the last frame, and where.
    Vec3 shownAt;
};

}  // namespace roam
