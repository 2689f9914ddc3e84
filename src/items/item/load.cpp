// How an item restores itself from a save record. Any value in a record may be wrong.

#include "avatar/character_renderer.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/frame_steps.h"
#include "items/item/save_keys.h"
#include "items/item/scene_rules.h"
#include "items/item_pool.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"

namespace roam {
namespace {

constexpr float kStrayPetX = -40;
constexpr float kPooledVinylScale = 1.24f;
constexpr float kTownVinylScale = 0.8f;
constexpr Color kTownWaterTint{1, 1, 1, 0.5f};

/// Whether a drop would have pinned the item there, so that the surface takes no other.
bool Pins(const DollhouseSurface& surface, const DollhouseItem& item) {
    switch (surface.surfaceType) {
        case SurfaceType::ATTACH:
        case SurfaceType::FLOOR_ATTACH: return true;
        case SurfaceType::DJ: return item.category == DollhouseItemCategory::VINYL;
        case SurfaceType::CLOTHES_HANGER: return item.IsGarment();
        default: return false;
    }
}

/// One application of one record.
class RecordLoader {
public:
    RecordLoader(DollhouseItem& item, const objectData& record, int variant, bool fromLimbo)
        : item(item),
          look(item.IsGrownDoll() ? item.object->Find<CharacterRenderer>() : nullptr),
          record(record),
          variant(variant),
          fromLimbo(fromLimbo) {}

    // Works in two stages. The loop reads the parameters in record order; whatever depends on
    // several of them, such as holder and hand, or the two scales, is only collected there and
    // carried out afterwards. Listeners hear of the load before the item has joined its holder or
    // taken its position and scale.
    void Run() {
        // A record without x or y thereby keeps the item where it stands on that axis.
        item.targetPosition = item.object->Position();
        if (variant == kSceneRecord) {
            // Nothing more of the record is applied and no listener is told.
            if (LivesElsewhere()) return;
            LeaveSurface();
        }
        for (const paramData& param : record.paramList) {
            ApplyPlace(param);
            ApplyPicture(param);
            if (item.isDoll) ApplyHeldItem(param);
            if (look) ApplyLook(param);
        }
        TellItemListeners(item, nullptr, "OnItemLoaded", [&](ItemListener& listener) { listener.OnItemLoaded(item); });
        JoinHolder();
        TakePlace();
        TakeScale();
        if (look) look->GenerateSkin();
        // A doll's record is applied now and once more when the doll leaves limbo. The second pass
        // must not enter limbo again, or the doll would never get out.
        if (item.isDoll && !fromLimbo) EnterLimbo();
        ShowSurroundings();
    }

private:
    // Concerns grown dolls only; babies, pets and things load in whichever scene is active. A doll
    // whose scene is "default" is accepted everywhere.
    bool LivesElsewhere() const {
        if (!item.IsGrownDoll()) return false;
        const std::string scene = gin::GetDollScene(item.DollId());
        return scene != Scenes::ActiveName() && scene != "default";
    }

    bool RecordNames(const DollhouseSurface& surface) const {
        const std::string name = UniqueID::NameOf(surface.object);
        return std::ranges::any_of(record.paramList, [&](const paramData& param) {
            // The test for an empty name keeps a surface without a name from matching a record
            // that says "no surface".
            return param.paramName == keys::kSurface && !name.empty() && param.paramStringValue == name;
        });
    }

    // An earlier record may have given the surface to another item already.
    void Vacate(Ref<DollhouseSurface> surface) const {
        if (surface && (!surface->occupiedBy || surface->occupiedBy == item.object)) surface->Free();
    }

    void LeaveSurface() {
        Vacate(std::exchange(item.placedOnSurface, nullptr));
        // A surface that the record names again stays attached, and `SetSurface` occupies it anew.
        // Pointers are cleared before the surface is freed, so the item no longer refers to it by
        // then.
        if (item.attachedToSurface && !RecordNames(*item.attachedToSurface)) {
            Vacate(std::exchange(item.attachedToSurface, nullptr));
        }
        if (item.isDoll) item.DoSetDollSit(false, false);
    }

