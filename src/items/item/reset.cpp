/*
 * Puts items and dolls back to how they started, and also moves dolls between the scene and the
 * menu bar and bins items. Reset is the main path: it takes the item off its holder and surface,
 * then sends grown dolls to ResetGrownDoll and clones and pooled items to Discard. What remains
 * regains its start state, picture and contents, and ReturnNow finally sends it home and tells the
 * listeners. Doll moves hand over through dollSavedPosition and dollSavedSurface, which must be
 * filled before ReturnDollToScene reads them. Trash sets flags and a timer that ReturnNow and
 * RestoreStartState later undo.
 */
#include "avatar/character_renderer.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/scene_config.h"
#include "items/default_place.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/fluid.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/item_pool.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/tint.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

// Local to the menu's characterRoot, since MoveIntoMenuSlot applies it after reparenting the doll.
constexpr Vec3 kTutorialMenuSlot{0, 1, 10};
// A shorter id does not count as a garment: "ab" falls through to the ordinary picture, while
// "abc" is looked up as a garment.
constexpr size_t kShortestGarmentId = 3;

void SetTouchable(const DollhouseItem& item, bool touchable) {
    if (const Ref<Collider> collider = item.object->Find<Collider>()) collider->SetEnabled(touchable);
}

// Reoccupies the start surface if it is a hook, a MOVE surface or a clothes hanger. Any other type
// leaves the item's fields untouched, and having no start surface clears only attachedToSurface.
void ReattachAsAtStart(DollhouseItem& item) {
    const Ref<DollhouseSurface> home = item.originalAttach;
    if (!home) {
        item.attachedToSurface = nullptr;
        return;
    }
    const SurfaceType type = home->surfaceType;
    const bool isHook = type == SurfaceType::ATTACH || type == SurfaceType::FLOOR_ATTACH;
    if (!isHook && type != SurfaceType::MOVE && type != SurfaceType::CLOTHES_HANGER) return;
    (type == SurfaceType::MOVE ? item.moveSurface : item.attachedToSurface) = home;
    // FLOOR_ATTACH keeps the ordinary picture. ReturnNow can still replace the one shown here when
    // currentSprite is a valid frame.
    if (type == SurfaceType::ATTACH && !item.isDoll && item.attachedSprite) item.Show(item.attachedSprite);
    item.placedOnSurface = home;
    home->Occupy(item.object);
}

// Cuts the link on both sides, the holder's slots and the item's own pointer. The item must have a
// holder, and the pointer is cleared last because the loop reads the slots through it.
void LeaveHolder(DollhouseItem& item) {
    for (Ref<DollhouseItem>& slot : item.attachedToDoll->itemsAttached) {
        if (slot == &item) slot = nullptr;
    }
    item.ResetSorters();
    item.attachedToDoll = nullptr;
}

void Discard(DollhouseItem& item) {
    item.OnDrag();
    Rooms::Destroy(item.object);
    item.object->SetActive(false);
}

void MoveIntoMenuSlot(DollhouseItem& doll, bool forTutorial) {
    doll.onMenuBar = true;
    doll.SetAlwaysOnTop(true);
    const Ref<dollmenu> menu = dollmenu::Instance();
    if (!menu) return;
    // The parent comes first because the position set next is local to it. Without a menu the doll
    // keeps its place but is already flagged as being on the bar.
    doll.object->SetParent(menu->characterRoot);
    doll.object->SetLocalPosition(forTutorial ? kTutorialMenuSlot : menu->GetDollPosition(doll.object));
}

/// What night makes of the item's own colour.
Color NightTint(const DollhouseItem& item) {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    const Ref<Tint> tint = item.object->Find<Tint>();
    // White is the neutral answer, because RestoreStartState multiplies the start colour by it. An
    // item without a Tint follows the scene, and one with a Tint can opt out. With a tinting
    // channel of 0.5, a start value of 0.8 becomes 0.4.
    return config && config->useTinting && (!tint || tint->useTint) ? config->tintingColor : kWhite;
}

void ShowStartGarment(DollhouseItem& garment) {
    const Asset<Sprite> folded = Load<Sprite>(kFoldedGarments + garment.originalClothingItemName);
    if (!folded) return;
    // Must be read before draggedSprite is replaced below, or a garment that starts unfolded could
    // come back folded.
    const bool wasUnfolded = garment.originalSprite == garment.draggedSprite;
    garment.clothingItemName = garment.originalClothingItemName;
    garment.floorSprite = garment.shelfSprite = garment.tableSprite = folded;
    garment.draggedSprite = Load<Sprite>(kUnfoldedGarments + garment.clothingItemName);
    garment.originalSprite = wasUnfolded ? garment.draggedSprite : folded;
    garment.Show(garment.originalSprite);
}

