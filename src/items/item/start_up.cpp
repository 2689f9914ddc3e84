/*
 * Brings an item from its authored state to a playable one and records the pose, depth, scale,
 * surfaces and colours that it starts with. OnBuilt fills in the surface and container links, and
 * Start later reads them to record where the item belongs, so the second relies on the first.
 * SetItemScale and SetItemScaleInHand fit the size to a town or indoor scene and share
 * bScaleLoaded, so an item that one of them has handled is passed over by the other. Sizes mostly
 * go through Resize, which keeps originalScale equal to the object's local scale.
 */
#include "avatar/character_renderer.h"
#include "core/scene_config.h"
#include "core/shared_room.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/sprite_handler.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_check.h"

namespace roam {
namespace {

constexpr float kBabyScale = 0.9f;
// An absolute local scale, not a factor: it replaces whatever size the vinyl had before.
constexpr float kHeldVinylScaleOutdoors = 1.24f;
constexpr float kHeldVinylScaleIndoors = 1.8f;

/// Content names the surface that an item begins on; the rest follows as it would from a drop.
void SettleOnAuthoredSurface(DollhouseItem& item) {
    const Ref<DollhouseSurface> surface = item.placedOnSurface;
    // The other surface types need no second link; for them placedOnSurface is enough.
    switch (surface->surfaceType) {
        case SurfaceType::MOVE: item.moveSurface = surface; break;
        case SurfaceType::ATTACH:
        case SurfaceType::FLOOR_ATTACH:
        case SurfaceType::CLOTHES_HANGER: item.attachedToSurface = surface; break;
        default: break;
    }
    // A container that the item already has wins over the one of its surface, and the hiding flag
    // is only taken together with the container.
    if (!item.containerReference) {
        item.containerReference = surface->containerReference;
        item.doesContainerHideThis = surface->doesContainerHideThis;
    }
    // An elevation of 0 counts as not set. On a surface of height 0.5 a sorter at 0 moves to 0.5,
    // while one authored at 0.2 stays there. Inactive parts are included, so a part that is shown
    // later sorts correctly too.
    for (const Ref<depthsortobject> sorter : item.object->FindAllInChildren<depthsortobject>(Inactive::Include)) {
        if (sorter->elevation == 0) sorter->elevation = surface->surfaceHeight;
    }
}

void RememberPose(DollhouseItem& item) {
    const Object& object = *item.object;
    item.startingAngle = item.targetAngle = DeltaAngle(0, object.LocalAngle());
    if (!item.doNotSetPositions) item.targetPosition = item.originalPosition = object.Position();
    item.prevTargetPosition = item.targetPosition;
    // The drag limits are authored in the item's own space and overwritten here with world
    // coordinates. This must run once per item, since a second run would convert values that are
    // already in world space.
    item.minDragPosX = object.ToWorld({item.minDragPosX, 0}).x;
    item.maxDragPosX = object.ToWorld({item.maxDragPosX, 0}).x;
    item.minDragPosY = object.ToWorld({0, item.minDragPosY}).y;
    item.maxDragPosY = object.ToWorld({0, item.maxDragPosY}).y;
}

void RememberDepth(DollhouseItem& item) {
    if (!item.depthPointObject) item.depthPointObject = item.object;
    const Ref<depthsortobject> sorter = item.depthPointObject->Find<depthsortobject>();
    if (!sorter) return;
    item.originalDepthPoint = sorter->depthPoint;
    // A twin has received both elevations with its data, so its sorter must not overwrite them.
    if (!item.bNetInstantiated) item.originalElevation = item.targetElevation = sorter->elevation;
}

void RememberScale(DollhouseItem& item) {
    SharedRoom* const net = SharedRoom::Current();
    // TakeSceneSize has already set originalScale on an item twin. A net-made object that is
    // listed in localDolls is measured like a local one; without a shared room, no net-made object
    // is.
    const bool wasSizedByItsMaker = item.bNetInstantiated && !(net && Includes(net->localDolls, item.object));
    if (!item.attachedToDoll && !wasSizedByItsMaker) item.originalScale = item.object->LocalScale();
    if (!item.scaleUpAtSpawn) return;
    // This has to follow the line that records originalScale, because afterwards the local scale
    // is zero and the full size could not be read back.
    item.dynamicScale = 0;
    item.object->SetLocalScale({});
}

void RememberSurfaces(DollhouseItem& item) {
    item.originalContainer = item.containerReference;
    item.originalAttach = item.moveSurface ? item.moveSurface : item.attachedToSurface;
    // A carrier is occupied in any case, an attachment only if the item also rests on it. When
    // moveSurface is set, originalAttach is that same surface and so cannot be null.
    if (item.moveSurface || (item.originalAttach && item.originalAttach == item.placedOnSurface)) {
        item.originalAttach->Occupy(item.object);
    }
}

void Resize(DollhouseItem& item, Vec3 scale) {
    item.originalScale = scale;
    item.object->SetLocalScale(scale);
}

void StartDoll(DollhouseItem& doll) {
    if (doll.cr) doll.cr->SetAutoControlMeshRenderer();
    if (!doll.front) doll.front = doll.object->FindChild("front");
    if (doll.onMenuBar) doll.SetFrontOnTop(true);
}

void StartBaby(DollhouseItem& baby) {
    if (baby.onMenuBar) baby.SetAlwaysOnTop(true);
    // Runs after RememberScale, so this size replaces both the recorded one and a zero scale left
    // by scaleUpAtSpawn.
    Resize(baby, kUnitScale * kBabyScale);
}

void ResizeInHand(DollhouseItem& held, float factor) {
    Resize(held, held.object->LocalScale() * factor);
    // The offset follows the size, so the grip stays on the same spot of the picture.
    held.offsetInPlayerHand *= factor;
}

void FitHeldItemToScene(DollhouseItem& held, const std::string& origin) {
    const bool outdoors = NetworkRoomManager::IsOutdoors();
    if (IsTownOrigin(origin)) {
        if (!outdoors) ResizeInHand(held, kTownToIndoorScale);
        if (held.category != DollhouseItemCategory::VINYL) return;
        const float size = outdoors ? kHeldVinylScaleOutdoors : kHeldVinylScaleIndoors;
        // Vinyl drops the factor applied above but keeps the adjusted hand offset. Indoors the
        // left hand gives (1.8, 1.8, 1) and the other hand (-1.8, 1.8, 1), which mirrors the
        // picture.
        Resize(held, {held.inLeftHand ? size : -size, size, 1});
    } else if (outdoors && !held.isBaby) {
        Log::Debug(origin.empty() ? "Attached NULL Unique origin prefab: " : "Scale item: ", held.object->name);
        ResizeInHand(held, kTownScale);
    }
}

}  // namespace

// A save record or a drop can reach an item before it starts, so what they rely on is taken here.
void DollhouseItem::OnBuilt() {
    cr = object->Find<CharacterRenderer>();
    if (cr) cr->isSceneDoll = true;
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    // Read before Start tints the sprites, so the colour is the untinted one. An item without a
    // renderer records white.
    startState = {consumable,    cannotReturn, renderer ? renderer->color : kWhite,
                  draggedSprite, floorSprite,  shelfSprite};
    if (placedOnSurface) SettleOnAuthoredSurface(*this);
}

void DollhouseItem::Start() {
    stillFalling = false;
    velocity = {};
    if (bNetHandCreated && SharedView()) object->SetPosition(targetPosition);
    // Must be known before UpdateTinting, which adds lamp light only to an item with a dollRoom.
    if (!isDoll && !NetworkRoomManager::IsOutdoors()) dollRoom = object->FindInParents<DollhouseRoom>();
    if (SceneConfig::Instance()) {
        // The colours are recorded before the first tinting; the other way round, the tinted ones
        // would pass for the originals.
        GetStartingColors();
        UpdateTinting();
    }

    // UpdateTinting takes alpha 0 as no stain.
    specColor.a = 0;
    originalClothingItemName = clothingItemName;
    if (!originalSprite) originalSprite = ShownSprite();
    // Only an untouched item jumps to its last frame, so a frame that was set before the start is
    // kept.
    if (startEmpty && currentSprite == kUntouched) currentSprite = LastFrame();
    consumeTimer = consumeRate / 2;

    if (!bNetInstantiated) RememberPose(*this);
    RememberDepth(*this);
    RememberScale(*this);
    RememberSurfaces(*this);
    if (IsGrownDoll()) StartDoll(*this);
    if (isBaby) StartBaby(*this);
    if (linkedDragItem) {
        const bool isStretched = linkedDragType == LinkedDragType::CURTAIN;
        // For a curtain this field holds a local scale, not a position, so whoever reads it must
        // look at linkedDragType first.
        linkedDragItemOriginalPos = isStretched ? linkedDragItem->LocalScale() : linkedDragItem->Position();
    }
}

// The checks are independent, so one item can report several problems.
void DollhouseItem::Validate(ContentReport& report) {
    if (cookable && spriteAnim.empty()) report.Problem("a cookable item needs a cooked picture in spriteAnim");
    if (startEmpty && spriteAnim.empty()) report.Problem("an item that starts empty needs frames in spriteAnim");
    if (!object->FindInChildren<depthsortobject>(Inactive::Include)) report.Problem("an item needs a depthsortobject");
}

void DollhouseItem::SetSprites(SpriteState spriteState) {
    // Without a sprite for the state the picture stays as it is, but the handlers below the item
    // still hear of the change.
    if (const Asset<Sprite> sprite = SpriteFor(spriteState)) Show(sprite);
    for (const auto& handler : object->FindAllInChildren<DollhouseItemSpriteHandler>()) handler->SetSprite(spriteState);
}

void DollhouseItem::SetClothingSprites() {
    clothingScaleOnDisplay = object->LocalScale().x;
    const Asset<Sprite> folded = Load<Sprite>(kFoldedGarments + clothingItemName);
    // Without a folded picture the garment keeps the sprites it had; only clothingScaleOnDisplay
    // has changed by then.
    if (!folded) return;
    Show(folded);
    floorSprite = shelfSprite = tableSprite = folded;
    draggedSprite = Load<Sprite>(kUnfoldedGarments + clothingItemName);
    originalSprite = onClothingDisplay ? draggedSprite : folded;
}

void DollhouseItem::SetItemScale(float scalex, float scaley) {
    if (bScaleLoaded || bNetInstantiated) return;
    // Set before the checks below, so an item that needs no resizing is also settled and later
    // calls leave it alone.
    bScaleLoaded = true;
    const Ref<UniqueID> id = object->Find<UniqueID>();
    const std::string origin = id ? id->UniqueOriginInPrefab : "";
    if (!IsTownOrigin(origin)) {
        if (!NetworkRoomManager::IsOutdoors() || isBaby) return;
        Log::Debug(origin.empty() ? "NULL Unique origin prefab: " : "Scale item: ", object->name);
    }
    const Ref<Object> parent = object->Parent();
    // Without a parent the local scale is the size in the scene, so the parent's scale does not
    // distort the given numbers.
    object->SetParent(nullptr);
    Resize(*this, {scalex, scaley, object->LocalScale().z});
    object->SetParent(parent);
}

void DollhouseItem::SetItemScaleInHand() {
    for (const Ref<DollhouseItem> held : itemsAttached) {
        const Ref<UniqueID> id = held && !held->bScaleLoaded ? held->object->Find<UniqueID>() : nullptr;
        // An item without a UniqueID is not marked as done, so the next call looks at it again.
        if (!id) continue;
        FitHeldItemToScene(*held, id->UniqueOriginInPrefab);
        held->bScaleLoaded = true;
    }
}

}  // namespace roam