    void ApplyPlace(const paramData& param) {
        const std::string& key = param.paramName;
        const std::string& text = param.paramStringValue;
        if (key == keys::kX) {
            item.targetPosition.x = param.paramFloatValue;
            // Only the x key marks the item as moved; y alone leaves the flag as it is.
            item.isAtOriginalPlace = false;
        } else if (key == keys::kY) {
            item.targetPosition.y = param.paramFloatValue;
        } else if (key == keys::kElevation) {
            SetElevation(param.paramFloatValue);
        } else if (key == keys::kScaleX) {
            // Collected for `TakeScale`; an axis that the record leaves out stays 1.
            scale.x = param.paramFloatValue;
        } else if (key == keys::kScaleY) {
            scale.y = param.paramFloatValue;
        } else if (key == keys::kSurface) {
            SetSurface(text);
        } else if (key == keys::kCarrier) {
            SetCarrier(text);
        } else if (key == keys::kHolder) {
            FindHolder(text);
        } else if (key == keys::kHand && (text == keys::kLeft || text == keys::kRight)) {
            item.inLeftHand = text == keys::kLeft;
        } else if (key == keys::kRoom) {
            item.dollRoom = UniqueID::Get<DollhouseRoom>(text);
            Log::Debug(item.currentDollID, " DOLLROOM Load ", item.dollRoom ? item.dollRoom->object->name : "null");
        }
    }

    // The sorter gets it too: an item that was just made again takes its elevation from there when it starts.
    void SetElevation(float elevation) {
        item.targetElevation = elevation;
        const Ref<Object> sorted = item.depthPointObject ? item.depthPointObject : item.object;
        if (const auto sorter = sorted->Find<depthsortobject>()) sorter->elevation = elevation;
    }

    // Three cases: an empty name clears surface and container, a name with the pool mark is only
    // remembered as `savedpoolID`, and any other name is looked up. The name is kept in
    // `placedOnSurfaceSaved` even when the lookup fails, which leaves `placedOnSurface` null.
    void SetSurface(const std::string& name) {
        if (name.empty()) {
            item.placedOnSurface = nullptr;
            item.containerReference = nullptr;
            return;
        }
        if (Contains(name, keys::kPoolMark)) {
            item.savedpoolID = name;
            return;
        }
        item.placedOnSurfaceSaved = name;
        const Ref<DollhouseSurface> surface = item.placedOnSurface = UniqueID::Get<DollhouseSurface>(name);
        if (!surface) return;
        item.containerReference = surface->containerReference;
        // Dolls rest on a surface without occupying it.
        if (item.isDoll || !Pins(*surface, item)) return;
        item.attachedToSurface = surface;
        surface->Occupy(item.object);
        if (item.attachedSprite && surface->surfaceType == SurfaceType::ATTACH) item.Show(item.attachedSprite);
    }

    // An empty or unknown name ends the carrying. The old carrier is then freed, unless another
    // item occupies it.
    void SetCarrier(const std::string& name) {
        if (const auto carrier = name.empty() ? nullptr : UniqueID::Get<DollhouseSurface>(name)) {
            item.SetMoveSurface(carrier);
            carrier->Occupy(item.object);
        } else {
            Vacate(std::exchange(item.moveSurface, nullptr));
        }
    }

    // Only remembers the doll, because the hand may come later in the record; `JoinHolder` makes
    // the link. The search does not stop at a match, so the last doll with that id counts, and an
    // item cannot be its own holder.
    void FindHolder(const std::string& dollID) {
        if (dollID.empty() || !dollmenu::Instance()) return;
        for (const Ref<Object> entry : dollmenu::Instance()->dolls) {
            const Ref<DollhouseItem> doll = entry ? entry->Find<DollhouseItem>() : nullptr;
            if (doll && doll != &item && doll->currentDollID == dollID) holder = doll;
        }
        if (!holder) Log::Debug("doll not found");
    }

    void ApplyPicture(const paramData& param) {
        if (param.paramName == keys::kFrame && !item.spriteAnim.empty()) {
            item.TakeFrame(param.paramIntValue);
        } else if (param.paramName == keys::kGarment) {
            SetGarment(param.paramStringValue);
        } else if (param.paramName == keys::kEmotion) {
            item.TakeEmotion(param.paramIntValue);
        }
    }

