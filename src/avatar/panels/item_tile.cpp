/*
 * Fills one tile with a catalogue item and turns a tap on it into an action. SetItem stores the
 * item, paints price, locks and marks from it, and starts loading the icon; Update polls the load
 * and makes the picture visible. An item that arrives during a load waits in nextItem and goes
 * through SetItem once the load has ended. On a tap, uiType decides the path: to the store or
 * creation panel above, to a tile listener above, or through PutOn straight onto the doll, the
 * avatar or both.
 */
#include "avatar/panels/item_tile.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/panels/dressing_room.h"
#include "avatar/panels/store_panel.h"
#include "avatar/panels/wardrobe_panel.h"
#include "avatar/player_character.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/doll_tasks.h"
#include "core/game_state.h"
#include "core/scene_names.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

namespace {

void Show(Ref<Object> part, bool shown) {
    if (part) part->SetActive(shown);
}

bool IsHair(const ItemDescriptor& item) { return item.type == "hair" || item.type == "doll_hair"; }

// These styles have a second picture, loaded from the path with "_top" added, and take the colours
// of both layers from the customization tables. Hair of VIP rarity goes the way of ordinary items.
bool IsHairVariant(const ItemDescriptor& item) { return item.type == "hair" && item.rarity < kRarityVIP; }

/// While a tutorial has the player decorate, only its own choice answers.
bool MayPreview(const std::string& decoration) {
    // These two answer at any step of either tutorial.
    if (decoration == "bbq_area_01" || decoration == "sofa_normal_01") return true;
    // Which tutorial counts depends on the scene: the general one must be past BUILDCLOSE, while
    // the treehouse's own need only have reached TUTORIALENDTEXT.
    if (Scenes::ActiveName() != kTreehouseScene) return gin::GetTutorialState() > TutorialState::BUILDCLOSE;
    return gin::GetTreehouseTutorialState() >= TreehouseTutorialState::TUTORIALENDTEXT;
}

// White when nobody's doll is being dressed, when the doll has no record, or when its record holds
// a negative colour.
Color HairColorOfTargetDoll() {
    const auto doll = TargetDoll();
    const auto* record = doll ? LocalItemData::Instance()->GetDollTierDescriptor(doll->currentDollID) : nullptr;
    return record && record->hairColor >= 0 ? CustomizationMatrix::Instance()->GetHairColor(record->hairColor) : kWhite;
}

// Emptying the request is what marks the layer as finished for Update and SetItem. A picture that
// was not found ends its request too, so the tile does not wait for it forever; it is only logged.
void ShowWhenLoaded(AssetRequest<Sprite>& load, Ref<Image> layer, const std::string& path) {
    if (!load.IsDone()) return;
    layer->sprite = std::exchange(load, {}).Result();
    layer->SetAlpha(1);
    if (!layer->sprite) Log::Debug("Not found: ", path);
}

}  // namespace

ROAM_COMPONENT(itempanelext);

void itempanelext::Describe(Type<itempanelext>& type) {
    type.Field("uiType", &itempanelext::uiType);
    type.Field("iconObject", &itempanelext::iconObject).Required();
    type.Field("iconTopLayerObject", &itempanelext::iconTopLayerObject);
    type.Field("equipIcon", &itempanelext::equipIcon);
    type.Field("selectedIcon", &itempanelext::selectedIcon);
    type.Field("checkMarkObject", &itempanelext::checkMarkObject);
    type.Field("priceText", &itempanelext::priceText);
    type.Field("lockText", &itempanelext::lockText);
    type.Field("lockedObjects", &itempanelext::lockedObjects);
    type.Field("giftObject", &itempanelext::giftObject);
    type.Field("giftSpecialObject", &itempanelext::giftSpecialObject);
    type.Field("newIndicatorObject", &itempanelext::newIndicatorObject);
    type.Field("colorBlue", &itempanelext::colorBlue);
    type.Field("colorUnselected", &itempanelext::colorUnselected);
    type.Field("colorSelected", &itempanelext::colorSelected);
    type.Field("priceOverride", &itempanelext::priceOverride);
    type.Field("itemID", &itempanelext::itemID).InspectOnly();
    type.Field("isLoaded", &itempanelext::isLoaded).InspectOnly();
    type.Method("onClick", &itempanelext::onClick);
}

