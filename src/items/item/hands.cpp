/*
 * Keeps what a doll or baby holds in its grip and draws it in front. For each filled slot,
 * CarryHeldItems finds the grip from a baby's attach point or a doll's skeleton, poses the item
 * there, lets go of one whose tether is strained, and works out the elevation of the rest. A held
 * item is linked from both sides, by itemsAttached on the holder and attachedToDoll on the item,
 * and the two must be set and cleared together.
 */
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "items/baby.h"
#include "items/depth_sorter.h"
#include "items/hooks.h"
#include "items/item/frame_steps.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/scene/template.h"
#include "platform/skeleton/skeleton.h"

namespace roam {

namespace {

using View = CharacterLook::View;

// Indexed by slot number, so the order must match kLeftHandSlot, kRightHandSlot and kFaceSlot.
constexpr std::array<const char*, kHeldSlots> kSlotBones{"l hand", "r hand", "FACE"};
constexpr float kInFrontOfHolder = 0.35f;
constexpr float kInFrontOfBabyFace = 2.5f;
constexpr float kLyingAngle = 90;

/// Where a slot is in the world. The angle is that of a holder who is not mirrored.
struct Grip {
    Vec2 position;
    float angle = 0;
};

Grip BabyGrip(const Dollhouse_baby& baby, int slot) {
    const Object& point = *baby.attachPoints[slot];
    return {point.Position().XY(), point.LocalAngle() + (slot == kFaceSlot && baby.bSleep ? kLyingAngle : 0)};
}

Grip DollGrip(const CharacterRenderer& look, int slot) {
    const Ref<Renderer> side = look.RendererOf(View::Side);
    // The bone is read from the view on show; the side view wins while its renderer is enabled.
    const Ref<Skeleton> skeleton = look.SkeletonOf(side && side->IsEnabled() ? View::Side : View::Front);
    const std::optional<Affine> bone = skeleton->BoneToWorld(kSlotBones[slot]);
    if (!bone) return {};
    // Read from the y axis, which a mirrored view does not turn round.
    const float angle = bone->yAxis.Angle() - 90;
    // Takes the mirroring out again, so a bone seen at -30 on a mirrored doll is reported as 30.
    return {bone->origin, look.object->LocalScale().x < 0 ? -angle : angle};
}

/// From the face's anchor to where a mask or glasses sit, which differs with age, pose and the town's smaller size.
Vec2 FaceCorrection(const DollhouseItem& doll, Ref<Dollhouse_baby> baby) {
    const bool outdoors = NetworkRoomManager::IsOutdoors();
    const float facing = doll.object->LocalScale().x > 0 ? 1 : -1;
    // Outdoors is tested first and overrides sleep. The sideways shift turns with the holder: a
    // sleeping baby with a negative x scale gets 0.25 instead of -0.25.
    if (baby) return outdoors ? Vec2{0, 0.06f} : baby->bSleep ? Vec2{-0.25f * facing, 0} : Vec2{0, 0.1f};
    const CharacterRenderer& look = *doll.cr;
    if (outdoors) return {0, look.IsAdult() ? -0.25f : look.IsKid() ? 0 : -0.02f};
    if (look.bSleep) return {look.IsAdult() ? 0.3f * facing : 0, 0};
    return {0, look.IsAdult() ? -0.3f : look.IsKid() ? 0.1f : 0};
}

void TurnWithGrip(DollhouseItem& held, int slot, float gripAngle, bool mirrored) {
    // The right hand's bone points the other way. A baby stays upright in either.
    const bool turnedOver = slot == kRightHandSlot && !held.isBaby;
    // In the right hand, a grip of 30 and an item angle of 10 give 10 + 180 - 30 = 160, set as
    // -160 when mirrored.
    const float angle = held.angleInPlayerHand + (turnedOver ? 180 - gripAngle : gripAngle);
    held.object->SetLocalAngle(mirrored ? -angle : angle);

    const bool flipped = !held.doNotFlipInHand && mirrored != held.flippedInHand;
    const Vec3 scale = held.object->LocalScale();
    // Taking the absolute value makes the sign depend on this frame alone; otherwise a flipped
    // item would turn back on the next call.
    held.object->SetLocalScale({std::abs(scale.x) * (flipped ? -1 : 1), scale.y, 1});
}

void PutInGrip(const DollhouseItem& doll, int slot, DollhouseItem& held) {
    const Ref<Dollhouse_baby> baby = doll.object->Find<Dollhouse_baby>();
    Grip grip = baby ? BabyGrip(*baby, slot) : DollGrip(*doll.cr, slot);
    if (!baby && held.isBaby) grip.angle = 0;
    if (slot == kFaceSlot) grip.position += FaceCorrection(doll, baby);

    // The two conditions cancel out: the right hand of a mirrored doll counts as not mirrored.
    const bool mirrored = (doll.object->LocalScale().x < 0) != (slot == kRightHandSlot);
    if (!held.doesNotRotate) TurnWithGrip(held, slot, grip.angle, mirrored);
    const Vec3 offset = Scale(held.offsetInPlayerHand, {mirrored ? -1.0f : 1.0f, 1, 1});
    // Uses the angle that TurnWithGrip has just set, so the offset turns with the item.
    held.object->SetPosition({grip.position + offset.XY().Rotated(held.object->LocalAngle()), offset.z});
    held.targetPosition = grip.position;
}

bool IsTetherStrained(const DollhouseItem& held) {
    const Ref<Object> anchor = held.maxDragDistanceFrom;
    if (!anchor || Distance(held.object->Position(), anchor->Position()) <= held.maxDragDistance) return false;
    const Ref<DollhouseItem> otherEnd = anchor->Find<DollhouseItem>();
    // Beyond the allowed distance the item is let go, unless the other end is in another doll's
    // hand.
    return !otherEnd || !otherEnd->attachedToDoll || otherEnd->attachedToDoll == held.attachedToDoll;
}

void SnapBack(DollhouseItem& doll, int slot) {
    // The slot must be filled. Both sides of the link are cleared before ReturnNow, so the item
    // goes back as a free one.
    DollhouseItem& held = *std::exchange(doll.itemsAttached[slot], nullptr);
    held.attachedToDoll = nullptr;
    held.isAttachedToCharacter = false;
    held.ReturnNow();
    held.ResetSorters();
    if (held.linkedAnimator) held.linkedAnimator->SetBool("attach", false);
}

void LoseTetheredItem(DollhouseItem& doll, int slot) {
    // Read before SnapBack empties the slot.
    const Ref<DollhouseItem> companion = doll.itemsAttached[slot]->putThisInHandWhenAttached;
    SnapBack(doll, slot);
    for (const int hand : {kLeftHandSlot, kRightHandSlot}) {
        if (!companion || doll.itemsAttached[hand] != companion) continue;
        SnapBack(doll, hand);
        companion->isAtOriginalPlace = true;
    }
    doll.ResetSorters();
}

/// The elevation that puts `part` just in front of `holder`.
std::optional<float> ElevationInGrip(const depthsortobject& part, const depthsortobject& holder, bool onFace,
                                     bool onBaby) {
    const float above = part.object->Position().y - holder.object->Position().y;
    // With the holder at elevation 1 and the part 0.5 above it, a doll's face gives 1 + 0.35 + 0.5
    // = 1.85 and a baby's 1 + 2.5 - 0.5 = 3.
    if (onFace) return holder.elevation + (onBaby ? kInFrontOfBabyFace - above : kInFrontOfHolder + above);
    if (!part.depthPoint || !holder.depthPoint) return std::nullopt;
    return holder.elevation + kInFrontOfHolder + part.depthPoint->Position().y - holder.depthPoint->Position().y;
}

void SortInFrontOfHolder(const DollhouseItem& doll, int slot, DollhouseItem& held) {
    const Ref<Dollhouse_baby> baby = doll.object->Find<Dollhouse_baby>();
    const Ref<depthsortobject> holder = (baby ? doll.object : doll.cr->frontView)->Find<depthsortobject>();
    // A baby's item is measured against the attach point's sorter, a doll's against the front
    // view, even while the side view shows.
    const Ref<depthsortobject> grip = baby ? baby->attachPoints[slot]->Find<depthsortobject>() : holder;
    for (const Ref<depthsortobject>& part : held.object->FindAllInChildren<depthsortobject>()) {
        if (const std::optional<float> elevation = ElevationInGrip(*part, *grip, held.attachToFace, bool(baby))) {
            part->elevation = *elevation;
        } else {
            Log::Warn("Depthpoint missing!");
        }
        held.targetElevation = part->elevation;
        part->alwaysOnTop = holder->alwaysOnTop;
        part->Refresh();
    }
}

void GiveDefaultItem(DollhouseItem& doll) {
    DollTierDescriptor* record = CatalogueRecordOf(doll);
    if (!record || record->defaultLeftHandItem.empty() || record->isDefaultLeftHandItemCreated) return;
    const Asset<Template> source = Load<Template>("default_attached_items/" + record->defaultLeftHandItem);
    if (!source) return;
    Log::Debug("Spawned item '", record->defaultLeftHandItem, "' on '", UniqueID::NameOf(doll.object), "' 2");
    // Set once the template has loaded, so a failed load can be tried again, while a later call
    // for the same record makes no second item.
    record->isDefaultLeftHandItemCreated = true;

    const Ref<DollhouseItem> item = Instantiate(source)->Find<DollhouseItem>();
    doll.itemsAttached[kLeftHandSlot] = item;
    item->attachedToDoll = &doll;
    item->SetSprites(SpriteState::ATTACHED);
    if (const Ref<UniqueID> id = item->object->Find<UniqueID>()) id->UniqueOriginInPrefab = id->UniqueOrigin;
}

}  // namespace

void CarryHeldItems(DollhouseItem& doll) {
    if (!doll.cr && !doll.object->Find<Dollhouse_baby>()) return;
    for (int slot = 0; slot < kHeldSlots; ++slot) {
        const Ref<DollhouseItem> held = doll.itemsAttached[slot];
        if (!held) continue;
        if (NetworkRoomManager::Instance()) {
            PutInGrip(doll, slot, *held);
            if (IsTetherStrained(*held)) {
                LoseTetheredItem(doll, slot);
                // The item has been sent back, and sorting it here would undo its ResetSorters.
                continue;
            }
        }
        if (!doll.cr || !doll.cr->IsHidden()) SortInFrontOfHolder(doll, slot, *held);
    }
}

void DollhouseItem::OnPutInHand() {
    const Ref<CustomizationMatrix> defaults = CustomizationMatrix::Instance();
    // The item's own sound comes first, then the default; with neither, PlayAt stays silent.
    PlayAt(*this, attachSound || !defaults ? attachSound : defaults->clipDefaultPutInHand);
    if (const Ref<DollhouseItem> doll = attachedToDoll) {
        TellItemListeners(*this, doll->object.Get(), "OnItemPutInHand",
                          [&](ItemListener& listener) { listener.OnItemPutInHand(*this, *doll); });
    }
}

void DollhouseItem::LoadDefaultItems() {
    if (!isDoll) return;
    // A left hand that is already full keeps its item.
    if (!itemsAttached[kLeftHandSlot]) GiveDefaultItem(*this);
    SetItemScaleInHand();
}

}  // namespace roam
