// What the other player's device may ask of an item. Types are checked on arrival; meanings are checked here.

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "core/audio/audio_system.h"
#include "items/baby.h"
#include "items/depth_sorter.h"
#include "items/item/dollhouse_item.h"
#include "items/item/frame_steps.h"
#include "items/surface.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr double kReach = 500;  ///< World units from a scene's origin that hold every place of the dollhouse scenes.
constexpr int kNoView = -1;

/// The numbers by which a peer names an item's picture.
enum Placing { kOriginal = -2, kSpecial = -1, kFloor = 0, kTable = 2, kShelf = 3 };

Ref<DollhouseItem> ItemOf(int viewID) { return Rooms::Find<DollhouseItem>(viewID); }

// Gives null for an item that is not a doll as well, so callers need a single test.
Ref<DollhouseItem> DollOf(int viewID) {
    const Ref<DollhouseItem> item = ItemOf(viewID);
    return item && item->isDoll ? item : nullptr;
}

void ShowIfAny(DollhouseItem& item, const Asset<Sprite>& sprite) {
    if (sprite) item.Show(sprite);
}

// The first calls name their item by view id, and may arrive on any item.

void AttachItemToDollRPC(DollhouseItem&, int viewIDItem, int viewIDDoll, int index) {
    const Ref<DollhouseItem> item = ItemOf(viewIDItem);
    const Ref<DollhouseItem> doll = DollOf(viewIDDoll);
    // The declared range of 0 to 15 does not say how many slots this doll has, hence HasIndex. The
    // other tests keep an item from holding itself, and two dolls from holding each other.
    if (!item || !doll || item == doll || doll->attachedToDoll == item || !HasIndex(doll->itemsAttached, index)) return;
    Log::Debug("Attach item to doll: ", item->object->name);
    // Both players may have reached for the same hand, or the same item.
    if (doll->itemsAttached[index] != item) {
        // First the hand is emptied, then the item leaves its former holder, so the attachment
        // below starts with both sides free. If the slot already holds this very item, both steps
        // are skipped.
        doll->DropItemFromHand(index, false);
        if (item->attachedToDoll) item->DetachItemFromDoll(false);
    }
    doll->AttachItemToDoll(item, index, false);
}

void DropItemFromHandRPC(DollhouseItem&, int index, int viewID) {
    if (const Ref<DollhouseItem> doll = DollOf(viewID)) doll->DropItemFromHand(index, false);
    Log::Debug("Drop item from hand: ", viewID);
}

void DetachItemFromDollRPC(DollhouseItem&, int viewID) {
    if (const Ref<DollhouseItem> item = ItemOf(viewID)) item->DetachItemFromDoll(false);
    Log::Debug("Detach item from doll RPC on: ", viewID);
}

// A tap on a doll opens the wardrobe, which is never the other player's to do.
void TappedRPC(DollhouseItem&, int viewID) {
    if (const Ref<DollhouseItem> item = ItemOf(viewID); item && !item->isDoll) item->Tapped(false);
}

void OnSetEmotion(DollhouseItem&, int viewID, int index) {
    const Ref<DollhouseItem> doll = ItemOf(viewID);
    // The click is heard just when the emotion was accepted, so a bad index or an item without a
    // face stays silent.
    if (doll && doll->TakeEmotion(index)) AudioSystem::PlaySound(SoundEffect::UI_CLICK);
}

void DropRPC(DollhouseItem&, int viewID, bool attach, float x, float y) {
    const Ref<DollhouseItem> item = ItemOf(viewID);
    if (!item) return;
    // A request to attach sticks: a later drop without it does not clear the flag.
    item->bAttachMulti |= attach;
    // The message carries x and y alone, so z stays as it is on this device. The object itself is
    // not moved here; it travels to the target in the frame steps.
    item->targetPosition = {x, y, item->targetPosition.z};
    item->onNetDrag = false;
    item->onDropRPC = true;
    Log::Debug("Received: ", item->currentDollID, " (", x, ", ", y, ")");
}

void OnDragRPC(DollhouseItem&, int viewID) {
    const Ref<DollhouseItem> item = ItemOf(viewID);
    if (!item) return;
    if (item->draggedSprite) item->SetSprites(SpriteState::DRAGGED);
    item->ShowHeldByOtherPlayer();
    Log::Debug("On drag RPC on: ", viewID);
}

// The rest act on the item that they arrive on.

void ConsumeDollhouseItem(DollhouseItem& item, int frame) {
    // TakeFrame has checked the index when it returns true, which makes the lookup in spriteAnim
    // below valid.
    if (!item.TakeFrame(frame)) return;
    PlayAt(item, item.consumeSound);
    // A frame with a picture means something is left. An empty one means the item is used up, and
    // it disappears after its sound was started.
    if (item.spriteAnim[frame]) return;
    if (item.isClone) Rooms::Destroy(item.object);
    item.object->SetActive(false);
}