// `desc` must not be null. During a load the new item is only noted, and a later one replaces it,
// so that two loads never write into the same layers.
void itempanelext::SetItem(const ItemDescriptor* desc, const ItemSlot* slot) {
    if (loadOperation || loadOperationTopLayer) {
        Log::Warn("itempanelext: Not loaded yet before change!");
        nextItem = desc;
        return;
    }
    // Item and id are set before anything is painted, since all the helpers below read them from
    // the members.
    itemDescriptor = desc;
    itemID = desc->itemID;
    itemSlot = slot ? std::optional(*slot) : std::nullopt;

    ShowPrice();
    Show(giftObject, false);
    Show(giftSpecialObject, false);
    // A tile with a store slot shows no locks, whatever bLocked says.
    for (const auto& lock : lockedObjects) Show(lock, !slot && bLocked);
    ShowOwned();
    LoadIcon();
    if (uiType != UIType::CATALOG) {
        CheckEquipped();
    } else if (lockText) {
        lockText->SetText(itemID);
    }
    ShowNewMarker();
}

// To be called after SetItem. The check mark is redone along with the price, because ShowOwned
// treats a tile with an overridden price differently during the tutorial.
void itempanelext::OverridePrice(int newPrice) {
    priceOverride = newPrice;
    ShowPrice();
    ShowOwned();
}

// The marker for no override is -1, so an override of 0 counts as a price.
int itempanelext::Price() const {
    return priceOverride != kNoPrice ? priceOverride : LocalItemData::Instance()->GetPrice(itemDescriptor);
}

// The text is kept up to date, but the badge around it is switched off each time.
void itempanelext::ShowPrice() {
    if (!priceText) return;
    priceText->SetText(Concat(Price()));
    priceText->object->Parent()->SetActive(false);
    if (itemSlot) priceText->color = colorBlue;
}

// During the two tutorial steps a tile with an overridden price stays unmarked even if the player
// owns its item, so that the lesson looks the same when it is repeated. ClickBuy in the store
// makes a like exception.
void itempanelext::ShowOwned() {
    const TutorialState step = gin::GetTutorialState();
    const bool beingTaught =
        priceOverride != kNoPrice && (step == TutorialState::STORECATALOGUE || step == TutorialState::SELECTITEM);
    Show(checkMarkObject, uiType == UIType::STORE && PlayerOwns(itemID) && !beingTaught);
}

void itempanelext::ShowNewMarker() {
    if (!newIndicatorObject) return;
    const usageStat* usage = LocalItemData::Instance()->GetUsageStats(itemID);
    const bool isNew = usage && usage->isNew;
    newIndicatorObject->SetActive(isNew);
    if (const auto marker = newIndicatorObject->Find<Animator>()) marker->SetBool("Set", isNew);
    if (const auto animator = object->Find<Animator>()) {
        // The opposite trigger is reset first, so that one still pending from an earlier item
        // cannot fire along with the new one.
        animator->ResetTrigger(usage ? "default" : "newest");
        animator->SetTrigger(usage ? "newest" : "default");
    }
}

// The tint comes before the load because it also makes both layers transparent, which hides the
// previous item's sprite until the new one is there.
void itempanelext::LoadIcon() {
    isLoaded = false;
    fileName = itemDescriptor->PicturePath();
    TintIcon();
    loadOperation = LoadAsync<Sprite>(fileName);
    if (iconTopLayerObject && IsHairVariant(*itemDescriptor)) {
        loadOperationTopLayer = LoadAsync<Sprite>(fileName + "_top");
    }
}

/// Both layers stay unseen until their sprites have arrived.
void itempanelext::TintIcon() {
    Color main, top;
    // Doll hair takes one colour for both layers. A hair variant has a main colour and one for the
    // highlights, both looked up by item id. Anything else keeps the default colour.
    if (itemDescriptor->type == "doll_hair") {
        main = top = HairColorOfTargetDoll();
    } else if (IsHairVariant(*itemDescriptor)) {
        main = CustomizationMatrix::Instance()->GetHairColor(itemID);
        top = CustomizationMatrix::Instance()->GetHairColorC(itemID);
    }
    iconObject->color = main.WithAlpha(0);
    if (iconTopLayerObject) iconTopLayerObject->color = top.WithAlpha(0);
}

// Runs every frame, and returns at once unless something is loading. The two layers may finish in
// different frames; isLoaded waits for both.
void itempanelext::Update() {
    if (!loadOperation && !loadOperationTopLayer) return;
    ShowWhenLoaded(loadOperation, iconObject, fileName);
    ShowWhenLoaded(loadOperationTopLayer, iconTopLayerObject, fileName + "_top");
    isLoaded = !loadOperation && !loadOperationTopLayer;
    // nextItem is emptied before SetItem runs. Both requests are empty by now, so SetItem takes
    // the item at once and does not put it off again.
    if (isLoaded && nextItem) SetItem(std::exchange(nextItem, nullptr), nullptr);
}

