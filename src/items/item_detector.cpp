/*
 * Compares whatever enters a trigger with lists of objects, sprites and categories, where the
 * place in the list picks the animator flag to raise. Entering stores the object in
 * detectedObject, and Update fills, cooks or flags that one object each frame until it is cleared
 * or another entry replaces it. Whether an object is held (lockedByOther) is asked on entry and
 * again in Update, since it can be let go while inside. Outside single play, twins match the
 * object they stand in for. When the detector is part of an item, that item's category chooses the
 * effect.
 */
#include "items/item_detector.h"

#include "avatar/player_character.h"
#include "core/scene_config.h"
#include "core/scene_state.h"
#include "items/fluid.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {

namespace {

using Category = DollhouseItemCategory;

// Handed to Refill with every Fill; the fork in UseTool passes 0 instead.
constexpr float kRefillDelay = 0.25f;
/// A record's flag goes by its name, and not by its entry.
constexpr std::array kRecordNames{"disk_blue", "disk_red", "disk_orange"};

std::string NumberedFlag(int index) { return Concat("object", index); }

// An object with no item above it is never held, so Counts accepts it only with
// detectNonDraggedAsWell.
bool IsHeld(Ref<Object> object) {
    const Ref<DollhouseItem> item = object->FindInParents<DollhouseItem>();
    return item && item->lockedByOther;
}

// Shared by the fork and the shaker: both act only on food that nobody is holding.
bool IsRestingFood(const DollhouseItem& item) {
    return item.category == Category::FOOD && item.consumable && !item.lockedByOther;
}

// An unset sprite matches nothing; without that test it would equal a renderer that shows no
// sprite.
bool Shows(Ref<Object> object, const Asset<Sprite>& sprite) {
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    return sprite && renderer && renderer->GetSprite() == sprite;
}

// The first name contained in the object's name wins: "disk_red_2" contains entry 1, so it sets
// "object1" whatever its place in itemCategoriesToDetect. A name with none of them sets nothing.
void SetRecordFlag(Ref<Animator> animator, const std::string& name, bool value) {
    for (int i = 0; animator && i < Count(kRecordNames); ++i) {
        if (Contains(name, kRecordNames[i])) return animator->SetBool(NumberedFlag(i), value);
    }
}

/// A twin carries the unique name of the object that it stands in for.
bool IsTwinOf(Ref<Object> twin, Ref<Object> original) {
    // The search climbs from the original, so a listed child such as a collider still matches when
    // the unique name sits on one of its parents.
    const Ref<UniqueID> id = twin->FindInParents<UniqueID>();
    for (Ref<Object> step = original; id && step; step = step->Parent()) {
        if (step->Find<UniqueID>() && UniqueID::NameOf(step) == id->UniqueName) return true;
    }
    return false;
}

}  // namespace

ROAM_COMPONENT(dollhouseItemDetector);

// savedRefillColor is not registered here: OnBuilt derives it from refillColor.
void dollhouseItemDetector::Describe(Type<dollhouseItemDetector>& type) {
    type.Field("itemsToDetect", &dollhouseItemDetector::itemsToDetect);
    type.Field("itemTypesToDetect", &dollhouseItemDetector::itemTypesToDetect);
    type.Field("itemCategoriesToDetect", &dollhouseItemDetector::itemCategoriesToDetect);
    type.Field("seedsToDetect", &dollhouseItemDetector::seedsToDetect);
    type.Field("detectDragged", &dollhouseItemDetector::detectDragged);
    type.Field("detectNonDraggedAsWell", &dollhouseItemDetector::detectNonDraggedAsWell);
    type.Field("cooking_stove", &dollhouseItemDetector::cooking_stove);
    type.Field("linkedAnimator", &dollhouseItemDetector::linkedAnimator);
    type.Field("customAnimatorParameter", &dollhouseItemDetector::customAnimatorParameter);
    type.Field("onlyDetectEnter", &dollhouseItemDetector::onlyDetectEnter);
    type.Field("killDetected", &dollhouseItemDetector::killDetected);
    type.Field("dontNeedMoveSurface", &dollhouseItemDetector::dontNeedMoveSurface);
    type.Field("is_spice", &dollhouseItemDetector::is_spice);
    type.Field("refill", &dollhouseItemDetector::refill);
    type.Field("refillColor", &dollhouseItemDetector::refillColor);
    type.Field("isSchoolyard", &dollhouseItemDetector::isSchoolyard);
    type.Field("ballTargetObject", &dollhouseItemDetector::ballTargetObject);
    type.Field("ballTargetAnimator", &dollhouseItemDetector::ballTargetAnimator);
    type.Field("ballTargetAreas", &dollhouseItemDetector::ballTargetAreas);
    type.Field("ballArc", &dollhouseItemDetector::ballArc);
    type.Field("ballModifyWithDistance", &dollhouseItemDetector::ballModifyWithDistance);
    type.Field("ballSpeed", &dollhouseItemDetector::ballSpeed);
    type.Field("isBrush", &dollhouseItemDetector::isBrush);
    type.Field("brushColors", &dollhouseItemDetector::brushColors);
    type.Field("startBrushColors", &dollhouseItemDetector::startBrushColors);
    type.Field("currBrushColorIndex", &dollhouseItemDetector::currBrushColorIndex).InspectOnly();
    type.Field("detectedObject", &dollhouseItemDetector::detectedObject).InspectOnly();
}

