/*
 * Offers a locked building for coins, for a key, for a video or through the friendship pass, and
 * carries out the choice. `SetItem` gives the popup its building and price; without a building,
 * `Buy` just closes and `Unlock` does nothing. Both take the payment and then share
 * `FinishPurchase`, which opens the building in the scene only if the save was kept. A video takes
 * another path: `BuildingAd` tags the ad system with BUILDING, and `FollowVideo`, polled from
 * `Update`, picks up the result.
 */
#include "app/building_unlock.h"

#include "app/hud.h"
#include "app/watch_popup.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "items/room_manager.h"
#include "items/streamed_content.h"
#include "menus/indicator.h"
#include "platform/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/hotspot.h"
#include "player/price_tag.h"
#include "progression/economy/coin_panel.h"
#include "progression/friendship_pass.h"

namespace roam {
namespace {

/// It is a reward of the friendship pass, and not for sale.
constexpr std::string_view kFriendsHouse = "dollhouse_friendshouse";
constexpr Color kTooDear = Color::Rgb(0xC81E3C);

// Needs a living `BackendHub`, which is why `Update` tests for one before its first call.
BackendUser& User() { return BackendHub::Instance()->user; }

/// Gives the building to the player. True when its indicator has begun the animation that ends by opening it.
/// Unlocks a building that the player owns now in the scene; true when its indicator plays the unlocking.
bool OpenUp(const std::string& building) {
    // Goes on after a match, so every piece of content that leads to this building is unlocked.
    // Its price tag is found even while inactive.
    for (const Ref<StreamedContent>& content : NetworkRoomManager::Instance()->dynamicContents) {
        if (content->targetSceneName != building) continue;
        content->buildingLocked = false;
        if (const auto tag = content->object->FindInChildren<PriceTagManager>(Inactive::Include)) tag->HideTag();
    }
    // When several indicators carry this ID, only the last one found plays. With none the result
    // is false, and the caller has to finish the unlocking itself.
    Ref<indicator> last;
    for (const Ref<indicator>& each : Scenes::FindAll<indicator>()) {
        if (each->locationID == building) last = each;
    }
    if (last) last->ShowIndicator(indicator::IndicatorType::FREE);
    return static_cast<bool>(last);
}

// The way in for rewards: it takes no payment and so needs no `Files::Together`, unlike
// `FinishPurchase`.
bool Grant(const std::string& building) {
    InventoryStore::Instance()->AddItemToInventory(building, 1, "", true);
    return OpenUp(building);
}

}  // namespace

ROAM_COMPONENT(building_unlock);

void building_unlock::Describe(Type<building_unlock>& type) {
    type.Field("icon", &building_unlock::icon).Required();
    type.Field("buildings", &building_unlock::buildings).Required();
    type.Field("unlockButtonCoin", &building_unlock::unlockButtonCoin).Required();
    type.Field("unlockButtonKey", &building_unlock::unlockButtonKey).Required();
    type.Field("tryoutButton", &building_unlock::tryoutButton).Required();
    type.Field("passButton", &building_unlock::passButton);
    type.Field("greyKey", &building_unlock::greyKey).Required();
    type.Field("priceText", &building_unlock::priceText).Required();
    type.Field("keyPriceText", &building_unlock::keyPriceText).Required();
    type.Field("GreyKeyText", &building_unlock::GreyKeyText).Required();
    type.Field("remainingKeysText", &building_unlock::remainingKeysText).Required();
    type.Field("coinPanelText", &building_unlock::coinPanelText).Required();
    type.Method("Buy", &building_unlock::Buy);
    // `Unlock` has two overloads, so the lambda picks the one without arguments; the plus sign
    // turns it into an ordinary function pointer.
    type.Method(
        "Unlock", +[](building_unlock& self) { self.Unlock(); });
    type.Method("BuildingAd", &building_unlock::BuildingAd);
    type.Method("GoToPass", &building_unlock::GoToPass);
    type.Method("Close", &building_unlock::Close);
}

void building_unlock::SetItem(Ref<ActionIcon> building) {
    const ItemDescriptor* entry = LocalItemData::Instance()->GetItemDescriptor(building->sceneToLoad);
    if (!entry) return;
    buildingToUnlock = building;
    price = entry->price;
    if (!BuildingForSale(entry->itemID)) return;
    // Pictures are matched by asset name, so a new building needs a sprite named exactly like its
    // item ID.
    const auto picture = std::ranges::find(buildings, entry->itemID, &Asset<Sprite>::Name);
    if (picture != buildings.end()) icon->sprite = *picture;
    // The pass button stands in for both payments. For other buildings the key button depends on
    // the keys held at this moment, and with a `keyPrice` of 1 a single key is enough.
    const bool needsPass = entry->itemID == kFriendsHouse;
    unlockButtonCoin->SetActive(!needsPass);
    unlockButtonKey->SetActive(!needsPass && User().keys >= keyPrice);
    if (passButton) passButton->SetActive(needsPass);
}

void building_unlock::OnEnable() { icon->object->SetActive(true); }

void building_unlock::Update() {
    if (!BackendHub::Instance()) return;
    tryoutButton->SetActive(AdSystem::CanOfferVideo());
    coinPanelText->SetText(Concat(User().coin));
    priceText->SetText(Concat(price));
    // Having exactly the price is enough: 300 coins against a price of 300 stay white, 299 turn it
    // red. `Buy` draws the line at the same place.
    priceText->color = User().coin < price ? kTooDear : kWhite;
    greyKey->SetActive(User().keys < keyPrice);
    keyPriceText->SetText(Concat(keyPrice));
    GreyKeyText->SetText(Concat(keyPrice));
    remainingKeysText->SetText(Concat("Available Keys: ", User().keys));
    FollowVideo();
}

void building_unlock::FollowVideo() {
    const Ref<AdSystem> ads = AdSystem::Instance();
    // The order of the tests matters: `isClosed` is cleared only when the video was for a
    // building, so the closing of another kind of video is left for its own reader. Clearing it
    // also means that each closing is handled once.
    if (!ads || ads->unlockType != AdSystem::UnlockType::BUILDING || !std::exchange(ads->isClosed, false)) return;
    // The reward is cleared as it is read, so it cannot count again for a later video.
    if (!std::exchange(ads->lastAdRewarded, false))
        return BackendHub::Instance()->Analytics_LogRewardVideoClosed("building", false);
    if (buildingToUnlock) {
        // The video opens this door without adding the building to the inventory, unlike a
        // purchase.
        buildingToUnlock->bLocked = false;
        buildingToUnlock->OnPress({}, false, false);
        Close();
        BackendHub::Instance()->Analytics_UnlockItem("advert", "building", buildingToUnlock->sceneToLoad, "building");
    }
    LocalItemData::Instance()->SaveUsageStatistics();
}

void building_unlock::BuildingAd() {
    if (!AdSystem::CanOfferVideo()) return;
    // Set before the video starts, because `FollowVideo` ignores results of any other type.
    AdSystem::Instance()->unlockType = AdSystem::UnlockType::BUILDING;
    main_ui::Instance()->popupWatch->Find<popup_watch>()->WatchBuildingAd("building");
}

// Reads `buildingToUnlock` without a test, so callers check first that it is set.
bool building_unlock::IsOwned() const { return InventoryStore::Instance()->HaveItem(buildingToUnlock->sceneToLoad); }

void building_unlock::Buy() {
    if (!buildingToUnlock || IsOwned()) return Close();
    if (User().coin < price) {
        Close();
        return main_ui::Instance()->ShowCoinsEarnPopup();
    }
    // The coins and the building are saved in two files, kept whole together.
    const Files::Together purchase;
    User().AddCoin("buy_building", -price, buildingToUnlock->sceneToLoad);
    FinishPurchase(purchase);
    if (purchase.Kept()) coin_panel::Instance()->CountUp(-price);  // As Coin_Animate does; coins not spent stay put.
}

void building_unlock::Unlock() {
    if (!buildingToUnlock || IsOwned() || User().keys < keyPrice) return;
    // Made before the key is taken, so that the key and the building are kept or lost together, as
    // the coins are in `Buy`.
    const Files::Together purchase;
    User().AddKey("unlock_building", buildingToUnlock->sceneToLoad, true, keyPrice);
    FinishPurchase(purchase);
}

void building_unlock::FinishPurchase(const Files::Together& purchase) {
    InventoryStore::Instance()->AddItemToInventory(buildingToUnlock->sceneToLoad, 1, "", true);
    // A purchase that could not be saved stays undone: the door stays locked, and the coins come back.
    if (purchase.Kept()) {
        // If an indicator plays the unlocking, `unlocking` stays true and `bought` is not called
        // here. Without one there is no animation to wait for, so `bought` is called at once.
        buildingToUnlock->unlocking = OpenUp(buildingToUnlock->sceneToLoad);
        if (!buildingToUnlock->unlocking) buildingToUnlock->bought();
    }
    // Closes the popup whether or not the purchase was kept.
    Close();
}

void building_unlock::Unlock(const std::string& building_id) {
    const ItemDescriptor* entry = LocalItemData::Instance()->GetItemDescriptor(building_id);
    if (!entry || entry->type != "building") return Log::Warn("building ID does not exist in catalogue");
    Grant(building_id);
}

void building_unlock::GoToPass() {
    if (const auto pass = FriendshipPassManager::Instance()) pass->OpenProgressPanel();
    Close();
}

void building_unlock::Close() { main_ui::Instance()->CloseBuildingUnlock(); }

}  // namespace roam
