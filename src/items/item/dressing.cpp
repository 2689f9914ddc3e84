/*
 * Exchanges garments between a dragged item and a doll or baby, and handles what an item does near
 * a head. Dressing is a swap: the wearer takes the item's garment, and the same item then becomes
 * whatever came off, with its id and pictures, or an empty item when there is no picture for it.
 * OnDragNearHead runs repeatedly while an item is held at a face, so its sound and hair dye guard
 * against starting over in each frame. It also records the eater and raises the flag that lets the
 * item be consumed.
 */
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "core/catalogue/catalogue.h"
#include "core/doll_tasks.h"
#include "core/hud_state.h"
#include "items/baby.h"
#include "items/hooks.h"
#include "items/item/frame_steps.h"
#include "items/item/scene_rules.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"

namespace roam {

namespace {

constexpr int kAdultAge = 3;

Asset<Sprite> FoldedPicture(const std::string& id) { return Load<Sprite>(kFoldedGarments + id); }
Asset<Sprite> OpenPicture(const std::string& id) { return Load<Sprite>(kUnfoldedGarments + id); }

Ref<DollhouseItem> WearerAt(const DollhouseItem& garment, Vec3 point, bool baby) {
    // Takes the first match among the hits. The item must sit on the very object that was hit, so
    // a collider on a child of the doll does not count.
    for (const Ref<Collider>& collider : Physics::AtPoint({point.x, point.y + garment.surfacePlacingOffset})) {
        const Ref<DollhouseItem> item = collider->object->Find<DollhouseItem>();
        if (item && (baby ? item->isBaby : item->IsGrownDoll())) return item;
    }
    return nullptr;
}

/// A doll's `dressSound` holds the lines of boys, women, girls and men, in that order.
int DrawDressingLine(const DollTierDescriptor& doll) {
    // A grown female doll draws from 6 to 13 and a young male one from 0 to 6. The caller checks
    // the index, so a doll with fewer sounds is dressed in silence.
    const bool adult = doll.age == kAdultAge;
    if (doll.isFemale) return adult ? Random::Int(6, 13) : Random::Int(13, 19);
    return adult ? Random::Int(19, 27) : Random::Int(0, 6);
}

void BecomeGarment(DollhouseItem& item, const std::string& id, const Asset<Sprite>& resting,
                   const Asset<Sprite>& open) {
    // Must be compared before the pictures are replaced below. It tells whether the old garment
    // was displayed open, and the new one is then displayed the same way.
    const bool hangsOpen = item.originalSprite == item.draggedSprite;
    item.clothingItemName = id;
    item.floorSprite = item.shelfSprite = item.tableSprite = resting;
    item.draggedSprite = open;
    item.originalSprite = hangsOpen ? open : resting;
    item.Show(item.originalSprite);
}

void BecomeNothing(DollhouseItem& item) { BecomeGarment(item, "", {}, {}); }

/// Shoes, hats and glasses have one picture. Clothes cannot do without a folded one.
void BecomeWhatCameOff(DollhouseItem& item, const std::string& id) {
    Asset<Sprite> resting = FoldedPicture(id);
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    const ItemDescriptor* record = catalogue ? catalogue->GetItemDescriptor(id) : nullptr;
    // Without a catalogue or a record the kind is unknown, so no open picture is borrowed and the
    // item ends up empty.
    if (!resting && record && record->type != "clothing" && record->type != "doll_clothing") resting = OpenPicture(id);
    if (resting) {
        BecomeGarment(item, id, resting, OpenPicture(id));
    } else {
        BecomeNothing(item);
    }
    // The second shoe of a pair is a child object with its own picture. It gets the same one, or
    // none, so both shoes change or vanish together.
    const Ref<Object> otherShoe = item.clothingType == ClothingType::SHOE ? item.object->Child(0) : nullptr;
    if (const Ref<SpriteRenderer> picture = otherShoe ? otherShoe->Find<SpriteRenderer>() : nullptr) {
        picture->SetSprite(resting);
    }
}

void ShowNewLook(CharacterRenderer& look) {
    look.GenerateSkin();
    if (HudState* const hud = HudState::Current()) hud->targetDoll = look.object;
    ShowInPreview(look.object);
}

void DyeHair(CharacterRenderer& look, int color) {
    const Ref<CustomizationMatrix> user =
        look.currentDollID == kPlayerDollID ? CustomizationMatrix::Instance() : nullptr;
    // Refers to wherever the colour is stored: the customization for the player's doll, the
    // renderer's override for others. The exchange below thus writes to the right place, and only
    // the player's is saved.
    int& current = user ? user->hairColor : look.overrideHairColor;
    // ShowNewLook makes this true. Going from colour 2 to 4, the first frame redraws the doll and
    // selects it; the next finds 4 already set and returns. The same colour over an unselected
    // doll still goes on, to select it.
    const bool isSelected = !HudState::Current() || HudState::Current()->targetDoll == look.object;
    if (std::exchange(current, color) == color && isSelected) return;  // It is held there for many frames.
    if (user) look.SaveCharacter();
    ShowNewLook(look);
}

}  // namespace

void ShowInPreview(Ref<Object> doll) {
    const Ref<NetworkRoomManager> manager = NetworkRoomManager::Instance();
    if (!manager || !manager->characterRenderer) return;
    if (const Ref<CharacterRenderer> preview = manager->characterRenderer->Find<CharacterRenderer>()) {
        preview->CopyDoll(doll, false);
    }
}

bool DollhouseItem::DragClothingToDoll(Vec3 point) {
    const Ref<DollhouseItem> doll = WearerAt(*this, point, false);
    if (!doll) return false;
    // A doll without a record is still dressed, only without a spoken line.
    if (const DollTierDescriptor* record = CatalogueRecordOf(*doll)) {
        const int line = DrawDressingLine(*record);
        Log::Debug("random = ", line);
        if (HasIndex(doll->dressSound, line)) PlayAt(*this, doll->dressSound[line]);
    }
    const std::string cameOff = doll->cr->SelectItem(clothingItemName);
    ShowNewLook(*doll->cr);
    BecomeWhatCameOff(*this, cameOff);
    return true;
}

bool DollhouseItem::BabyDress(Vec3 point) {
    const Ref<DollhouseItem> wearer = WearerAt(*this, point, true);
    if (!wearer) return false;
    const Ref<Dollhouse_baby> baby = wearer->object->Find<Dollhouse_baby>();
    // A copy, taken before SetClothing replaces the name.
    const std::string cameOff = baby->currentClothing;
    baby->SetClothing(clothingItemName);
    if (const Asset<Sprite> folded = FoldedPicture(cameOff)) {
        BecomeGarment(*this, cameOff, folded, OpenPicture(cameOff));
    } else {
        Log::Debug("wrong name!");
        BecomeNothing(*this);
    }
    return true;
}

void DollhouseItem::OnDragNearHead(Ref<Object> eater) {
    if (category == DollhouseItemCategory::DYE) {
        const Ref<CharacterRenderer> look = eater->Find<CharacterRenderer>();
        // The item name of a dye holds its colour as a number; a name that does not parse changes
        // nothing.
        const std::optional<int> color = ParseInt(clothingItemName);
        if (look && color) DyeHair(*look, *color);
    }
    eaterObject = eater;
    targetAngle = angleDraggedNearHead;
    if (spriteNearHead) Show(spriteNearHead);
    // BeEaten lowers this flag whenever it runs, so eating lasts only as long as the item stays
    // near the head.
    if (consumable && category != DollhouseItemCategory::CAN) consuming = true;
    if (linkedAnimator) {
        linkedAnimator->SetBool("nearhead", true);
        const Ref<DollhouseItem> owner = eater->Find<DollhouseItem>();
        if (owner && owner->isPet) linkedAnimator->SetBool("isPet", true);
    }
    // A clip of 1.5 seconds sets the timer to 1.5, and no new one starts until that has run out.
    if (SoundNearHead && soundTimer <= 0) {
        PlayNearHeadSound();
        soundTimer = SoundNearHead->Length();
    }
    if (const Ref<DollhouseItem> doll = eater->Find<DollhouseItem>()) {
        TellItemListeners(*this, eater.Get(), "OnItemUsedOnDoll",
                          [&](ItemListener& listener) { listener.OnItemUsedOnDoll(*this, *doll); });
    }
}

void DollhouseItem::PlayNearHeadSound() { PlayAt(*this, SoundNearHead); }

void DollhouseItem::OnTap(bool dontSelectDoll) {
    if (!isDoll) return;
    TellDollTapped(object);
    if (!lockedByOther && !dontSelectDoll && !isBaby) SelectInHud();
}

}  // namespace roam
