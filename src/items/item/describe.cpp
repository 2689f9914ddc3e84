/*
 * Describes the item's fields, properties and methods by name, so that code which knows only a
 * name can reach them. Describe passes one `Type` through a helper for each theme, and all of them
 * add to the same description; the split is for the reader alone. The compiler checks each member
 * pointer but not the string beside it, so a renamed member needs a decision about its string, and
 * a copied line can pair a name with the wrong member unnoticed.
 */
#include "items/item/dollhouse_item.h"
#include "items/room.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

using Item = DollhouseItem;

// What the item is, as the other code asks it. `category` decides IsGarment, `cannotLeaveRoom`
// decides which held items are given back when a doll goes to the bar, and `currentDollID` matches
// a network doll with her local one.
void DescribeKind(Type<Item>& type) {
    type.Field("category", &Item::category);
    type.Field("seedType", &Item::seedType);
    type.Field("casetteType", &Item::casetteType);
    type.Field("clothingType", &Item::clothingType);
    type.Field("isDoll", &Item::isDoll);
    type.Field("isBaby", &Item::isBaby);
    type.Field("isPet", &Item::isPet);
    type.Field("currentDollID", &Item::currentDollID);
    type.Field("clothingItemName", &Item::clothingItemName);
    type.Field("canBringToOtherScene", &Item::canBringToOtherScene);
    type.Field("cannotLeaveRoom", &Item::cannotLeaveRoom);
    type.Field("isClone", &Item::isClone);
    type.Field("isUnsaved", &Item::isUnsaved).InspectOnly();
    type.Field("isSpawnedByUser", &Item::isSpawnedByUser).InspectOnly();
    type.Field("noItemPool", &Item::noItemPool);
    type.Field("cookie_ingredient", &Item::cookie_ingredient);
    type.Field("cookingIngredient", &Item::cookingIngredient);
    type.Field("isAMixerFlask", &Item::isAMixerFlask);
}

// How it is dragged and how it falls. `isThrowable` also bears on drawing: SortForFall scales the
// remaining height by it, so changing it changes what the falling item passes in front of.
void DescribeMovement(Type<Item>& type) {
    type.Field("isScatter", &Item::isScatter);
    type.Field("doNotSetPositions", &Item::doNotSetPositions);
    type.Field("depthPointObject", &Item::depthPointObject);
    type.Field("angleDragged", &Item::angleDragged);
    type.Field("angleDraggedNearHead", &Item::angleDraggedNearHead);
    type.Field("angleOnSurface", &Item::angleOnSurface);
    type.Field("usePhysics", &Item::usePhysics);
    type.Field("isThrowable", &Item::isThrowable);
    type.Field("physicsBounciness", &Item::physicsBounciness);
    type.Field("gravityScale", &Item::gravityScale);
    type.Field("dropVolumeFalloff", &Item::dropVolumeFalloff);
    type.Field("cannotMove", &Item::cannotMove);
    type.Field("dragType", &Item::dragType);
    type.Field("minDragPosX", &Item::minDragPosX);
    type.Field("maxDragPosX", &Item::maxDragPosX);
    type.Field("minDragPosY", &Item::minDragPosY);
    type.Field("maxDragPosY", &Item::maxDragPosY);
    type.Field("maxDragDistance", &Item::maxDragDistance);
    type.Field("maxDragDistanceFrom", &Item::maxDragDistanceFrom);
    type.Field("changeDirectionOnMove", &Item::changeDirectionOnMove);
    type.Field("detectNearFloor", &Item::detectNearFloor);
    type.Field("dragCollider", &Item::dragCollider);
    type.Field("linkedDragItem", &Item::linkedDragItem);
    type.Field("linkedDragType", &Item::linkedDragType);
    type.Field("linkedDragRatio", &Item::linkedDragRatio);
    type.Field("faceDetectionPoint", &Item::faceDetectionPoint);
}