// Picks the first that applies: the garment's own pictures, then originalSprite, then an animation
// frame. In that last case a currentSprite below zero shows frame 0.
void ShowStartPicture(DollhouseItem& item) {
    item.currentSprite = item.startEmpty ? item.LastFrame() : kUntouched;
    if (item.IsGarment() && item.originalClothingItemName.size() >= kShortestGarmentId) return ShowStartGarment(item);
    if (item.originalSprite) return item.Show(item.originalSprite);
    if (!item.spriteAnim.empty() && !item.cookingIngredient)
        item.Show(item.spriteAnim[std::max(item.currentSprite, 0)]);
}

// Has to run after RestoreStartState, which makes the child sprites opaque and may clear
// consumable. Run earlier, the flask's liquids would become visible again.
void EmptyContents(DollhouseItem& item) {
    if (const Ref<DollhouseFluid> fluid = item.object->FindInChildren<DollhouseFluid>()) {
        fluid->fill = 0;
        item.consumable = true;
    }
    if (!item.isAMixerFlask) return;
    const std::vector<Ref<SpriteRenderer>> parts = item.object->FindAllInChildren<SpriteRenderer>();
    // Index 0 is skipped and stays visible. With four renderers, 1, 2 and 3 turn transparent.
    for (int liquid = 1; liquid < Count(parts); ++liquid) parts[liquid]->color.a = 0;
}

bool HasDefaultPlaceHere(const DollhouseItem& doll) {
    for (const Ref<DollhouseDefaultPlace> place : Scenes::FindAll<DollhouseDefaultPlace>()) {
        if (place->dollID == doll.currentDollID) return true;
    }
    return false;
}

// Changes the shared catalogue record, not the doll. Reset calls it before its early return, so a
// doll that belongs to another scene is covered too.
void ForgetDefaultItem(const DollhouseItem& doll) {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    DollTierDescriptor* record = catalogue ? catalogue->GetDollTierDescriptor(doll.currentDollID) : nullptr;
    if (record) record->isDefaultLeftHandItemCreated = false;
}

// Fills the saved position and surface because ReturnDollToScene takes its destination from them.
// A place outside any room leaves dollRoom null.
void GoToDefaultPlace(DollhouseItem& doll, const DollhouseDefaultPlace& place) {
    gin::SaveDollScene(doll.DollId(), Scenes::ActiveName());
    doll.dollRoom = place.object->FindInParents<DollhouseRoom>();
    Log::Debug(doll.dollRoom ? "DOLLROOM Set " + doll.dollRoom->object->name : "DOLLROOM Clear");
    doll.dollSavedPosition = place.object->Position();
    doll.dollSavedSurface = place.spawnOnSurface;
    doll.ReturnDollToScene();
}

// Parks the doll in the menu bar first, which frees its surfaces, and leaves it there unless this
// scene has a default place for it. The match is on the object's unique name: dollID "7" fits
// "doll_7".
void ResetGrownDoll(DollhouseItem& doll) {
    doll.DoSetDollSit(false);
    doll.MoveDollTemporarilyToMenuBar(/*notTemp=*/true);
    doll.dollRoom = nullptr;
    Log::Debug("DOLLROOM Clear");
    for (int slot = 0; slot < kHeldSlots; ++slot) doll.ReturnHeldItem(slot);
    for (const Ref<DollhouseDefaultPlace> place : Scenes::FindAll<DollhouseDefaultPlace>()) {
        if ("doll_" + place->dollID == UniqueID::NameOf(doll.object)) GoToDefaultPlace(doll, *place);
    }
    if (doll.cr) doll.cr->Reset();
}

// Floors are not occupied, so the doll only notes where it stands. Other surfaces are occupied
// first, then the doll jumps to the place point if there is one, and last it lies down or sits.
void ResumeOn(DollhouseItem& doll, Ref<DollhouseSurface> surface) {
    doll.placedOnSurface = surface;
    if (surface->surfaceType == SurfaceType::FLOOR) {
        if (doll.isBaby || !doll.cr || !KeepsDollsBusy(*surface)) return;
        // Set for jumping, dancing and skating alike, though only the jump animation is started
        // here.
        doll.cr->isSpecialAnimPlayed = true;
        if (surface->activityType == ActivityType::JUMPING) doll.cr->PlaySpecialAnim(kJumpAnimation, true, true);
        return;
    }
    surface->Occupy(doll.object);
    if (surface->placePointReference) {
        doll.JumpTo(surface->placePointReference->Position());
        doll.PutOnSurface(surface);
    }
    if (surface->surfaceType == SurfaceType::SLEEPING) doll.DoSetDoolSleep(true);
    if (surface->surfaceType == SurfaceType::SITTING) doll.DoSetDollSit(true, SeatsSideways(*surface));
}

}  // namespace