void dollhouseItemDetector::OnBuilt() {
    // A detector with ball targets keeps a null linkedAnimator, which Raise, Lower and
    // SetRecordFlag accept as nothing to do.
    if (!linkedAnimator && !ballTargetObject && ballTargetAreas.empty()) linkedAnimator = object->Find<Animator>();
    if (startBrushColors.empty()) startBrushColors = brushColors;
    // Keeps the untinted colour before Update can overwrite refillColor with a tinted one.
    savedRefillColor = refillColor;
}

// Settings are copied as they are, except the animator. If the original animates the very item it
// belongs to, the copy must animate the twin's own animator, or the twin would stay still while
// the original moved. Equal unique names tell that case; an empty name never counts as equal.
void dollhouseItemDetector::CopyToItem(Ref<dollhouseItemDetector> copy) const {
    const Ref<DollhouseItem> animated =
        linkedAnimator ? linkedAnimator->object->FindInParents<DollhouseItem>() : nullptr;
    const Ref<DollhouseItem> twin = copy->Tool();
    const std::string name = animated ? UniqueID::NameOf(animated->object) : "";
    const bool animatesItself = twin && !name.empty() && name == UniqueID::NameOf(twin->object);
    copy->linkedAnimator = animatesItself ? twin->object->FindInChildren<Animator>() : linkedAnimator;

    copy->itemsToDetect = itemsToDetect;
    copy->itemTypesToDetect = itemTypesToDetect;
    copy->itemCategoriesToDetect = itemCategoriesToDetect;
    copy->customAnimatorParameter = customAnimatorParameter;
    copy->onlyDetectEnter = onlyDetectEnter;
    copy->killDetected = killDetected;
    copy->detectNonDraggedAsWell = detectNonDraggedAsWell;
    copy->dontNeedMoveSurface = dontNeedMoveSurface;
    copy->refill = refill;
    copy->refillColor = refillColor;
    copy->savedRefillColor = savedRefillColor;
    copy->isSchoolyard = isSchoolyard;
    copy->ballTargetObject = ballTargetObject;
    copy->ballTargetAnimator = ballTargetAnimator;
    copy->ballTargetAreas = ballTargetAreas;
    copy->ballArc = ballArc;
    copy->ballModifyWithDistance = ballModifyWithDistance;
    copy->ballSpeed = ballSpeed;
    copy->isBrush = isBrush;
    copy->brushColors = brushColors;
    copy->startBrushColors = startBrushColors;
    copy->currBrushColorIndex = currBrushColorIndex;
}

// Starts from startBrushColors each time, so tints do not pile up: after tints A and then B a
// paint is start * B, not start * A * B.
void dollhouseItemDetector::TintBrush(Color tint) {
    if (startBrushColors.empty()) return;
    brushColors = startBrushColors;
    for (Color& paint : brushColors) paint = paint * tint;
    // Index 0 counts as not dipped here, and the tip then takes the plain tint.
    const bool isDipped = currBrushColorIndex > 0 && HasIndex(brushColors, currBrushColorIndex);
    if (const Ref<SpriteRenderer> tip = object->Find<SpriteRenderer>()) {
        tip->color = isDipped ? brushColors[currBrushColorIndex] : tint;
    }
}

