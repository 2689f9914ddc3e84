/*
 * Opens and closes the HUD's popups and carries out what some of their buttons ask for. An opener
 * typically refuses if its popup is absent or already up; where it takes a modal state, the
 * matching closer gives that state back, so the two belong together as a pair. The watch popup and
 * the building popup share watchSource and buildinID: the opener fills them in, and
 * CloseWatchPopup later reads them to decide what to undo. The collect popup works the same way
 * through bGiftToCollect, which onCollect reads.
 */
#include "app/build_mode.h"
#include "app/building_unlock.h"
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/network_popup.h"
#include "app/parental_gate.h"
#include "app/watch_popup.h"
#include "avatar/character_renderer.h"
#include "avatar/panels/wardrobe_panel.h"
#include "avatar/popup_backdrop.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "backend/open_address.h"
#include "core/audio/audio_system.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "platform/device/device.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "player/hotspot.h"
#include "progression/friendship_pass.h"
#include "progression/gifts/gift_screen.h"
#include "progression/missions/mission_menu.h"
#include "progression/needs/needs_manager.h"
#include "progression/needs/needs_popup.h"

namespace roam {
using namespace hud;
namespace {

// Gives null when there is no room manager or the room has no renderer, so callers test the result
// before using it.
Ref<CharacterRenderer> Preview() {
    const auto room = NetworkRoomManager::Instance();
    return room ? PartOf<CharacterRenderer>(room->characterRenderer) : nullptr;
}

/// Takes off the preview whatever it was trying on.
void RestorePreview(Ref<Object> doll) {
    const auto preview = Preview();
    if (!doll || !preview) return;
    preview->CopyDoll(doll, false);
    preview->GenerateSkin();
}

// The id is that of whatever the popup offered, which need not be a doll. The ad system's
// unlockType settles that, and an id the doll menu does not find is ignored.
void ReturnLockedDoll(const std::string& dollID) {
    const auto ads = AdSystem::Instance();
    const auto menu = dollmenu::Instance();
    if (!ads || !menu || ads->unlockType != AdSystem::UnlockType::DOLL) return;
    if (const Ref<Object> doll = menu->FindDoll(dollID)) item_state::ParkOnMenuBar(*doll);
}

}  // namespace

bool main_ui::ShowWatchPopup(const std::string& sSource, const std::string& itemID, bool videoOption) {
    // A false result means that nothing was changed: a popup that is already up keeps its own
    // source and item.
    if (!popupWatch || popupWatch->IsActive()) return false;
    PlayPanelSound(true);
    watchSource = sSource;
    buildinID = itemID;
    popupWatch->SetActive(true);
    const auto popup = popupWatch->Find<popup_watch>();
    // The two layouts exclude each other: videoOption true shows videoPopup and hides
    // noVideoPopup, and false does the reverse.
    Show(popup->videoPopup, videoOption);
    Show(popup->noVideoPopup, !videoOption);
    popup->SetItem(buildinID, sSource);
    return true;
}

void main_ui::CloseWatchPopup() {
    RestorePreview(targetDoll);
    PlayPanelSound(false);
    // A popup opened from "inventory" returns to the wardrobe, whose doll state is recalled before
    // its items are refreshed. Any other source just has the preview's inStore cleared.
    if (watchSource != "inventory") {
        if (const auto preview = Preview()) preview->inStore = false;
    } else if (const auto wardrobe = Wardrobe()) {
        wardrobe->RecallDollState();
        wardrobe->RefreshItems();
    }
    ReturnLockedDoll(buildinID);
    Show(popupWatch, false);
}

// Hides the popup directly instead of going through CloseWatchPopup, so no closing sound plays,
// the wardrobe is not recalled and a locked doll is not parked. watchSource and buildinID keep
// their values.
void main_ui::WatchVideo(const std::string& sSource) {
    RestorePreview(targetDoll);
    Show(popupWatch, false);
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogRewardVideoStarted(sSource);
    if (const auto ads = AdSystem::Instance()) ads->UserOptToWatchAd(sSource);
}

void main_ui::ShowWatchPopupHearts() {
    if (!popupWatchHearts || popupWatchHearts->IsActive()) return;
    if (!gin::IsTutorialFinished() || IsInventoryShown() || !GiftScreen::Instance()) return;
    PlayPanelSound(true);
    popupWatchHearts->SetActive(true);
    SetAvatarModal(true);
}

void main_ui::CloseWatchPopupHearts() {
    // Makes a repeated close harmless. Without this test a second call would play the sound again
    // and release an avatar modal state that another popup may hold by then.
    if (!IsShown(popupWatchHearts)) return;
    PlayPanelSound(false);
    popupWatchHearts->SetActive(false);
    SetAvatarModal(false);
}

// The building must not be null, since it is read as soon as the popup has been checked. The id
// kept for it is the name of the scene that it loads.
bool main_ui::ShowBuildingUnlock(Ref<ActionIcon> building) {
    if (!buildingUnlock || buildingUnlock->IsActive()) return false;
    watchSource = "Building_unlock";
    PlayPanelSound(true);
    buildinID = building->sceneToLoad;
    buildingUnlock->SetActive(true);
    buildingUnlock->Find<building_unlock>()->SetItem(building);
    SetAvatarModal(true);
    return true;
}

void main_ui::CloseBuildingUnlock() {
    PlayPanelSound(false);
    Show(buildingUnlock, false);
    SetAvatarModal(false);
}

void main_ui::ShowCoinsEarnPopup() {
    if (!gin::IsFreePlay() || !coinsearnPopup || coinsearnPopup->IsActive()) return;
    LogEvent("coins_popup_open");
    PlayPanelSound(true);
    coinsearnPopup->SetActive(true);
    SetAvatarModal(true);
}

void main_ui::CloseCoinsEarnPopup() {
    if (!IsShown(coinsearnPopup)) return;
    LogEvent("coins_popup_close");
    PlayPanelSound(false);
    coinsearnPopup->SetActive(false);
    // The building popup may still be up when this one closes, and it needs the avatar modal state
    // too. Outdoors with buildingUnlock shown, both halves of the test are false and the state
    // stays; indoors, or with that popup hidden, it is released.
    if (!NetworkRoomManager::IsOutdoors() || !IsShown(buildingUnlock)) SetAvatarModal(false);
}

bool main_ui::ShowRegistrationPopup() {
    const auto hub = BackendHub::Instance();
    if (!regPopupPrefab || !hub || hub->IsUserRegistered()) return false;
    // Made from the prefab as a child of the HUD when needed, unlike the popups here that exist
    // all along and are switched on and off.
    Instantiate(regPopupPrefab, {.parent = object});
    LogEvent("registration_popup_open");
    SetModal(true);
    SetFlag("toggle", false);
    return true;
}

void main_ui::CloseRegistrationPopup() {
    LogEvent("registration_popup_close");
    SetModal(false);
    // Set on every close, whether or not the player registered.
    popupStates[kRegistrationDone].value = true;
}

void main_ui::ShowRegistrationReminder() {
    StopCameraScroll();
    AudioSystem::PlaySound(SoundEffect::UI_TUTORIAL_OPEN);
    SetAvatarModal(true);
}

void main_ui::ExitRegistrationReminder() {
    AudioSystem::PlaySound(SoundEffect::UI_TUTORIAL_CLOSE);
    SetAvatarModal(false);
}

void main_ui::ShowRegistrationPanel() { parentalgate::Ask(parentalgate::PARENTS_MENU); }

void main_ui::ReturnFromParentalGate(int GateID, bool bSuccess) {
    // Acts on a passed DOWNLOAD gate alone. Answers to other gates, such as the PARENTS_MENU one
    // that ShowRegistrationPanel asks for, change nothing here.
    if (!bSuccess || GateID != parentalgate::DOWNLOAD) return;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogNewAppPopupRedirected();
    OpenAddressOrSay(gin::sMigrationURL);
}

void main_ui::ShowNeedsPopup(int index) {
    if (!gin::IsTutorialFinished() || !needsPopup) return;
    LogEvent("needs_button_open");
    SetModal(true);
    needsPopup->SetActive(true);
    // An index of -1 means that the caller names no need, so the target doll's current task
    // supplies one from its type. Without a doll or a task the index stays -1, and the popup opens
    // with no arrows set. An index of 3 would be used as it is.
    if (const auto* task = index == -1 && targetDoll ? NeedsManager::TaskOf(targetDoll) : nullptr) {
        index = static_cast<int>(task->type);
    }
    if (const auto help = NeedsPopup::Instance(); help && index != -1) help->SetArrows(index);
}

void main_ui::CloseNeedsPopup() {
    LogEvent("needs_button_close");
    SetModal(false);
    Show(needsPopup, false);
}

void main_ui::ClickHeartButton() {
    const auto pass = FriendshipPassManager::Instance();
    const auto hub = BackendHub::Instance();
    if (!IsFreeForGifts() || (pass && IsShown(pass->progressPanel))) return;
    // Asked last, so that a click refused by the checks above never reaches the heart gift. If it
    // gives false, no gift screen opens.
    if (!hub || !hub->user.ProcessHeartGift()) return;
    Log::Debug("gift screen called");
    GiftScreen::Instance()->OpenGiftScreen(0);
}

void main_ui::ShowCollectPopup(int hearts, bool gift, const std::string& text) {
    BuildMode::Stop();
    // Kept for later, because the popup is answered in a separate call: onCollect reads the gift
    // flag to decide whether hearts are to be spawned.
    heartsToCollect = hearts;
    bGiftToCollect = gift;
    if (collectText) collectText->SetText(text);
    StopCameraScroll();
    DimOutdoors(true);
    SetFlag("hide", true);
    SetFlag("collect", true);
    HoldAvatar(true);
}

void main_ui::onCollect() {
    // With bGiftToCollect true, bGiftedHearts becomes false and bSpawnHearts is left alone; with
    // it false, both become true.
    bGiftedHearts = !bGiftToCollect;
    if (bGiftedHearts) bSpawnHearts = true;
    DimScene(false);
    SetFlag("hide", false);
    SetFlag("collect", false);
    HoldAvatar(false);
    PlayPanelSound(false);
}

bool main_ui::RequireConnection() {
    // With no hub there is nothing to say that the connection is down, so that counts as
    // connected. On a real failure the network popup gets an empty callback: the refused action is
    // not resumed, and the player has to ask for it again.
    if (const auto hub = BackendHub::Instance(); !hub || hub->bInternetAccess) return true;
    if (const auto popup = Scenes::Find<networkpopup>()) popup->CheckNetworkForMulti([] {});
    return false;
}

void main_ui::StopBuildMode() { BuildMode::Stop(); }

void main_ui::OpenDecorationSlot(Ref<RedDot> slot) {
    if (const auto mode = BuildMode::Instance()) mode->OpenSlot(slot);
}

void main_ui::AskToLeaveMission() { MissionMenu::Instance()->ShowExitPopup(); }

void main_ui::OnSharedPlayOpen() {
    SharedRoom* const net = SharedRoom::Current();
    // RequireConnection stands last because it can raise the network popup, which must not happen
    // when one of the other conditions already rules out shared play.
    if (!net || !net->HasPopup() || !gin::IsTutorialFinished() || !RequireConnection()) return;
    LogEvent("multi_button_open");
    SetModal(true);
    net->OpenPopup();
    SetFlag("toggle", false);
}

void main_ui::OnSharedPlayClose() {
    LogEvent("multi_button_close");
    SetModal(false);
    if (SharedRoom* const net = SharedRoom::Current()) net->ClosePopup();
}

}  // namespace roam