// Sets targets only. The object itself is moved by ReturnNow, when that is instant.
void DollhouseItem::AimAtOriginalPlace() {
    isAtOriginalPlace = true;
    targetPosition = originalPosition;
    containerReference = originalContainer;
    targetElevation = originalElevation;
}

void DollhouseItem::ReturnNow(bool instant) {
    Log::Debug("Return Now");
    trashed = false;
    SetTouchable(*this, true);
    if (const Ref<Animator> animator = object->FindInChildren<Animator>()) animator->SetEnabled(true);
    for (Ref<Object>* effect : {&currentCookEffect, &currentSmokeEffect}) {
        if (*effect) std::exchange(*effect, nullptr)->Destroy();
    }

    // A scattered item keeps its current targetPosition and isAtOriginalPlace, but its container
    // and elevation are put back either way.
    if (!isScatter) AimAtOriginalPlace();
    containerReference = originalContainer;
    targetElevation = originalElevation;
    ReattachAsAtStart(*this);
    if (!keepScaleXsignAfterReturn) originalScale.x = std::abs(originalScale.x);
    if (instant) object->SetPosition(targetPosition);
    if (const auto sorter = !isDoll && depthPointObject ? depthPointObject->Find<depthsortobject>() : nullptr) {
        sorter->elevation = originalElevation;
        sorter->alwaysOnTop = false;
    }
    TellItemListeners(*this, nullptr, "OnItemReturned",
                      [&](ItemListener& listener) { listener.OnItemReturned(*this); });

    // The index check skips this for items without frames and for a currentSprite outside the
    // list, which then keep the picture they have.
    if (HasIndex(spriteAnim, currentSprite)) Show(spriteAnim[currentSprite]);
    // During a Reset this comes after RestoreStartState, so for food the cleared sprites win over
    // the restored ones.
    if (category == DollhouseItemCategory::FOOD) draggedSprite = floorSprite = shelfSprite = tableSprite = nullptr;
    if (category == DollhouseItemCategory::STAMP && floorSprite) Show(floorSprite);
}

void DollhouseItem::Reset() {
    if (isDoll) {
        ForgetDefaultItem(*this);
        // A doll saved in another scene is left alone unless it has a default place in this one.
        if (gin::GetDollScene(currentDollID) != Scenes::ActiveName() && !HasDefaultPlaceHere(*this)) return;
    }
    if (attachedToDoll) LeaveHolder(*this);
    EnableOccupiedSurface();
    if (IsGrownDoll()) return ResetGrownDoll(*this);
    if (isClone || object->FindInParents<ItemPool>()) return Discard(*this);

    if (isBaby) {
        // Must come before MoveIntoMenuSlot, which sets onMenuBar and would make this test fail.
        if (!onMenuBar) gin::SaveDollScene(currentDollID, "default");
        MoveIntoMenuSlot(*this, false);
    }
    if (IsGarment() && onClothingDisplay) originalScale = kUnitScale * clothingScaleOnDisplay;
    // The order of the next three calls matters, since each may overwrite what the one before it
    // set: a garment's start pictures replace restored sprites, and emptied contents replace
    // restored opacity.
    RestoreStartState();
    ShowStartPicture(*this);
    EmptyContents(*this);
    if (const Ref<Animator> animator = object->FindInChildren<Animator>()) {
        animator->SetBool("reset", true);
        animator->SetTrigger("reset_animator");
    }
    ReturnNow(/*instant=*/true);
    TellItemListeners(*this, nullptr, "OnItemReset", [&](ItemListener& listener) { listener.OnItemReset(*this); });
}

