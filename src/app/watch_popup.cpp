/*
 * Offers a video in exchange for an item or for hearts. The base offer keeps its button's gray
 * state in step with the connection and the ads at hand. popup_watch dresses itself for the ad
 * system's current unlockType and sends Watch to the HUD, or to the network popup when offline.
 * The hearts popup sets unlockType, hands the watching over to popup_watch, and then polls in its
 * own Update for the result that earns the hearts.
 */
#include "app/watch_popup.h"

#include "app/hud.h"
#include "app/network_popup.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "items/room_manager.h"
#include "platform/lists.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"

namespace roam {

namespace {

using UnlockType = AdSystem::UnlockType;

constexpr char kHeartsSource[] = "hearts";

bool IsOnline() { return BackendHub::Instance() && BackendHub::Instance()->bInternetAccess; }

bool HasVideo() { return AdSystem::Instance() && AdSystem::Instance()->IsAdAvailable(); }

}  // namespace

void WatchOffer::Describe(Type<WatchOffer>& type) { type.Field("grayed", &WatchOffer::grayed).Required(); }

void WatchOffer::Update() {
    // Offline the button invites a tap, which leads to the offline popup.
    if (IsOnline()) bCanShowAd = HasVideo();
    // Gray means online without a video. While offline, bCanShowAd keeps its last value.
    grayed->SetActive(IsOnline() && !bCanShowAd);
}

ROAM_COMPONENT(popup_watch);

void popup_watch::Describe(Type<popup_watch>& type) {
    type.Extends<WatchOffer>();
    type.Field("titles", &popup_watch::titles);
    type.Field("character", &popup_watch::character).Required();
    type.Field("icon", &popup_watch::icon).Required();
    type.Field("videoPopup", &popup_watch::videoPopup);
    type.Field("noVideoPopup", &popup_watch::noVideoPopup);
    type.Method("Watch", &popup_watch::Watch);
    type.Method("Close", &popup_watch::Close);
}

void popup_watch::SetItem(const std::string& item, const std::string& source) {
    itemID = item;
    sSource = source;
    const auto catalogue = LocalItemData::Instance();
    const ItemDescriptor* found = catalogue ? catalogue->GetItemDescriptor(item) : nullptr;
    // Other kinds of item leave the icon's sprite as it was; whether the icon shows at all is
    // decided by unlockType in Refresh.
    if (found && found->type == "customization") icon->sprite = Load<Sprite>(found->PicturePath());
    Refresh();
}

void popup_watch::Refresh() {
    grayed->SetActive(!HasVideo());
    const auto ads = AdSystem::Instance();
    // Without an ad system the popup takes the look of an inventory item.
    const UnlockType kind = ads ? ads->unlockType : UnlockType::INVENTORY_ITEM;
    // The titles are indexed by the value of UnlockType, so their order in the scene must follow
    // the enum; at most one is shown.
    for (int i = 0; i < Count(titles); ++i) titles[i]->SetActive(i == static_cast<int>(kind));
    icon->object->SetActive(kind == UnlockType::CUSTOMIZATION);
    character->object->SetActive(kind != UnlockType::CUSTOMIZATION);
    if (const auto room = NetworkRoomManager::Instance(); room && room->characterRenderer) {
        // The character picture is whatever the room's character camera renders; the search
        // includes inactive objects, so a camera that is switched off is found too.
        character->texture = room->characterRenderer->FindInChildren<Camera>(Inactive::Include)->target;
    }
}

void popup_watch::OnEnable() {
    MoveOverWardrobe();
    Refresh();
}

void popup_watch::MoveOverWardrobe() {
    const auto hud = main_ui::Instance();
    const auto canvas = hud && hud->inventoryPlace ? hud->inventoryPlace->FindInParents<Canvas>() : nullptr;
    // Without a HUD or its inventory canvas the popup stays where it is.
    if (!canvas) return;
    canvas->SetEnabled(true);
    // Scale, position and size are set again after the move, so that nothing of the former layout
    // carries over to the new parent.
    object->SetParent(canvas->object, Keep::LocalPose);
    object->SetLocalScale(kUnitScale);
    Widget::Of(object)->SetAnchoredPosition({});
    Widget::Of(object)->SetSize({});
}

void popup_watch::WatchFor(const std::string& source) {
    sSource = source;
    Watch();
}

void popup_watch::Watch() {
    if (!IsOnline()) {
        // Once the connection is back the player taps again.
        if (const auto popup = Scenes::Find<networkpopup>()) popup->CheckNetworkForAdSystem([] {});
        return;
    }
    if (!HasVideo()) return;
    // Watching is logged as true and closing as false; a watch from a mission is not logged here.
    if (sSource != "mission") BackendHub::Instance()->Analytics_InventoryUnlockPopup(sSource, true, bCanShowAd);
    main_ui::Instance()->WatchVideo(sSource);
}

void popup_watch::Close() {
    if (const auto hub = BackendHub::Instance()) hub->Analytics_InventoryUnlockPopup(sSource, false, bCanShowAd);
    main_ui::Instance()->CloseWatchPopup();
}

ROAM_COMPONENT(popup_watch_hearts);

void popup_watch_hearts::Describe(Type<popup_watch_hearts>& type) {
    type.Extends<WatchOffer>();
    type.Method("HeartsAdButton", &popup_watch_hearts::HeartsAdButton);
    type.Method("Close", &popup_watch_hearts::Close);
}

void popup_watch_hearts::HeartsAdButton() {
    const Ref<Object> watchPopup = main_ui::Instance()->popupWatch;
    if (!HasVideo() || !watchPopup) return;
    // The type has to be set before the video starts, because Update asks only for results of
    // ADDHEART.
    AdSystem::Instance()->unlockType = UnlockType::ADDHEART;
    watchPopup->Find<popup_watch>()->WatchHeartsAd(kHeartsSource);
}

void popup_watch_hearts::Close() { main_ui::Instance()->CloseWatchPopupHearts(); }

void popup_watch_hearts::Update() {
    WatchOffer::Update();
    // This is asked every frame; None means there is no result to act on yet.
    switch (AdSystem::TakeResult(UnlockType::ADDHEART)) {
        case AdSystem::VideoResult::None: return;
        case AdSystem::VideoResult::Rewarded: return GiveHearts();
        case AdSystem::VideoResult::NotRewarded:
            return BackendHub::Instance()->Analytics_LogRewardVideoClosed(kHeartsSource, false);
    }
}

void popup_watch_hearts::GiveHearts() {
    const auto hub = BackendHub::Instance();
    hub->Analytics_UnlockItem("advert", "hearts", "heart", "heart");
    // The gift only tops up to the daily count: with a target of 5 and 2 hearts left it adds 3,
    // and a player already at or above the target gets 0.
    const int missing = std::max(0, hub->user.GetHeartCountForGift() - hub->user.daily_hearts);
    hub->user.AddHeart("ad_hearts", missing, true, true);
    Close();
    if (const auto catalogue = LocalItemData::Instance()) catalogue->SaveUsageStatistics();
}

}  // namespace roam