    void SetGarment(const std::string& id) {
        Log::Debug("Clothing item load: ", id);
        const Asset<Sprite> spread = Load<Sprite>(kUnfoldedGarments + id);
        const Asset<Sprite> folded = Load<Sprite>(kFoldedGarments + id);
        // The folded picture is preferred at rest. If neither picture exists, the item keeps its
        // present garment entirely.
        const Asset<Sprite> resting = folded ? folded : spread;
        if (!resting) return;
        item.Show(resting);
        item.draggedSprite = spread;
        item.clothingItemName = id;

        // Sees the surface as set so far, so a surface key that follows the garment key plays no
        // part here. On a hanger the garment shows spread out; attached elsewhere it keeps its
        // floor, shelf and table pictures; loose, it takes the resting picture for all three.
        const bool hangs = item.attachedToSurface && item.attachedToSurface->surfaceType == SurfaceType::CLOTHES_HANGER;
        if (item.attachedToSurface && !hangs) return;
        item.floorSprite = item.shelfSprite = item.tableSprite = resting;
        item.originalSprite = spread;
        if (hangs) item.Show(spread);
    }

    // A slot has two keys, one naming an item that exists and one describing an item to make. The
    // first always resets the slot and the second fills only an empty one, so an item found first
    // is not doubled by its template.
    void ApplyHeldItem(const paramData& param) {
        for (int slot = 0; slot < kHeldSlots; ++slot) {
            if (param.paramName == keys::Held(slot)) HoldPresentItem(slot, param.paramStringValue);
            if (param.paramName == keys::HeldTemplate(slot)) HoldNewItem(slot, param);
        }
    }

    void HoldPresentItem(int slot, const std::string& name) {
        const Ref<DollhouseItem> held = UniqueID::Get<DollhouseItem>(name);
        // Emptied even when the name leads nowhere, so that the template key can still fill the
        // slot.
        item.itemsAttached[slot] = nullptr;
        if (!held || held == &item) return;
        const Ref<UniqueID> id = held->object->Find<UniqueID>();
        id->UniqueOriginInPrefab = id->UniqueOrigin;
        held->deactivated = false;
        Hold(slot, held, Concat("attched", slot));
    }

    void HoldNewItem(int slot, const paramData& param) {
        if (item.itemsAttached[slot]) return;
        // `Recreate` wants path, name, origin, so the record's C text goes before its B text.
        const auto held =
            DollhouseItem::Recreate(param.paramStringValue, param.paramStringValueC, param.paramStringValueB);
        if (!held) return;
        Log::Debug("Spawned item '", param.paramStringValue, "' on '", UniqueID::NameOf(item.object), "' ", slot);
        held->object->SetPosition(item.object->Position());
        Hold(slot, held, param.paramName);
        Log::Debug("load set sprite ", slot);
    }

    // Sets both ends of the link, the doll's slot and the item's `attachedToDoll`; they must
    // agree. A baby, or an item while there is no pool, keeps its parent and its `originalScale`.
    void Hold(int slot, Ref<DollhouseItem> held, const std::string& logName) {
        item.itemsAttached[slot] = held;
        held->attachedToDoll = &item;
        held->SetSprites(SpriteState::ATTACHED);
        if (!ItemPool::Instance() || held->isBaby) return;
        Log::Debug("Set Itempool as parent and set originalScale on ", logName);
        held->object->SetParent(ItemPool::Instance()->object);
        // Read after the change of parent, because a local scale is relative to the parent.
        if (held->category != DollhouseItemCategory::VINYL) held->originalScale = held->object->LocalScale();
    }

    // Parts are only selected here; `Run` calls `GenerateSkin` once, after the last parameter.
    void ApplyLook(const paramData& param) {
        const std::string& key = param.paramName;
        if (key == keys::kHair) look->SelectPart(param.paramStringValue, CharacterPart::HAIR);
        if (key == keys::kHairItem) look->SetHair(param.paramStringValue);
        if (key == keys::kHairDye) look->overrideHairColor = param.paramIntValue;
        for (const auto& [wornKey, part] : keys::kWorn) {
            if (key == wornKey) look->SelectPart(param.paramStringValue, part);
        }
    }

    void JoinHolder() {
        if (!holder) return;
        // A holder in the scene takes the item into a slot. One on the doll bar does not: the item
        // goes back instead, provided that it comes from the active scene.
        if (!holder->onMenuBar) {
            item.attachedToDoll = holder;
            // The left hand wins over the face: with both flags set the slot is 0, with only
            // `attachToFace` it is 2, with neither it is 1.
            const int slot = item.inLeftHand ? kLeftHandSlot : item.attachToFace ? kFaceSlot : kRightHandSlot;
            holder->itemsAttached[slot] = &item;
            return;
        }
        const Ref<UniqueID> id = item.object->Find<UniqueID>();
        if (id && id->UniqueOrigin == Scenes::ActiveName()) item.ReturnNow(false);
    }