// Small steps

Ref<DollhouseItem> dollhouseItemDetector::Tool() const { return object->FindInParents<DollhouseItem>(); }

// With detectNonDraggedAsWell off, only held objects count; with it on, held and resting ones do.
bool dollhouseItemDetector::Counts(Ref<Object> other) const { return detectNonDraggedAsWell || IsHeld(other); }

// Null entries are skipped but keep their place, so the flag numbers of later entries do not
// shift. Unique names are compared only outside single play; otherwise it must be the very same
// object.
bool dollhouseItemDetector::Matches(int entry, Ref<Object> other) const {
    const Ref<Object> listed = itemsToDetect[entry];
    return listed && (other == listed || (!SceneState::IsSinglePlay() && IsTwinOf(other, listed)));
}

// Picks whose animator gets the flag. One on the detector's own object, or any in single play, is
// used as it is. If it sits on the listed object, the entering object's animator is taken, so that
// a twin animates itself. Any other is used only while active; the null returned otherwise makes
// Raise and Lower do nothing.
Ref<Animator> dollhouseItemDetector::AnimatorOfEntry(int entry, Ref<Object> other) const {
    if (!linkedAnimator || linkedAnimator->object == object || SceneState::IsSinglePlay()) return linkedAnimator;
    if (linkedAnimator->object == itemsToDetect[entry]) return other->Find<Animator>();
    return linkedAnimator->object->IsActiveInHierarchy() ? linkedAnimator : nullptr;
}

void dollhouseItemDetector::Raise(Ref<Animator> animator, int entry) const {
    if (animator)
        animator->SetBool(customAnimatorParameter.empty() ? NumberedFlag(entry) : customAnimatorParameter, true);
}

// Not a plain mirror of Raise: a numbered flag is lowered in any case, but the custom parameter
// stays up when onlyDetectEnter is set.
void dollhouseItemDetector::Lower(Ref<Animator> animator, int entry) const {
    if (!animator) return;
    if (customAnimatorParameter.empty()) {
        animator->SetBool(NumberedFlag(entry), false);
    } else if (!onlyDetectEnter) {
        animator->SetBool(customAnimatorParameter, false);
    }
}

// Besides the flag it records this detector as the item's last one, which Unmark relies on.
void dollhouseItemDetector::Mark(Ref<Object> other) {
    const Ref<Animator> animator = other->FindInParents<Animator>();
    if (!animator) return;
    animator->SetBool("detected", true);
    const Ref<DollhouseItem> item =
        animator->object == other ? other->Find<DollhouseItem>() : other->FindInParents<DollhouseItem>();
    if (item) item->lastDetectedBy = object;
}

void dollhouseItemDetector::Unmark(Ref<Object> other) {
    const Ref<Animator> animator = other->FindInParents<Animator>();
    const Ref<DollhouseItem> item = other->FindInParents<DollhouseItem>();
    // With overlapping zones, an item may enter B before it leaves A. B is then lastDetectedBy, so
    // A's exit leaves "detected" up. An object without an item has no such record and is always
    // cleared.
    if (animator && (!item || item->lastDetectedBy == object)) animator->SetBool("detected", false);
}

// Clears detectedObject so that Update does not go on working with the destroyed object, and the
// local player's drag, since the object may have been in hand.
void dollhouseItemDetector::Kill(Ref<Object> other) {
    Rooms::Destroy(other);
    detectedObject = nullptr;
    if (const Ref<PlayerCharacter> player = PlayerCharacter::Local()) player->draggedItem = nullptr;
}

// Entering