void TrashDollhouseItem(DollhouseItem& item) { item.Trash(true, 0); }

void FadeDollhouseItem(DollhouseItem& item) {
    // A repeated call during a fade does not start it over.
    if (item.fadeTimer <= 0) item.fadeTimer = kFadeStart;
}

void ResetRPC(DollhouseItem& item) { item.Reset(); }

void DestroyNetDollRPC(DollhouseItem& twin, int /*viewID*/, const CallInfo& info) {
    // The sender is compared with the owner of this twin's own view; the view id in the message is
    // not used for the decision.
    if (!twin.isDoll || !twin.bNetInstantiated || info.sender != twin.object->Find<NetworkView>()->Owner()) return;
    twin.HandBackToLocalDoll();
}

// Also undoes a fade that is under way: the pictures become opaque again and the timer stops
// before the item is sent back.
void ResetDollhouseItem(DollhouseItem& item) {
    for (const auto picture : item.object->FindAllInChildren<SpriteRenderer>()) picture->color.a = 1;
    item.fadeTimer = 0;
    ShowIfAny(item, item.originalSprite);
    item.ReturnNow(true);
}

// Shared by the two calls that can end a hold. The angle is merely aimed at its starting value,
// and EaseAngle turns the item there.
void Unlock(DollhouseItem& item) {
    item.lockedByOther = false;
    item.justUnlocked = true;
    item.targetAngle = item.startingAngle;
    item.SetAlwaysOnTop(false);
}

void LockDollhouseItem(DollhouseItem& item, bool lock) {
    // Set for locking and unlocking alike. While the item is held, MoveTowardTarget does not let
    // it fall, so these values wait and the fall begins from rest once it is let go.
    item.physicsFired = true;
    item.dropVolume = 1;
    item.velocity = {};
    if (lock) {
        item.lockedByOther = true;
        item.SetAlwaysOnTop(true);
        PlayAt(item, item.pickupSound);
        ShowIfAny(item, item.draggedSprite);
    } else {
        Unlock(item);
    }
    for (const auto sorter : item.object->FindAllInChildren<depthsortobject>()) sorter->Refresh();
}

void AttachMoveSurface(DollhouseItem& item, int viewID) {
    if (viewID == kNoView) {
        // Clears the item's reference and frees the surface in one go; with no surface there is
        // nothing to do.
        if (const auto carrier = std::exchange(item.moveSurface, nullptr)) carrier->Free();
        return;
    }
    const Ref<DollhouseSurface> carrier = Rooms::Find<DollhouseSurface>(viewID);
    // A surface within the item itself is refused, since the item would otherwise be carried by
    // its own part.
    if (!carrier || !carrier->moveSpot || carrier->object->IsWithin(item.object)) return;
    item.moveSurface = carrier;
    carrier->Occupy(item.object);
    // Without a depth point the item stands in for it, the offset becomes zero, and the item lands
    // right on the spot.
    const Ref<Object> depthPoint = item.depthPointObject ? item.depthPointObject : item.object;
    item.JumpTo(carrier->moveSpot->Position() - (depthPoint->Position() - item.object->Position()));
    if (const auto owner = carrier->object->FindInParents<DollhouseItem>())
        item.targetElevation = owner->targetElevation;
}

// The value 1 is within the declared range of -2 to 3 but stands for no picture, so it just
// unlocks the item, as the others do after their change.
void SetDollhouseItemSurface(DollhouseItem& item, int placing) {
    if (placing == kFloor) ShowIfAny(item, item.floorSprite);
    if (placing == kTable) ShowIfAny(item, item.tableSprite);
    if (placing == kShelf) ShowIfAny(item, item.shelfSprite);
    if (placing == kOriginal) ShowIfAny(item, item.originalSprite);
    if (placing == kSpecial) {
        ShowIfAny(item, item.specialSprite);
        item.isBroken = false;
        if (item.hideIfBroken) item.hideIfBroken->SetActive(false);
    }
    Unlock(item);
}

// Names may repeat, and the first match outside the item is taken. With no match the present
// attachment stays, so an unknown name does not detach the item.
Ref<DollhouseSurface> SurfaceNamed(const std::string& name, const DollhouseItem& forItem) {
    for (const Ref<DollhouseSurface> surface : Scenes::FindAll<DollhouseSurface>()) {
        if (surface->object->name == name && !surface->object->IsWithin(forItem.object)) return surface;
    }
    return forItem.attachedToSurface;
}