// Where it may be put down and what becomes of it there.
void DescribePlacing(Type<Item>& type) {
    type.Field("returnAfterDrag", &Item::returnAfterDrag);
    type.Field("cannotReturn", &Item::cannotReturn);
    type.Field("isStackable", &Item::isStackable);
    type.Field("isTrashable", &Item::isTrashable);
    type.Field("doNotOccupy", &Item::doNotOccupy);
    type.Field("placableOnSurfaceGroup", &Item::placableOnSurfaceGroup);
    type.Field("surfacePlacingOffset", &Item::surfacePlacingOffset);
    type.Field("dropDownOffset", &Item::dropDownOffset);
    type.Field("sizeDetectionFactor", &Item::sizeDetectionFactor);
    // An ordinary field, although play changes it: LeaveOwnSurface clears it when the doll goes to
    // the bar. It is one half of a pair with the surface's `occupiedBy`, and the two can disagree,
    // which is why the code compares them before it frees a surface or serves a need.
    type.Field("placedOnSurface", &Item::placedOnSurface);
    type.Field("moveSurface", &Item::moveSurface);
    type.Field("attachedToSurface", &Item::attachedToSurface);
    type.Field("specialSurfaces", &Item::specialSurfaces);
    type.Field("containerReference", &Item::containerReference);
    type.Field("doesContainerHideThis", &Item::doesContainerHideThis);
}

// How it looks and moves. `onClothingDisplay` and `clothingScaleOnDisplay` work together: a
// garment back at its original place takes that scale only if it is on display.
void DescribePictures(Type<Item>& type) {
    type.Field("scaleUpAtSpawn", &Item::scaleUpAtSpawn);
    type.Field("keepScaleXsignAfterReturn", &Item::keepScaleXsignAfterReturn);
    type.Field("onClothingDisplay", &Item::onClothingDisplay);
    type.Field("clothingScaleOnDisplay", &Item::clothingScaleOnDisplay);
    type.Field("spriteAnim", &Item::spriteAnim);
    type.Field("startEmpty", &Item::startEmpty);
    // The pictures for the item's states describe themselves into this same type, so their names
    // stand beside the item's own.
    StateSprites::Describe(type);
    // May be empty; the code that sets its flags, such as "attach" and "drag", tests it first.
    type.Field("linkedAnimator", &Item::linkedAnimator);
    type.Field("tapAnim", &Item::tapAnim);
    type.Field("scriptToActivate", &Item::scriptToActivate);
}

// Sounds by occasion. A new one belongs here even if its occasion has a group of its own, as
// `consumeSound` shows.
void DescribeSounds(Type<Item>& type) {
    type.Field("pickupSound", &Item::pickupSound);
    type.Field("dropSound", &Item::dropSound);
    type.Field("consumeSound", &Item::consumeSound);
    type.Field("breakSound", &Item::breakSound);
    type.Field("attachSound", &Item::attachSound);
    type.Field("tapSound", &Item::tapSound);
    type.Field("SoundNearHead", &Item::SoundNearHead);
    type.Field("dressSound", &Item::dressSound);
    // The order counts: `dollhouse_emotions::VoiceIndex` chooses from it by position, so an entry
    // put in between shifts those after it.
    type.Field("emoteSound", &Item::emoteSound);
}

// How it sits in a hand or on a face. These are settings; who holds it at the moment is in
// DescribeState.
void DescribeHolding(Type<Item>& type) {
    type.Field("attachToFace", &Item::attachToFace);
    type.Field("noAttach", &Item::noAttach);
    type.Field("holdableByBaby", &Item::holdableByBaby);
    type.Field("onlyHoldableByBaby", &Item::onlyHoldableByBaby);
    type.Field("dontDropWhileSleep", &Item::dontDropWhileSleep);
    type.Field("doesNotRotate", &Item::doesNotRotate);
    type.Field("flippedInHand", &Item::flippedInHand);
    type.Field("doNotFlipInHand", &Item::doNotFlipInHand);
    type.Field("offsetInPlayerHand", &Item::offsetInPlayerHand);
    type.Field("angleInPlayerHand", &Item::angleInPlayerHand);
    type.Field("faceAttachScaleFactor", &Item::faceAttachScaleFactor);
    type.Field("putThisInHandWhenAttached", &Item::putThisInHandWhenAttached);
}