void dollhouseItemDetector::OnTriggerEnter(Ref<Collider> collider) {
    const Ref<Object> other = collider->object;
    // The lists are checked independently, so one object can match several entries. Numbering
    // restarts in each list: entry 0 of any of them means "object0" when no custom parameter is
    // set.
    for (int i = 0; i < Count(itemsToDetect); ++i) {
        if (Matches(i, other)) EnterListed(i, other);
    }
    for (int i = 0; i < Count(itemTypesToDetect); ++i) {
        if (Shows(other, itemTypesToDetect[i])) EnterBySprite(i, other);
    }
    // The detector's own object is left out, or a tool could detect itself by its category.
    const Ref<DollhouseItem> item = other == object ? nullptr : other->Find<DollhouseItem>();
    for (int i = 0; item && i < Count(itemCategoriesToDetect); ++i) {
        if (item->category == itemCategoriesToDetect[i]) EnterByCategory(i, *item);
    }
    SetSeedFlags(other, true);
}

void dollhouseItemDetector::EnterListed(int entry, Ref<Object> other) {
    if (const Ref<DollhouseItem> item = other->Find<DollhouseItem>()) {
        // Comes before Counts, so a resting item is filled once on entry even where only held ones
        // count. KeepFilling does the rest.
        if (refill) Fill(*item, {});
        if (isBrush) DipBrush(entry);
    }
    if (!Counts(other)) return;
    detectedObject = lastDetectedObject = other;
    // With detectDragged off the object is only remembered; FlagRestingObject raises the flag once
    // it is no longer held.
    if (!detectDragged) return;
    Raise(AnimatorOfEntry(entry, other), entry);
    Mark(other);
    if (killDetected) Kill(other);
}

// Uses linkedAnimator directly, without AnimatorOfEntry, because a sprite entry names no object
// that a twin could stand in for. The object is remembered only if it has an animator of its own.
void dollhouseItemDetector::EnterBySprite(int entry, Ref<Object> other) {
    if (!detectDragged || !Counts(other)) return;
    Raise(linkedAnimator, entry);
    if (const Ref<Animator> animator = other->Find<Animator>()) {
        animator->SetBool("detected", true);
        detectedObject = lastDetectedObject = other;
    }
    if (killDetected) Kill(other);
}

void dollhouseItemDetector::EnterByCategory(int entry, DollhouseItem& item) {
    // Listeners hear of every matching item, before the tests below, so even of one that is not
    // held.
    TellItemListeners(item, object.Get(), "OnItemEnteredZone",
                      [&](ItemListener& listener) { listener.OnItemEnteredZone(item, *object); });
    if (!detectNonDraggedAsWell && !(detectDragged && item.lockedByOther)) return;
    if (item.category == Category::VINYL) SetRecordFlag(linkedAnimator, item.object->name, true);

    // An item without a container is taken at once. One with a container is taken only if the
    // container's sprite is enabled, or on a cooking_stove, which ignores the container's look.
    if (!item.containerReference) {
        detectedObject = lastDetectedObject = item.object;
    } else if (const Ref<SpriteRenderer> inside = item.containerReference->Find<SpriteRenderer>();
               cooking_stove || (inside && inside->IsEnabled())) {
        detectedObject = item.object;
    }
    if (!detectedObject) return;

    // Being part of a tool replaces the plain flag. Without a tool, only a cup raises one here,
    // and only through the custom parameter; a record already had its flag set by name above.
    if (const Ref<DollhouseItem> tool = Tool()) {
        UseTool(*tool, entry, item);
    } else if (item.category == Category::CUP && !customAnimatorParameter.empty()) {
        Raise(linkedAnimator, entry);
    }
}

void dollhouseItemDetector::UseTool(DollhouseItem& tool, int entry, DollhouseItem& item) {
    // Pouring begins here and ends in ExitByCategory, which calls PourInto with nothing.
    if (tool.category == Category::CAN && tool.lockedByOther && item.category == Category::CUP) tool.PourInto(&item);
    if (tool.category == Category::SPICE && tool.lockedByOther && IsRestingFood(item)) Raise(linkedAnimator, entry);

    // The fork picks only while its currentSprite is above 0, from whole resting food that has a
    // piece sprite to show.
    const bool isBareFork = tool.category == Category::FORK && tool.currentSprite > 0;
    if (isBareFork && IsRestingFood(item) && !item.isBroken && item.foodPieceSprite) {
        if (tool.foodPiece) tool.foodPiece->SetSprite(item.foodPieceSprite);
        item.PickPiece();
        tool.Refill(kWhite, 0);
    }

    // The racket must be held or attached to a doll. The item's listeners are asked first, so one
    // already in flight is not tapped again.
    if (item.category != Category::BADMINTON || (!tool.lockedByOther && !tool.attachedToDoll)) return;
    const auto inFlight = [&](const ItemListener& listener) { return listener.IsItemInFlight(item); };
    if (!AskItemListeners(item, nullptr, "IsItemInFlight", inFlight)) {
        item.isTapped = true;
        Raise(linkedAnimator, entry);
    }
}