void DollhouseItem::RestoreStartState() {
    // A cookable item is not edible after a reset, whatever its start state says.
    consumable = startState.consumable && !cookable;
    cannotReturn = startState.cannotReturn;
    if (!spriteAnim.empty()) {
        // Bites and refills write their frame into these.
        draggedSprite = startState.draggedSprite;
        floorSprite = startState.floorSprite;
        shelfSprite = startState.shelfSprite;
    }
    isBroken = false;
    fadeTimer = cookTimer = 0;
    usePhysics = true;
    targetAngle = startingAngle;
    specColor.a = 0;
    if (hideIfBroken) hideIfBroken->SetActive(true);
    if (const Ref<SpriteRenderer> own = object->Find<SpriteRenderer>())
        own->color = startState.color * NightTint(*this);
    for (const Ref<SpriteRenderer> part : object->FindAllInChildren<SpriteRenderer>()) part->color.a = 1;
}

void DollhouseItem::MoveDollTemporarilyToMenuBar(bool notTemp, bool bTutorial) {
    if (bNetInstantiated) return;
    Log::Debug("MoveDollTempToMenuBar: ", currentDollID);
    // Saved before the move, because MoveIntoMenuSlot changes the local position and the loop
    // below clears placedOnSurface. With notTemp, an earlier saved place is left as it was.
    if (!notTemp) {
        tempMove = true;
        dollSavedPosition = object->LocalPosition();
        dollSavedSurface = placedOnSurface;
    }
    originalScale.x = std::abs(originalScale.x);
    if (cr && !isBaby) {
        if (cr->bSleep) DoSetDoolSleep(false);
        if (cr->bSit) DoSetDollSit(false);
        cr->StopSpecialAnim();
    }
    MoveIntoMenuSlot(*this, bTutorial);
    for (Ref<DollhouseSurface>* surface : {&placedOnSurface, &attachedToSurface, &moveSurface}) {
        // The field is emptied before Free runs, so anything reached from there already sees the
        // doll as off that surface.
        if (*surface) std::exchange(*surface, nullptr)->Free();
    }
    ReturnItemsThatCannotLeave();
    for (const Ref<depthsortobject> sorter : object->FindAllInChildren<depthsortobject>()) sorter->Refresh();
}

void DollhouseItem::ReturnDollToScene() {
    tempMove = onMenuBar = isAtOriginalPlace = false;
    object->SetParent(nullptr);
    dollSavedPosition.z = 0;
    JumpTo(dollSavedPosition);
    // Taking the surface out of the field means a later return cannot reuse it by accident.
    if (dollSavedSurface) ResumeOn(*this, std::exchange(dollSavedSurface, nullptr));
    SetAlwaysOnTop(false);
}

// An xCenter of 0 leaves the horizontal target alone. With bRPC set, the call is not passed on to
// the other players.
void DollhouseItem::Trash(bool bRPC, float xCenter) {
    SetSprites(SpriteState::TRASH);
    if (const Ref<Animator> lid = detectedTrash ? detectedTrash->Find<Animator>() : nullptr)
        lid->SetBool("open", false);
    detectedTrash = nullptr;
    if (xCenter != 0) targetPosition.x = xCenter;
    if (!bRPC && SharedView()) SharedView()->Call(To::Others, "TrashDollhouseItem");

    SetTouchable(*this, false);
    if (const Ref<Animator> animator = object->FindInChildren<Animator>()) {
        animator->SetTrigger("broken");
        animator->SetEnabled(false);
    }
    if (const Ref<DollhouseFluid> fluid = object->FindInChildren<DollhouseFluid>()) fluid->fill = 0;
    usePhysics = false;
    trashed = true;
    // A fade already under way is not restarted by a second call.
    if (fadeTimer <= 0) fadeTimer = kFadeStart;

    // Whoever sits on the item goes with it. Since trashed is set above, items that carry each
    // other cannot recurse forever.
    for (const Ref<DollhouseSurface> surface : object->FindAllInChildren<DollhouseSurface>()) {
        if (!surface->isOccupiedSitting || !surface->occupiedBy) continue;
        const Ref<DollhouseItem> rider = surface->occupiedBy->Find<DollhouseItem>();
        if (rider && !rider->trashed) rider->Trash(bRPC, xCenter);
    }
}

// Resets the sorters of everything held, and of the holder, not just of the item let go. The
// item's own attachedToDoll is not cleared here, unlike in LeaveHolder.
void DollhouseItem::RemoveAttachedItem(Ref<DollhouseItem> item) {
    for (Ref<DollhouseItem>& held : itemsAttached) {
        if (held) held->ResetSorters();
        if (held == item) held = nullptr;
    }
    ResetSorters();
}

void DollhouseItem::DestroyNetDoll() {
    Rooms::Destroy(object);
    Log::Debug("Destroy network doll");
}

}  // namespace roam