    void TakePlace() {
        item.object->SetPosition(item.targetPosition);
        // The limit itself counts as astray: a pet at -40 is sent back, one at -39.9 stays.
        if (item.isPet && item.targetPosition.x <= kStrayPetX && !item.deactivated) item.ReturnNow(false);
        if (variant != kSceneRecord || !item.isDoll) return;
        const Ref<DollhouseSurface> surface = item.dollSavedSurface = item.placedOnSurface;
        if (surface && surface->placePointReference) item.PutOnSurface(surface);
        // Saved after `PutOnSurface`, so that a target changed there is the one kept.
        item.dollSavedPosition = item.targetPosition;
        item.ReturnDollToScene();
    }

    // The recorded scale never reaches a doll; it only resizes what is in its hands, when its doll
    // record is applied out of limbo. Other items take the scale with a scene record: x 1 and y
    // 0.5 give `SetItemScale(1, 0.5)`. Vinyl outdoors ignores the record and takes 1.24 in the
    // pool, else 0.8.
    void TakeScale() {
        if (item.isDoll) {
            if (variant == kDollRecord && fromLimbo) item.SetItemScaleInHand();
            return;
        }
        if (variant != kSceneRecord) return;
        if (item.category == DollhouseItemCategory::VINYL && NetworkRoomManager::IsOutdoors()) {
            scale.x = scale.y = record.isInItemPool ? kPooledVinylScale : kTownVinylScale;
        }
        item.SetItemScale(scale.x, scale.y);
    }

    // Keeps a copy, since the caller's record may be gone by the time limbo ends. Each variant has
    // its own place, so scene and doll record can wait together, while a later one of the same
    // variant replaces the earlier.
    void EnterLimbo() {
        item.inLimbo = true;
        if (look) look->hidden = true;
        (variant == kSceneRecord ? item.limboSaveDataVariant0 : item.limboSaveDataVariant1) = record;
    }

    // Runs last, so on a floor the floor picture replaces whatever the parameters have shown.
    void ShowSurroundings() {
        if (item.linkedDragItem && item.linkedDragType == LinkedDragType::CURTAIN) StretchCurtain(item);
        const bool isOnFloor = item.placedOnSurface && item.placedOnSurface->surfaceType == SurfaceType::FLOOR;
        if (isOnFloor && item.floorSprite) item.Show(item.floorSprite);
        if (item.isDoll && item.dollWaterLayer && NetworkRoomManager::IsOutdoors()) {
            if (const auto water = item.dollWaterLayer->Find<SpriteRenderer>()) water->color = kTownWaterTint;
        }
    }

    DollhouseItem& item;
    const Ref<CharacterRenderer> look;  ///< Not `cr`, which is only set once the item has started.
    const objectData& record;
    const int variant;
    const bool fromLimbo;
    Vec2 scale{1, 1};
    Ref<DollhouseItem> holder;
};

}  // namespace

// Outside single play the record is ignored.
void DollhouseItem::SetSaveData(const objectData& data, int variant, bool fromLimbo) {
    if (SceneState::IsSinglePlay()) RecordLoader(*this, data, variant, fromLimbo).Run();
}

// Gives null when the template is missing, is no item or has no `UniqueID`. These checks come
// before anything is made, because `identify` uses the `UniqueID` unchecked. Position, parent and
// holder are left to the caller.
Ref<DollhouseItem> DollhouseItem::Recreate(const std::string& templatePath, const std::string& name,
                                           const std::string& origin) {
    const Asset<Template> source = Load<Template>(templatePath);
    if (!source || !source->Has("DollhouseItem")) return nullptr;
    if (!source->Has("UniqueID")) {
        Log::Warn("Item missing UniqueID!");
        return nullptr;
    }
    const auto identify = [&](Object& made) { made.Find<UniqueID>()->TakeIdentity(name, origin, templatePath); };
    const Ref<DollhouseItem> item = Instantiate(source, {.prepare = identify})->Find<DollhouseItem>();
    item->originalScale = item->object->LocalScale();
    return item;
}

}  // namespace roam