void dollhouseItemDetector::DipBrush(int pot) {
    // itemsToDetect may be longer than brushColors; a pot without a colour leaves the paint
    // unchanged.
    if (!HasIndex(brushColors, pot)) return;
    currBrushColorIndex = pot;
    // Both are set because Update rebuilds refillColor from savedRefillColor while bTinting is on,
    // which would bring back the previous paint.
    refillColor = savedRefillColor = brushColors[pot];
    if (const Ref<SpriteRenderer> tip = object->Find<SpriteRenderer>()) tip->color = refillColor;
}

void dollhouseItemDetector::SetSeedFlags(Ref<Object> other, bool inside) {
    // Works on a seed's child object with "collider" in its name, and looks for the seed item
    // above it.
    if (seedsToDetect.empty() || !Contains(other->name, "collider")) return;
    const Ref<DollhouseItem> seed = other->FindInParents<DollhouseItem>();
    if (seed && seed->seedType != SeedType::NONE && linkedAnimator) {
        if (!customAnimatorParameter.empty()) {
            linkedAnimator->SetBool(customAnimatorParameter, inside);
        } else {
            // The number comes from the seed's type, not from a list: a type with value 2 sets
            // "object3". WATER sets "water" in addition.
            linkedAnimator->SetBool(NumberedFlag(static_cast<int>(seed->seedType) + 1), inside);
            if (seed->seedType == SeedType::WATER) linkedAnimator->SetBool("water", inside);
        }
    }
    if (const Ref<Animator> animator = other->FindInParents<Animator>()) animator->SetBool("detected", inside);
}

// Leaving

void dollhouseItemDetector::OnTriggerExit(Ref<Collider> collider) {
    // Kill has already destroyed the object and cleared detectedObject, so there is nothing to
    // undo; flags raised on entry stay up.
    if (killDetected) return;
    const Ref<Object> other = collider->object;
    for (int i = 0; i < Count(itemsToDetect); ++i) {
        if (Matches(i, other)) ExitListed(i, other);
    }
    for (int i = 0; i < Count(itemTypesToDetect); ++i) {
        if (Shows(other, itemTypesToDetect[i])) ExitBySprite(i, other);
    }
    const Ref<DollhouseItem> item = other->Find<DollhouseItem>();
    for (int i = 0; item && i < Count(itemCategoriesToDetect); ++i) {
        if (item->category == itemCategoriesToDetect[i]) ExitByCategory(i, *item);
    }
    SetSeedFlags(other, false);
}

void dollhouseItemDetector::ExitListed(int entry, Ref<Object> other) {
    const Ref<DollhouseItem> item = other->Find<DollhouseItem>();
    if (item && CanCook(*item)) item->PauseCook();
    if (!Counts(other)) return;
    Lower(AnimatorOfEntry(entry, other), entry);
    Unmark(other);
    detectedObject = nullptr;
}

// Does not ask Counts, so the flag also falls for an object that was let go before it left.
void dollhouseItemDetector::ExitBySprite(int entry, Ref<Object> other) {
    Lower(linkedAnimator, entry);
    if (const Ref<Animator> animator = other->Find<Animator>()) {
        animator->SetBool("detected", false);
        detectedObject = nullptr;
    }
}

void dollhouseItemDetector::ExitByCategory(int entry, DollhouseItem& item) {
    // Records were flagged by name on entry, so they must be lowered by name too; the entry number
    // could point to another flag.
    if (item.category == Category::VINYL) {
        SetRecordFlag(linkedAnimator, item.object->name, false);
    } else {
        Lower(linkedAnimator, entry);
    }
    const Ref<DollhouseItem> tool = Tool();
    if (tool && tool->category == Category::CAN && item.category == Category::CUP) tool->PourInto({});
    // Another item may have become detectedObject meanwhile, and it must stay detected when this
    // one leaves.
    if (detectedObject == item.object) detectedObject = nullptr;
}