// Parts that matter to dolls and babies. They are described for every item, since all share one
// class, so code must expect them to be empty; SetFrontOnTop, for one, does nothing without
// `front`.
void DescribeDoll(Type<Item>& type) {
    type.Field("front", &Item::front);
    type.Field("babyCharacter", &Item::babyCharacter);
    type.Field("sittingPosition", &Item::sittingPosition);
    type.Field("standingObject", &Item::standingObject);
    type.Field("sittingObject", &Item::sittingObject);
    type.Field("frontCollider", &Item::frontCollider);
    type.Field("sideCollider", &Item::sideCollider);
    type.Field("dollWaterLayer", &Item::dollWaterLayer);
    type.Field("dollWaterMask", &Item::dollWaterMask);
    type.Field("dollTrialIcon", &Item::dollTrialIcon);
    type.Field("dollEatParticle", &Item::dollEatParticle);
    type.Field("iceSkateParticleEffect", &Item::iceSkateParticleEffect);
    // Not limited to inspection, though EnterMenu and LeaveMenu change it. They change parent,
    // room and saved scene along with it, so setting the flag alone does not move a doll.
    type.Field("onMenuBar", &Item::onMenuBar);
}

// Settings for eating, cooking and breaking. What has happened so far, as in `cookTimer` and
// `isBroken`, is in DescribeState.
void DescribeFood(Type<Item>& type) {
    type.Field("consumable", &Item::consumable);
    type.Field("consumeRate", &Item::consumeRate);
    type.Field("foodPiece", &Item::foodPiece);
    type.Field("foodPieceSprite", &Item::foodPieceSprite);
    type.Field("cookable", &Item::cookable);
    type.Field("cookTime", &Item::cookTime);
    type.Field("overCookTime", &Item::overCookTime);
    type.Field("cookEffect", &Item::cookEffect);
    type.Field("smokeEffect", &Item::smokeEffect);
    type.Field("stainEffect", &Item::stainEffect);
    type.Field("hideIfBroken", &Item::hideIfBroken);
}

// Values that the item's code sets as it runs, hence InspectOnly throughout. Many depend on one
// another: JumpTo moves `targetPosition` with the object, and OnPlaced derives `originalScale` for
// a garment on display. Writing one from outside would leave its partner behind.
void DescribeState(Type<Item>& type) {
    type.Field("targetPosition", &Item::targetPosition).InspectOnly();
    type.Field("targetElevation", &Item::targetElevation).InspectOnly();
    type.Field("originalScale", &Item::originalScale).InspectOnly();
    type.Field("isAtOriginalPlace", &Item::isAtOriginalPlace).InspectOnly();
    type.Field("lockedByOther", &Item::lockedByOther).InspectOnly();
    type.Field("stillFalling", &Item::stillFalling).InspectOnly();
    type.Field("currentSprite", &Item::currentSprite).InspectOnly();
    type.Field("cookTimer", &Item::cookTimer).InspectOnly();
    type.Field("isBroken", &Item::isBroken).InspectOnly();
    type.Field("trashed", &Item::trashed).InspectOnly();
    // The two ends of one link: an item in a hand names its doll here, and the doll names it in a
    // slot of `itemsAttached`. AttachItemToDoll sets both, and dropping or detaching clears both.
    type.Field("attachedToDoll", &Item::attachedToDoll).InspectOnly();
    type.Field("itemsAttached", &Item::itemsAttached).InspectOnly();
    type.Field("dollRoom", &Item::dollRoom).InspectOnly();
    type.Field("inLimbo", &Item::inLimbo).InspectOnly();
    type.Field("isSkating", &Item::isSkating).InspectOnly();
    type.Field("deactivated", &Item::deactivated).InspectOnly();
    type.Field("bNetInstantiated", &Item::bNetInstantiated).InspectOnly();
}

}  // namespace

ROAM_COMPONENT(DollhouseItem);

// The helpers are free functions, so they can name public members only. A private member has to be
// described here or in another member function.
void DollhouseItem::Describe(Type<DollhouseItem>& type) {
    DescribeKind(type);
    DescribeMovement(type);
    DescribePlacing(type);
    DescribePictures(type);
    DescribeSounds(type);
    DescribeHolding(type);
    DescribeDoll(type);
    DescribeFood(type);
    DescribeState(type);
    DescribeRemoteCalls(type);
    // Under these names CallDescribed finds them, if the arguments fit. It takes the first
    // component of the object that matches, so a method of the same name on an earlier component
    // would be called instead.
    type.Method("Pour", &Item::Pour);
    type.Method("SetRefillDelay", &Item::SetRefillDelay);
    type.Method("Reset", &Item::Reset);
    // Computed by a getter at each reading, with no setter given and no stored field behind the
    // name.
    type.Property("isEmpty", &Item::IsEmpty);
    type.Property("isFull", &Item::IsFull);
}

}  // namespace roam
