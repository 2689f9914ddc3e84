// What an item writes into its save record.

#include "avatar/character_renderer.h"
#include "core/game_state.h"
#include "items/baby.h"
#include "items/item/dollhouse_item.h"
#include "items/item/save_keys.h"
#include "items/item_pool.h"
#include "items/room.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/log.h"

namespace roam {
namespace {

using Params = std::vector<paramData>;

// Shorter ids are not written. ShowStartPicture applies the same limit when it restores a garment.
constexpr size_t kShortestGarmentId = 3;

// Being at the original place is not enough: an item with frames must also show its starting one.
// If it starts empty and its last frame is 3, it is untouched at 3 but not at 1.
bool IsUntouched(const DollhouseItem& item) {
    if (!item.isAtOriginalPlace) return false;
    const int startFrame = item.startEmpty ? item.LastFrame() : 0;
    return item.spriteAnim.empty() || item.currentSprite == kUntouched || item.currentSprite == startFrame;
}

/// The doll that the player is carrying through a door.
bool IsLeaving(const DollhouseItem& doll) { return doll.isDoll && doll.currentDollID == gin::dollHeld; }

// Decides per variant whether there is anything to write. Scene records leave out untouched items
// and dolls on the menu bar, since the scene itself already supplies the former.
bool HasRecord(const DollhouseItem& item, int variant) {
    if (item.category == DollhouseItemCategory::BALLOON || item.isUnsaved) return false;
    // What a machine made is the child's even while it still lies where it came out.
    const bool isUntouched = IsUntouched(item) && !item.isSpawnedByUser;
    if (variant == kSceneRecord && (isUntouched || (item.isDoll && item.onMenuBar))) return false;
    // The doll file is rewritten whole, so a doll that is being dragged must not drop out of it.
    const bool isInTransit = item.lockedByOther && !(item.isDoll && variant == kDollRecord);
    // The doll going through a door is exempt, so being broken, trashed or locked does not cost it
    // its record.
    if ((item.isBroken || item.trashed || isInTransit) && !IsLeaving(item)) return false;
    // Things held by the departing doll get no record of their own. WriteHeldItem names them in
    // the doll's record instead, if they may be brought along.
    return !item.attachedToDoll || !IsLeaving(*item.attachedToDoll);
}

// With no current surface, the name kept in placedOnSurfaceSaved is written again. A surface
// without a UniqueID cannot be named, so it is only logged.
void WriteSurface(const DollhouseItem& item, Params& params) {
    if (!item.placedOnSurface) {
        params.emplace_back(keys::kSurface, item.placedOnSurfaceSaved);
    } else if (const Ref<UniqueID> id = item.placedOnSurface->object->Find<UniqueID>()) {
        params.emplace_back(keys::kSurface, id->UniqueName);
    } else {
        Log::Debug("No UniqueID: ", item.placedOnSurface->object->name);
    }
    const Ref<Object> waterOwner = item.waterObjectReference ? item.waterObjectReference->Parent() : nullptr;
    const Ref<UniqueID> pool = waterOwner ? waterOwner->FindInChildren<UniqueID>() : nullptr;
    // This can add a second value under the same key, after the first, so the order of the two
    // pushes is part of the record.
    if (pool && Contains(pool->UniqueName, keys::kPoolMark)) params.emplace_back(keys::kSurface, pool->UniqueName);
}

// The holder key is always written, with an empty string for an item that nobody holds. The hand
// is added only for a held item.
void WriteHolder(DollhouseItem& item, Params& params) {
    params.emplace_back(keys::kHolder, item.attachedToDoll ? item.attachedToDoll->currentDollID : "");
    if (!item.attachedToDoll) return;
    const auto& slots = item.attachedToDoll->itemsAttached;
    if (!slots[kLeftHandSlot]) {
        params.emplace_back(keys::kHand, "");
    } else if (slots[kLeftHandSlot] == &item || slots[kRightHandSlot] == &item) {
        // Saving also refreshes this flag on the item, which is why the item is not const here. If
        // both hands hold it, left wins.
        item.inLeftHand = slots[kLeftHandSlot] == &item;
        params.emplace_back(keys::kHand, item.inLeftHand ? keys::kLeft : keys::kRight);
    }
}

// Writes the target position and elevation, not the object's current ones, so an item still on its
// way is saved where it is heading.
void WritePlace(DollhouseItem& item, Params& params) {
    params.emplace_back(keys::kX, item.targetPosition.x);
    params.emplace_back(keys::kY, item.targetPosition.y);
    params.emplace_back(keys::kScaleX, item.originalScale.x);
    params.emplace_back(keys::kScaleY, item.originalScale.y);
    params.emplace_back(keys::kElevation, item.targetElevation);
    WriteSurface(item, params);
    WriteHolder(item, params);
    params.emplace_back(keys::kCarrier, item.moveSurface ? UniqueID::NameOf(item.moveSurface->object) : "");
    // Items that start empty get no frame value, even though their frame may have changed.
    if (!item.spriteAnim.empty() && !item.startEmpty) params.emplace_back(keys::kFrame, item.currentSprite);
    if (item.isDoll && item.dollRoom && item.dollRoom->object->Find<UniqueID>()) {
        params.emplace_back(keys::kRoom, UniqueID::NameOf(item.dollRoom->object));
    }
}

// For slot 0 the keys are "attached0" and "attachedprefab0". An empty slot, or an item that cannot
// go to another scene, writes neither key.
void WriteHeldItem(const DollhouseItem& doll, int slot, Params& params) {
    const std::string nameKey = keys::Held(slot);
    const std::string templateKey = keys::HeldTemplate(slot);
    // In limbo its items have not been made again yet, and only the kept record knows of them.
    if (doll.inLimbo && doll.limboSaveDataVariant1) {
        for (const paramData& kept : doll.limboSaveDataVariant1->paramList) {
            if (kept.paramName == nameKey || kept.paramName == templateKey) params.push_back(kept);
        }
        return;
    }
    const Ref<DollhouseItem> held = doll.itemsAttached[slot];
    const Ref<UniqueID> id = held && held->canBringToOtherScene ? held->object->Find<UniqueID>() : nullptr;
    if (!id) return;
    params.emplace_back(nameKey, id->UniqueName);
    // Carries the template name and origin as well as the unique name, so the record says what to
    // make and not only which item it was.
    params.emplace_back(templateKey, id->UniquePrefabName, id->UniqueOrigin, id->UniqueName);
}

// The player's own doll writes nothing here. Hair is recorded only once it has been replaced,
// while the worn parts, hair dye and emotion are written for every other doll.
void WriteLook(const CharacterRenderer& look, Params& params) {
    if (look.currentDollID == kPlayerDollID) return;
    if (look.dollHairReplaced) {
        params.emplace_back(keys::kHair, look.GetPart(CharacterPart::HAIR));
        params.emplace_back(keys::kHairItem, look.GetHairItemID());
    }
    for (const auto& [key, part] : keys::kWorn) params.emplace_back(key, look.GetPart(part));
    params.emplace_back(keys::kHairDye, look.overrideHairColor);
    params.emplace_back(keys::kEmotion, look.currentEmotion);
}

// Babies and other dolls store their emotion under the same key, but read it from different
// components. A baby has no worn parts in its record.
void WriteDoll(const DollhouseItem& doll, Params& params) {
    for (int slot = 0; slot < kHeldSlots; ++slot) WriteHeldItem(doll, slot, params);
    if (doll.isBaby) {
        if (const auto baby = doll.object->Find<Dollhouse_baby>())
            params.emplace_back(keys::kEmotion, baby->currentEmotion);
    } else if (const auto look = doll.object->Find<CharacterRenderer>()) {
        WriteLook(*look, params);
    }
}

}  // namespace

// An empty result means that the item is skipped, either by HasRecord or for want of a UniqueID to
// file it under.
std::optional<objectData> DollhouseItem::GetSaveData(int variant) {
    if (!HasRecord(*this, variant)) return std::nullopt;
    const Ref<UniqueID> id = object->Find<UniqueID>();
    if (!id) {
        Log::Debug("No UniqueID: ", object->name);
        return std::nullopt;
    }

    objectData record = id->NewRecord();
    record.objectOrigin = id->UniqueOrigin;
    record.objectResourceName = id->UniquePrefabName;
    record.isInItemPool = static_cast<bool>(object->FindInParents<ItemPool>());
    record.isSpawnedByUser = isSpawnedByUser;
    if (variant == kSceneRecord) WritePlace(*this, record.paramList);
    // A doll record asked of something that is not a doll still gets the identity fields, and the
    // garment id if it has one.
    if (variant == kDollRecord && isDoll) WriteDoll(*this, record.paramList);
    // Written for both variants, so a garment's id does not depend on which record is being made.
    if (clothingItemName.size() >= kShortestGarmentId) record.paramList.emplace_back(keys::kGarment, clothingItemName);
    return record;
}

}  // namespace roam
