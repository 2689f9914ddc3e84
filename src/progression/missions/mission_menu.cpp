/*
 * Drives the screens around a mission round: the start buttons between rounds, the popup for
 * leaving, and the gift at the end. TownMissionSystem calls ShowRewardScreen, which picks an item
 * and has LoadItem request its pictures; Update later puts them on the gift's two layers and takes
 * the result of a reward video. However the gift is opened, the item goes through Grant, whose
 * `granted` flag holds until the next showing. Leaving the round or the reward screen asks
 * TownMissionSystem to close the round, which it does over the following frames. Both classes
 * share the HUD's mission flags and the reward item.
 */
#include "progression/missions/mission_menu.h"

#include <algorithm>

#include "avatar/customization_matrix.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/sprite.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/widget.h"
#include "progression/missions/mission_buttons.h"
#include "progression/missions/town_mission_system.h"

namespace roam {
namespace {

// Hair of this rarity has one finished picture under its full ID; other hair is drawn as two
// tinted layers. See LoadItem.
constexpr int kTopTierHair = 10;
/// The share of a small picture's missing size that it still lacks on the screen.
constexpr float kShortfall = 0.6f;

void PlayClip(const std::vector<Asset<Sound>>& clips, int index) {
    if (HasIndex(clips, index)) AudioSystem::PlayExternalSound(clips[index]);
}

void Enable(const Ref<Object>& target, bool on) {
    if (target) target->SetActive(on);
}

/// Shows what a picture's load brought, or nothing, and sizes its rectangle.
void Show(const Ref<Image>& layer, AssetRequest<Sprite>& request) {
    if (!request || !request.IsDone()) return;
    const Asset<Sprite> sprite = request.Result();
    // The request is cleared before the layer is checked, so a finished load is handled once even
    // when there is no image to show it on.
    request = {};
    if (!layer) return;
    layer->sprite = sprite;
    if (!sprite) {
        Log::Debug("empty item loaded");
        return;
    }
    if (const Ref<Widget> widget = layer->object->Find<Widget>()) {
        // Bounds are in scene units; PictureSize compares pixels.
        const Vec2 pixels = sprite->Bounds().Size() * Sprite::kPixelsPerUnit;
        widget->SetSize(MissionMenu::PictureSize(pixels, widget->Size()));
    }
    Log::Debug("item loaded");
}

}  // namespace

ROAM_COMPONENT(MissionMenu);

void MissionMenu::Describe(Type<MissionMenu>& type) {
    type.Field("missions", &MissionMenu::missions);
    type.Field("exitPopup", &MissionMenu::exitPopup).Required();
    type.Field("missionBar", &MissionMenu::missionBar);
    type.Field("exitPopupIcon", &MissionMenu::exitPopupIcon);
    type.Field("resultsAudio", &MissionMenu::resultsAudio);
    type.Field("rewardScreen", &MissionMenu::rewardScreen).Required();
    type.Field("glowRotate", &MissionMenu::glowRotate);
    type.Field("giftBase", &MissionMenu::giftBase).Required();
    type.Field("giftTop", &MissionMenu::giftTop);
    type.Field("buttonAdText", &MissionMenu::buttonAdText);
    type.Field("buttonOpenText", &MissionMenu::buttonOpenText);
    type.Field("adIcon", &MissionMenu::adIcon);
    type.Field("bBoxOpened", &MissionMenu::bBoxOpened).InspectOnly();
    type.Method("ShowExitPopup", &MissionMenu::ShowExitPopup);
    type.Method("HideExitPopup", &MissionMenu::HideExitPopup);
    type.Method("ExitMissionMode", &MissionMenu::ExitMissionMode);
    type.Method("OpenGift", &MissionMenu::OpenGift);
    type.Method("TapOnBox", &MissionMenu::TapOnBox);
    type.Method("SkipGift", &MissionMenu::SkipGift);
    type.Method("ExitRewardScreen", &MissionMenu::ExitRewardScreen);
    type.Method("ReturnFromParentalGate", &MissionMenu::ReturnFromParentalGate);
}

// A picture at least 512 on both sides keeps the current rectangle. Otherwise each side is worked
// out by itself: 256 x 512 pixels gives 512 - 256 * 0.6 = 358.4 wide and 512 - 0 = 512 high. A
// side above 512 goes through the same sum, so 612 x 412 becomes 572 x 452.
Vec2 MissionMenu::PictureSize(Vec2 pixels, Vec2 current) {
    if (pixels.x >= kPictureSide && pixels.y >= kPictureSide) return current;
    return {kPictureSide - (kPictureSide - pixels.x) * kShortfall,
            kPictureSide - (kPictureSide - pixels.y) * kShortfall};
}

void MissionMenu::RefreshMissionIcons() {
    for (const Ref<MissionItemUI>& button : missions) {
        if (button) button->RefreshIcon();
    }
    if (missionBar) missionBar->RefreshIcon();
    // The popup borrows the bar's sprite, so this has to follow the bar's refresh.
    if (exitPopupIcon && missionBar && missionBar->icon) exitPopupIcon->sprite = missionBar->icon->sprite;
}

// Clearing bMissionMode also suspends the completion test in TownMissionSystem::Update while the
// player decides; HideExitPopup sets it again and the round goes on.
void MissionMenu::ShowExitPopup() {
    Enable(exitPopup, true);
    if (HudState* hud = HudState::Current()) {
        hud->bMissionMode = false;
        hud->SetFlag("hide", true);
    }
    TownMissionSystem::SetCameraChildHidden(false);
}

void MissionMenu::HideExitPopup() {
    Enable(exitPopup, false);
    if (HudState* hud = HudState::Current()) {
        hud->bMissionMode = true;
        hud->SetFlag("hide", false);
    }
    TownMissionSystem::SetCameraChildHidden(true);
}

// Only starts the closing sequence. The popup stays up until TownMissionSystem::EndMission
// switches it off, which keeps the mission buttons hidden in the meantime.
void MissionMenu::ExitMissionMode() {
    const Ref<TownMissionSystem> round = TownMissionSystem::Instance();
    if (!round) return;
    if (const Ref<BackendHub> hub = BackendHub::Instance()) {
        hub->Analytics_LogEvent("mission_exit", {{"item_count", round->itemCollectedCount}});
    }
    round->SetEndMission();
}

void MissionMenu::ShowRewardScreen() {
    Enable(rewardScreen, true);
    bBoxOpened = false;
    // Each showing may grant one reward, so the guard of the previous round is lifted here.
    granted = false;
    // LoadItem switches the top layer off for pictures with a single layer, so it has to be back
    // on before the next item is chosen.
    if (giftTop) giftTop->SetEnabled(true);
    PlayClip(resultsAudio, 1);

    const Ref<AdSystem> ads = AdSystem::Instance();
    if (!ads || !ads->IsAdAvailable()) {
        const Ref<BackendHub> hub = BackendHub::Instance();
        if (hub) hub->Analytics_LogEvent(hub->bInternetAccess ? "mission_no_ad" : "mission_offline");
        TriggerScreen("");
        Enable(buttonAdText, false);
        Enable(adIcon, false);
        Enable(buttonOpenText, true);
    }

    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    if (!catalogue) return;
    const ItemDescriptor* reward = nullptr;
    // The first mission item in catalogue order that the player lacks wins, which hands these
    // items out in sequence. Without an inventory the first one in the list is taken.
    for (const ItemDescriptor* item : catalogue->GetMissionItems("garbage")) {
        if (!inventory || !inventory->HaveItem(item->itemID)) {
            reward = item;
            break;
        }
    }
    // Once the mission items are all owned, the reward is a random pick from the gift selection.
    // The index relies on Random::Int leaving out its upper bound, since the size itself is not a
    // valid index.
    if (!reward) {
        const ItemList selection = catalogue->GetRandomGiftItemSelection();
        if (!selection.empty()) reward = selection[Random::Int(0, static_cast<int>(selection.size()))];
    }
    if (reward) LoadItem(reward->itemID);
}

void MissionMenu::LoadItem(const std::string& itemid) {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    rewardItem = catalogue ? catalogue->GetItemDescriptor(itemid) : nullptr;
    // The round gets the same pointer, null included, because TapOnBox grants the round's item in
    // preference to this one.
    if (const Ref<TownMissionSystem> round = TownMissionSystem::Instance()) round->rewardItem = rewardItem;
    if (!rewardItem) return;
    const ItemDescriptor& item = *rewardItem;
    if (item.type == "mission" || item.type == "customization") {
        loadOperation = LoadAsync<Sprite>(item.PicturePath());
        if (giftTop) giftTop->SetEnabled(false);
        return;
    }
    std::string picture = "packages/images/" + item.itemID;
    if (item.type == "hair" && item.rarity != kTopTierHair) {
        // The part after the last underscore is cut off for the picture, as variants share one
        // pair of layers: an ID "hair_03_5" loads "packages/images/hair_03" and
        // "packages/images/hair_03_top". The test against the last slash keeps the cut inside the
        // file name.
        if (const size_t last = picture.rfind('_'); last != std::string::npos && last > picture.rfind('/')) {
            picture.resize(last);
        }
        if (const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance()) {
            // The colours are looked up by the full ID, since the shortened path no longer tells
            // the variants apart.
            if (giftBase) giftBase->color = looks->GetHairColor(item.itemID);
            if (giftTop) giftTop->color = looks->GetHairColorC(item.itemID);
        }
        loadOperation = LoadAsync<Sprite>(picture);
        loadOperationTopLayer = LoadAsync<Sprite>(picture + "_top");
        return;
    }
    // Every other type, and top-tier hair, has one picture named after its full ID and needs no
    // top layer.
    loadOperation = LoadAsync<Sprite>(picture);
    if (giftTop) giftTop->SetEnabled(false);
}

void MissionMenu::Update() {
    if (IsDuplicate()) return;
    // The buttons are offered between rounds, while a reward can still be won.
    const HudState* hud = HudState::Current();
    // The popup is tested as well because ShowExitPopup clears bMissionMode, which alone would
    // make the buttons appear in the middle of a round.
    const bool between = hud && hud->bMissionAvailable && !hud->bMissionMode && !hud->bMissionResults &&
                         !TownMissionSystem::IsRunning() && !(exitPopup && exitPopup->IsActive());
    for (const Ref<MissionItemUI>& button : missions) {
        // SetActive is called on a change only, not on every frame.
        if (button && button->object->IsActive() != between) button->object->SetActive(between);
    }
    if (rewardScreen && rewardScreen->IsActive()) {
        // At 15 degrees a second, a full turn takes 24 seconds.
        if (glowRotate) glowRotate->SetLocalAngle(glowRotate->LocalAngle() + kGlowSpeed * Time::Delta());
        // Video results are collected only while the reward screen is up. A video that earned
        // nothing is logged and leaves the gift as it was, so the player can still choose again.
        switch (AdSystem::TakeResult(AdSystem::UnlockType::MISSION)) {
            case AdSystem::VideoResult::Rewarded:
                Grant(rewardItem);
                TriggerScreen("tap");
                break;
            case AdSystem::VideoResult::NotRewarded:
                if (const Ref<BackendHub> hub = BackendHub::Instance())
                    hub->Analytics_LogRewardVideoClosed("mission", false);
                break;
            case AdSystem::VideoResult::None: break;
        }
    }
    // Outside the test for the reward screen, so a load that finishes late is still consumed.
    Show(giftBase, loadOperation);
    Show(giftTop, loadOperationTopLayer);
}

// Reached from a rewarded video, OpenGift and TapOnBox, often more than once for the same gift;
// `granted` turns the repeats into no-ops. It also does nothing without an item, the hub or the
// inventory.
void MissionMenu::Grant(const ItemDescriptor* item) {
    const Ref<BackendHub> hub = BackendHub::Instance();
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    if (!item || !hub || !inventory || granted) return;
    // Has to exist before the inventory and usage statistics are written, so that both belong to
    // one group whose outcome Kept() reports below.
    const Files::Together reward;  // The item and its new mark.
    granted = true;
    hub->Analytics_UnlockItem("advert", "mission", item->itemID, item->type);
    inventory->AddItemToInventory(item->itemID, 1, "", true);
    // Items of type "mission" are not marked as new. For the rest, the search keeps an item from
    // being listed twice in newItems.
    if (const Ref<LocalItemData> catalogue = LocalItemData::Instance(); catalogue && item->type != "mission") {
        catalogue->SetNewState(item->itemID, true);
        if (std::ranges::find(catalogue->newItems, item) == catalogue->newItems.end())
            catalogue->newItems.push_back(item);
        catalogue->SaveUsageStatistics();
    }
    if (reward.Kept()) return;
    // The grant did not last, so the guard is lifted for another attempt, and EndMission is told
    // not to start the waiting time for this round.
    granted = false;
    if (const Ref<TownMissionSystem> round = TownMissionSystem::Instance()) round->rewardNotKept = true;
}

// Grants first and then plays the "tap" step. The box is left unopened, so a following TapOnBox
// still runs its animation, while its own Grant finds the reward already given.
void MissionMenu::OpenGift() {
    Grant(rewardItem);
    TriggerScreen("tap");
    bBoxOpened = false;
}

void MissionMenu::TapOnBox() {
    if (bBoxOpened) return;
    TriggerScreen("open");
    PlayClip(resultsAudio, 0);
    // Set ahead of the early returns below, so a second tap is ignored even when nothing could be
    // granted.
    bBoxOpened = true;
    if (!BackendHub::Instance()) return;
    const Ref<TownMissionSystem> round = TownMissionSystem::Instance();
    Grant(round ? round->rewardItem : rewardItem);
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    HudState* hud = HudState::Current();
    if (!catalogue || !hud) return;
    // Goes through the whole list of new items, not just this reward, so earlier ones still listed
    // raise their markers too. A "customization" item of subcategory "town" raises both build
    // markers.
    for (const ItemDescriptor* item : catalogue->newItems) {
        if (item->type == "customization") {
            hud->newItemInBuildmode = true;
            if (item->subCategory == "town") hud->newTownItemInBuild = true;
        } else {
            hud->newItemInInventory = true;
        }
    }
}

void MissionMenu::SkipGift() {
    PlayClip(resultsAudio, 2);
    ExitRewardScreen();
}

// The screen is not switched off here: StepClosing does that after its first delay, which leaves
// time for the "exit" animation.
void MissionMenu::ExitRewardScreen() {
    if (const Ref<TownMissionSystem> round = TownMissionSystem::Instance()) round->SetEndMission();
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    TriggerScreen("exit");
    bBoxOpened = false;
}

void MissionMenu::ReturnFromParentalGate() {
    const Ref<AdSystem> ads = AdSystem::Instance();
    if (!ads) return;
    // Set before the video is requested, because Update asks for results under this same unlock
    // type.
    ads->unlockType = AdSystem::UnlockType::MISSION;
    ads->UserOptToWatchAd("mission");
}

// An empty name sets the bool "skip" off: the gift opens without a video.
void MissionMenu::TriggerScreen(std::string_view name) {
    const Ref<Animator> animator = rewardScreen ? rewardScreen->Find<Animator>() : nullptr;
    if (!animator) return;
    if (name.empty()) {
        animator->SetBool("skip", false);
    } else {
        animator->SetTrigger(name);
    }
}

}  // namespace roam