// While something is inside

void dollhouseItemDetector::Update() {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    // Multiplies the untinted colour every frame, so the tint never builds up. It runs before
    // KeepFilling, which fills with refillColor.
    if (config && config->bTinting) refillColor = config->lerpCol * savedRefillColor;
    if (!detectedObject) return;
    if (const Ref<DollhouseItem> item = detectedObject->Find<DollhouseItem>()) {
        KeepFilling(*item);
        KeepCooking(*item);
    }
    // Letting go causes no trigger event, so the change from held to resting is noticed by asking
    // every frame.
    if (!IsHeld(detectedObject)) FlagRestingObject();
    StopSpicing();
}

// The item gets refillColor, tint included, while its fluid's start colour is set to the untinted
// savedRefillColor.
void dollhouseItemDetector::Fill(DollhouseItem& item, Ref<DollhouseItem> pourer) const {
    item.Refill(refillColor, kRefillDelay, pourer);
    if (const Ref<DollhouseFluid> fluid = item.object->FindInChildren<DollhouseFluid>()) {
        fluid->startFluidColor = savedRefillColor;
    }
}

void dollhouseItemDetector::KeepFilling(DollhouseItem& item) const {
    if (!refill || !(detectNonDraggedAsWell || (item.lockedByOther && detectDragged))) return;
    const Ref<DollhouseItem> can = Tool();
    // Without a can the zone itself is the source and fills whatever item it detected. With a can,
    // only a cup is filled, and only while the can is held and has something left.
    if (!can || can->category != Category::CAN) return Fill(item, {});
    // A can with no spriteAnim never counts as empty.
    const bool hasSomeLeft = can->spriteAnim.empty() || !can->IsEmpty();
    if (can->lockedByOther && hasSomeLeft && item.category == Category::CUP) Fill(item, can);
}

bool dollhouseItemDetector::CanCook(const DollhouseItem& item) const {
    return item.cookable && !item.isBroken && (item.moveSurface || dontNeedMoveSurface);
}

void dollhouseItemDetector::KeepCooking(DollhouseItem& item) const {
    // Returns without pausing: while such an item is held, its cooking state is left as it was.
    if (item.lockedByOther && !detectDragged) return;
    if (CanCook(item) && !is_spice && !item.cookie_ingredient) {
        item.Cook();
    } else {
        // Reached also when an item stops qualifying while inside, for example once it is broken
        // or taken off its moveSurface.
        item.PauseCook();
    }
}

// Three cases for a resting object. If only held ones count, its flag is lowered; if only resting
// ones are flagged, it is raised now, as EnterListed skipped it. With both settings on, the flag
// from entry simply stays.
void dollhouseItemDetector::FlagRestingObject() {
    for (int i = 0; i < Count(itemsToDetect); ++i) {
        if (!Matches(i, detectedObject)) continue;
        if (!detectNonDraggedAsWell) {
            Lower(AnimatorOfEntry(i, detectedObject), i);
        } else if (!detectDragged) {
            Raise(AnimatorOfEntry(i, detectedObject), i);
            Mark(detectedObject);
        }
    }
}

// Lowers the shaker's flags once it is released over resting food, as letting go does not trigger
// an exit.
void dollhouseItemDetector::StopSpicing() const {
    const Ref<DollhouseItem> shaker = Tool();
    if (!shaker || shaker->category != Category::SPICE || shaker->lockedByOther || !linkedAnimator) return;
    const Ref<DollhouseItem> food = detectedObject->FindInParents<DollhouseItem>();
    if (!food || !IsRestingFood(*food)) return;
    if (!customAnimatorParameter.empty()) return linkedAnimator->SetBool(customAnimatorParameter, false);
    // The raised entry is not remembered, so as many numbered flags are lowered as the animator
    // has parameters: with 3, "object0" to "object2".
    for (int i = 0; i < Count(linkedAnimator->Parameters()); ++i) linkedAnimator->SetBool(NumberedFlag(i), false);
}

}  // namespace roam