void SetDollhouseItemPosition(DollhouseItem& item, Vec3 position, const std::string& name, float elevation) {
    // Both fields change together, so the new target does not differ from the previous one.
    if (position != item.targetPosition) item.targetPosition = item.prevTargetPosition = position;
    if (name.empty()) {
        // An empty name means attached to nothing. A name equal to the present surface's skips the
        // search through the scenes below.
        item.attachedToSurface = nullptr;
    } else if (!item.attachedToSurface || item.attachedToSurface->object->name != name) {
        item.attachedToSurface = SurfaceNamed(name, item);
    }
    if (const auto sorter = item.depthPointObject ? item.depthPointObject->Find<depthsortobject>() : nullptr) {
        // Both get the same value because ApplyElevation computes the sorter's elevation anew from
        // targetElevation, and would overwrite a change made to the sorter alone.
        sorter->elevation = item.targetElevation = elevation;
    }
}

}  // namespace

// Ties each name to its handler and declares who may call it and with which arguments, in the
// order of the handler's parameters after the item. The names must equal those passed to Call,
// such as "OnSetEmotion" in SendEmotionRPC, and a changed handler needs its line changed too.
void DollhouseItem::DescribeRemoteCalls(Type<DollhouseItem>& type) {
    type.RemoteCall("AttachItemToDollRPC", &AttachItemToDollRPC).ByAnyone().View().View().Int(0, 15);
    type.RemoteCall("DropItemFromHandRPC", &DropItemFromHandRPC).ByAnyone().Int(0, 15).View();
    type.RemoteCall("DetachItemFromDollRPC", &DetachItemFromDollRPC).ByAnyone().View();
    type.RemoteCall("TappedRPC", &TappedRPC).ByAnyone().View();
    type.RemoteCall("OnSetEmotion", &OnSetEmotion).ByAnyone().View().Int(0, 255);
    type.RemoteCall("DropRPC", &DropRPC).ByAnyone().View().Bool().Real(-kReach, kReach).Real(-kReach, kReach);
    type.RemoteCall("OnDragRPC", &OnDragRPC).ByAnyone().View();
    type.RemoteCall("ConsumeDollhouseItem", &ConsumeDollhouseItem).ByAnyone().Int(0, 255);
    type.RemoteCall("TrashDollhouseItem", &TrashDollhouseItem).ByAnyone();
    type.RemoteCall("FadeDollhouseItem", &FadeDollhouseItem).ByAnyone();
    type.RemoteCall("ResetRPC", &ResetRPC).ByAnyone();
    type.RemoteCall("DestroyNetDollRPC", &DestroyNetDollRPC).ByOwner().View();
    type.RemoteCall("ResetDollhouseItem", &ResetDollhouseItem).ByAnyone();
    type.RemoteCall("LockDollhouseItem", &LockDollhouseItem).ByAnyone().Bool();
    type.RemoteCall("AttachMoveSurface", &AttachMoveSurface).ByAnyone().View();
    type.RemoteCall("SetDollhouseItemSurface", &SetDollhouseItemSurface).ByAnyone().Int(-2, 3);
    type.RemoteCall("SetDollhouseItemPosition", &SetDollhouseItemPosition)
        .ByAnyone()
        .Position(kReach)
        .Text(200)
        .Real(-kReach, kReach);
}

// Tells the other players only; the local doll's face is not changed here. Without a network view
// nothing is sent.
void DollhouseItem::SendEmotionRPC(int index) {
    if (const auto view = object->Find<NetworkView>()) view->Call(To::Others, "OnSetEmotion", view->Id(), index);
}

void DollhouseItem::ShowHeldByOtherPlayer() {
    SetAlwaysOnTop(true);
    PlayAt(*this, pickupSound);
    if (isDoll) {
        // A doll that is picked up first leaves its sitting and sleeping poses. Passing false for
        // sleep also means that it keeps what it holds.
        DoSetDollSit(false, false);
        DoSetDoolSleep(false, false);
    }
    lockedByOther = true;
    onNetDrag = true;
}

// Returns true when a frame from the list was shown. For kUntouched the state is stored before the
// index is tested, so it is kept even if the result is false.
bool DollhouseItem::TakeFrame(int frame) {
    if (frame == kUntouched) currentSprite = kUntouched;
    if (!HasIndex(spriteAnim, frame)) return false;
    currentSprite = frame;
    Show(spriteAnim[frame]);
    return true;
}

// Grown dolls take the emotion through their renderer and babies through their own component. The
// result is false when the number is out of range or the object has neither.
bool DollhouseItem::TakeEmotion(int emotion) {
    if (emotion < 0 || emotion >= CustomizationMatrix::kEmotions) return false;
    if (const auto look = IsGrownDoll() ? object->Find<CharacterRenderer>() : nullptr) {
        look->SetEmotion(emotion);
        return true;
    }
    const Ref<Dollhouse_baby> baby = object->Find<Dollhouse_baby>();
    if (baby) baby->SetEmotion(emotion);
    return static_cast<bool>(baby);
}

}  // namespace roam