// Dropping the requests and the waiting item as well keeps a late result from filling the tile
// again. The item itself stays set.
void itempanelext::ClearSprites() {
    loadOperation = {};
    loadOperationTopLayer = {};
    nextItem = nullptr;
    iconObject->sprite = nullptr;
    if (iconTopLayerObject) iconTopLayerObject->sprite = nullptr;
}

void itempanelext::CheckEquipped() {
    if (equipIcon && itemDescriptor) equipIcon->SetActive(IsWorn());
}

// A target doll alone decides, and the avatar is not asked. Hair is compared by item id, because
// the colours of a style can share one skin; the doll must also have had its hair replaced.
bool itempanelext::IsWorn() const {
    const bool hair = itemDescriptor->type == "hair";
    if (const auto doll = TargetDoll()) {
        return hair ? doll->dollHairReplaced && doll->GetHairItemID() == itemID
                    : doll->IsEquipped(itemDescriptor->animationSkin);
    }
    // For the avatar the skin alone would match every colour of a style, so the colour is checked
    // first.
    if (hair && !CustomizationMatrix::Instance()->IsHairColorMatching(itemID)) return false;
    const auto avatar = PlayerCharacter::Local();
    return avatar && avatar->IsEquipped(itemDescriptor->animationSkin);
}

void itempanelext::Select(bool bSelect) { Show(selectedIcon, bSelect); }

void itempanelext::SetState(bool selected) {
    const Color color = selected ? colorSelected : colorUnselected;
    object->Find<Image>()->color = color;
    // The icon keeps its alpha: one that is still loading has 0 and stays unseen, whichever state
    // is set.
    iconObject->color = color.WithAlpha(iconObject->color.a);
}

void itempanelext::onClick() {
    // The marker goes at the first tap, even if the tap is then refused below.
    Show(newIndicatorObject, false);
    if (!itemDescriptor) return;
    if (gin::GetTutorialState() <= TutorialState::CLOSECATALOGUE && priceOverride != kTutorialPrice) return;

    if (uiType == UIType::CHARACTER || uiType == UIType::STORE) {
        // Outside the creation and store panel, as in the designers' overview, a tile only shows its item.
        if (const auto panel = object->FindInParents<character_uiext>()) panel->ClickItem(index);
    } else if (uiType != UIType::CUSTOMIZATION) {
        PutOn();
    } else if (MayPreview(itemID)) {
        if (const auto panel = object->FindInParents<ItemTileListener>()) panel->OnTileChosen(itemID);
    }
}

// Without a target doll only the avatar changes; with the player's own doll both do; with another
// doll only that one, and then no character record is written. The doll's skin is generated once,
// after all its parts are set and the wardrobe has heard of the tap.
void itempanelext::PutOn() {
    const auto wardrobe = inventory_uiext::Instance();
    wardrobe->RecallDollState();
    const auto doll = TargetDoll();
    const bool isPlayer = !doll || doll->currentDollID == kPlayerDollID;
    if (doll) PutOnDoll(*doll);
    if (isPlayer) PutOnAvatar();
    wardrobe->ClickItem(itemID);
    if (doll) doll->GenerateSkin();
    if (isPlayer) WriteCharacterRecord();
    AudioSystem::PlaySound(SoundEffect::UI_SELECT_CLOTHING);
}

void itempanelext::PutOnDoll(CharacterRenderer& doll) const {
    ServeDoll(doll.object, DollTask::CHANGEOUTFIT);
    doll.SelectPart(itemDescriptor->animationSkin, {}, true);
    if (IsHair(*itemDescriptor)) doll.SetHair(itemID);
    // A user's hair style brings its own colour, so the doll's override is cleared with -1. Doll
    // hair leaves the override as it is.
    if (itemDescriptor->type == "hair") doll.overrideHairColor = -1;
    if (itemDescriptor->type == "doll_hat") doll.dollHatReplaced = true;
}

void itempanelext::PutOnAvatar() const {
    // The hair is entered in the tables even if no avatar is present. Use of the item is logged
    // only when an avatar exists and SelectPart accepts the skin.
    if (IsHair(*itemDescriptor)) CustomizationMatrix::Instance()->SetHair(itemID);
    const auto avatar = PlayerCharacter::Local();
    if (!avatar || !avatar->SelectPart(itemDescriptor->animationSkin)) return;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogItemUsed(*itemDescriptor);
}

}  // namespace roam
