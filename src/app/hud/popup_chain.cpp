/*
 * Decides when gifts, introductions and reveals may open, so that they come one after another.
 * Each method is asked every frame and returns early while something else has the player's
 * attention; waiting work stays in flags, timers and the entries of popupStates. The daily gift
 * check sets the first entry, which lets the needs introduction start, and that introduction's
 * entry in turn lets Update offer registration. Reveals of buildings, dolls and decorations run
 * beside this chain in the town.
 */
#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "app/server_message_panel.h"
#include "avatar/popup_backdrop.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "menus/indicator.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/routine.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/storage/preferences.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"
#include "progression/gifts/daily_gift.h"
#include "progression/gifts/gift_screen.h"
#include "progression/gifts/reveal.h"
#include "progression/mail_system.h"

namespace roam {
using namespace hud;
namespace {

constexpr float kDailyPopupDelay = 2;
constexpr float kLoginRewardDelay = 2;
constexpr float kNeedsIntroDelay = 3;
constexpr int kRegistrationHearts = 10;
constexpr float kSecondsPerHeart = 0.1f;
constexpr float kHeartScatter = 2;

/// Shows the decoration once the camera has glided to its slot; nothing, should another glide take over first.
Routine RevealOnArrival(Ref<FollowCam> camera, Ref<DecorationSlot> slot, std::string itemID) {
    while (camera && slot && camera->targetObject == slot->object) co_await NextFrame();
    if (camera && slot && !camera->targetObject) slot->Reveal(itemID);
}

/// Nothing else in a dollhouse scene is asking for the player's attention.
bool IsSceneQuiet() {
    // Being connected to a room of other players also counts as not quiet, as does a camera that
    // is still gliding to something.
    const auto room = NetworkRoomManager::Instance();
    const auto camera = FollowCam::Instance();
    return room && room->isDollhouse && loadingscreen::IsSceneReady() && !IsGiftScreenActive() &&
           !reveal::IsRevealActive() && !(camera && camera->targetObject) && !Rooms::IsConnected();
}

/// True once for each install, when the player has registered.
bool ClaimLoginReward() {
    constexpr char kClaimedKey[] = "login_reward";
    const auto hub = BackendHub::Instance();
    if (!hub || !hub->IsUserRegistered() || Preferences::GetInt(kClaimedKey) != 0) return false;
    // Written at the moment of claiming and not when the reward is shown, so calls during the
    // delay that follows find it already taken.
    Preferences::SetInt(kClaimedKey, 1);
    if (const auto menu = dollmenu::Instance()) menu->SetDollist();
    return true;
}

void RevealBuilding(const std::string& building) {
    if (gin::IsBuildingShowed(building)) return;
    Ref<indicator> marker;
    for (const auto& each : Scenes::FindAll<indicator>()) {
        if (each->locationID == building) marker = each;
    }
    // Without a marker nothing is noted as shown, so the reveal is tried again in later frames.
    if (!marker) return;
    Log::Debug("reveal treehouse");
    MailSystem::Instance()->nextTarget = marker->object;
    reveal::Instance()->AddLocationPage(building);
    // Noted and saved at once, since this runs every frame and IsBuildingShowed is what stops a
    // second page.
    gin::SetLastBuildingShowed(building);
    gin::Save();
}

}  // namespace

void main_ui::DailyGiftShowCheat() {
    bShowDailyGiftPopup = true;
    dailyPopupDelay = kDailyPopupDelay;
}

void main_ui::UpdateDailyGift() {
    const auto catalogue = LocalItemData::Instance();
    if (!catalogue || !IsSceneQuiet() || bMissionMode || bMissionResults || IsBusyRecording()) return;
    if (!gin::IsTutorialFinished() || InTreehouse()) return;

    // The catalogue is not asked until this delay has run out, and it runs only in frames that
    // pass the tests above.
    if (dailyCheckDelay > 0) {
        dailyCheckDelay -= Time::Delta();
    } else if (catalogue->IsDailyGiftReceived()) {
        // A true answer has to be brief: as long as it is repeated, the two seconds begin anew and
        // the popup does not open.
        bShowDailyGiftPopup = true;
        dailyPopupDelay = kDailyPopupDelay;
    } else {
        // No gift to show counts as done too. This can be set while a popup is still waiting out
        // its delay, which is why UpdateNeedsIntro tests bShowDailyGiftPopup as well.
        popupStates[kDailyGiftDone].value = true;
    }

    if (bShowDailyGiftPopup) {
        dailyPopupDelay -= Time::Delta();
        if (dailyPopupDelay > 0) return;
        bShowDailyGiftPopup = false;
        if (dailygift_popup) Instantiate(dailygift_popup, {.parent = object})->Find<dailygift>()->Activate();
        if (const auto menu = dollmenu::Instance()) menu->isOpened = false;
    }
    // The login reward waits until no calendar is open. The claim is tested last because it uses
    // the reward up.
    if (!dailygift::Instance() && ClaimLoginReward()) After(kLoginRewardDelay, [this] { ShowLoginReward(); });
}

void main_ui::ShowLoginReward() {
    if (const auto menu = dollmenu::Instance()) menu->dollListUpdate = true;
    if (const auto overlay = reveal::Instance()) overlay->AddSpecialDollPage("kidsis_email");
}

bool main_ui::IsFreeForGifts() const {
    // The last test relies on the order of the tutorial's steps: gifts wait until the one after
    // HEARTMETER.
    return GiftScreen::Instance() && !IsGiftScreenActive() && !IsInventoryShown() && !bGiftedHearts &&
           !bMissionResults && !reveal::IsRevealActive() && gin::GetTutorialState() > TutorialState::HEARTMETER;
}

void main_ui::UpdateGiftScreens() {
    const auto loading = loadingscreen::Instance();
    const auto hub = BackendHub::Instance();
    // Nothing opens over a recording or the question before one.
    if (!loading || !hub || !loading->IsLoadingScreenDisappeared() || !IsFreeForGifts() || IsBusyRecording()) return;
    if (hub->IsNeedRegisterGift()) GiftScreen::Instance()->OpenGiftScreen(kRegistrationHearts);
    if (popupStates[kDailyGiftDone].value) UpdateNeedsIntro();
}

/// The introduction closes itself, and then sets the preference and its entry of the chain.
void main_ui::UpdateNeedsIntro() {
    // Once opened, the introduction is not created again; this merely watches for the preference
    // that it leaves behind and passes the chain on.
    if (bNeedsShow) {
        if (Preferences::GetInt("needs") == 1) popupStates[kNeedsIntroDone].value = true;
        return;
    }
    // Counts only the frames in which UpdateGiftScreens gets this far, so the three seconds are of
    // undisturbed play.
    needsPopupTimer += Time::Delta();
    // The day's calendar, when one is still to come, comes first.
    if (needsPopupTimer < kNeedsIntroDelay || dailygift::Instance() || bShowDailyGiftPopup || !needsPopupPres) return;
    Instantiate(needsPopupPres, {.parent = object->Parent()});
    SetModal(true);
    bNeedsShow = true;
}

void main_ui::UpdateHeartRain() {
    const auto player = PlayerControlMain::Local();
    if (!bSpawnHearts || !player) return;
    // Ends the rain before the popup opens, so the popup is asked for once.
    if (heartsToCollect < 1) {
        bSpawnHearts = false;
        return ShowCollectPopup(0, true, "Wait.There is more. Click to collect gift");
    }
    heartsTimer -= Time::Delta();
    if (heartsTimer > 0) return;
    --heartsToCollect;
    // Sets the timer afresh and drops at most one heart a frame, so 20 hearts take about two
    // seconds, or longer at a low frame rate.
    heartsTimer = kSecondsPerHeart;
    const Vec2 scatter{Random::Real(-kHeartScatter, kHeartScatter), Random::Real(-kHeartScatter, kHeartScatter)};
    player->Activity(Camera::Main()->object->Position().XY() + scatter, true, true);
}

void main_ui::UpdateReveals() {
    if (!InTown() || IsGiftScreenActive() || dailygift::Instance()) return;
    if (gin::customizationToShow && !reveal::IsRevealActive()) ShowNewCustomization();
    ShowNewBuildingAtStart();
}

void main_ui::ShowNewCustomization() {
    // Taken out before any test, so a decoration is tried once, even when there is no camera or no
    // matching slot.
    const ItemDescriptor* item = std::exchange(gin::customizationToShow, nullptr);
    const auto camera = FollowCam::Instance();
    if (!item || !camera) return;

    const auto room = NetworkRoomManager::Instance();
    const auto distanceTo = [&](Ref<DecorationSlot> slot) {
        return Distance(slot->object->Position().XY(), camera->object->Position().XY());
    };
    Ref<DecorationSlot> nearest;
    // Uses the room's own list of slots and searches the scene only when there is no room or its
    // list is empty.
    for (const auto& slot : room && !room->reddots.empty() ? room->reddots : Scenes::FindAll<DecorationSlot>()) {
        if (!slot || slot->strType != item->animationSkin) continue;
        if (!nearest || distanceTo(slot) < distanceTo(nearest)) nearest = slot;
    }
    if (!nearest) return;
    Log::Debug("show new customization");
    // The glide must begin before the routine starts, as the routine waits only while the camera's
    // target is this slot.
    camera->GlideTo(nearest->object, nearest->centerOffsetY);
    StartRoutine(RevealOnArrival(camera, nearest, item->itemID));
}

void main_ui::ShowNewBuildingAtStart() {
    if (buildingToShowAtStart.empty() && dollsToShowAtStart.empty()) return;
    if (!GiftScreen::Instance() || !MailSystem::Instance() || !reveal::Instance()) return;
    if (!gin::IsTutorialFinished() || IsInventoryShown()) return;

    // When false, the building gets its page and the dolls below are written down as shown without
    // pages of their own.
    const bool dollsOnly = bRevealDollsOnly && !bShowBuildingToAll;
    if (!dollsOnly) RevealBuilding(buildingToShowAtStart);
    for (const std::string& doll : dollsToShowAtStart) {
        if (gin::IsDollShowed(doll)) continue;
        Log::Debug(dollsOnly ? "reveal doll" : "write doll");
        if (dollsOnly) reveal::Instance()->AddSpecialDollPage(doll);
        // Saved doll by doll, so this loop, which is reached every frame, skips those already
        // dealt with.
        gin::SetLastDollShowed(doll);
        gin::Save();
    }
}

void main_ui::UpdateServerMessages() {
    if (!serverMessages || IsShown(serverMessages->pnlDialog)) return;
    // A ban or a sign-in elsewhere is shown at the title, and sends a child who is playing there.
    if (serverMessages->IsBanned() || serverMessages->IsRemoteSignIn() || isStartup) return;
    const bool isBusy =
        !loadingscreen::IsSceneReady() || Flag("hide") || IsGiftScreenActive() || reveal::IsRevealActive();
    // Coins are asked for only when no message is waiting and nothing covers the scene; otherwise
    // the next frame tries again.
    if (!isBusy && !serverMessages->HasMessage()) serverMessages->ReceivedCoins();
}

}  // namespace roam
