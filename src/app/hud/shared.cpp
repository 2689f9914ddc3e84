#include "app/hud/shared.h"

#include "app/build_mode.h"
#include "app/hud.h"
#include "app/network_popup.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_names.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "platform/scene/scenes.h"
#include "player/player_controller.h"
#include "player/popup_backdrop.h"
#include "progression/gifts/gift_screen.h"

namespace roam::hud {

bool InTown() { return Scenes::ActiveName() == kTownScene; }

bool InTreehouse() { return Scenes::ActiveName() == kTreehouseScene; }

bool IsFreePlay() {
    if (InTreehouse()) return gin::GetTreehouseTutorialState() >= TreehouseTutorialState::FINISHED;
    return gin::IsTutorialFinished();
}

bool IsGiftScreenActive() { return GiftScreen::Instance() && GiftScreen::Instance()->bActive; }

void SetModal(bool open) {
    if (const auto hud = main_ui::Instance(); !hud || !hud->isStartup) {
        StopCameraScroll();
        DimScene(open);
        LockControls(open);
    }
    PlayPanelSound(open);
    HideHudAndReminder(open);
}

void SetAvatarModal(bool open) {
    DimOutdoors(open);
    HideHudAndReminder(open);
    HoldAvatar(open);
}

void PlayPanelSound(bool open) {
    AudioSystem::PlaySound(open ? SoundEffect::UI_PANELOPEN : SoundEffect::UI_PANELCLOSE);
}

bool RequireConnection() {
    if (const auto hub = BackendHub::Instance(); !hub || hub->bInternetAccess) return true;
    if (const auto popup = Scenes::Find<networkpopup>()) popup->CheckNetworkForMulti([] {});
    return false;
}

void HoldAvatar(bool held) {
    if (const auto player = PlayerControlMain::Local()) player->noControl = held;
}

void DimOutdoors(bool dimmed) {
    if (NetworkRoomManager::IsOutdoors()) DimScene(dimmed);
}

void CloseDollMenu() {
    if (const auto menu = dollmenu::Instance(); menu && menu->isOpened) menu->Toggle();
}

void ShowBanner() {
    if (const auto ads = AdSystem::Instance()) ads->ShowBanner();
}

void LogEvent(const std::string& name) {
    if (const auto hub = BackendHub::Instance()) hub->Analytics_LogEvent(name);
}

Ref<Object> BuildModePart(Ref<Object> (BuildMode::*part)() const) {
    const Ref<BuildMode> mode = BuildMode::Instance();
    return mode ? (mode.Get()->*part)() : nullptr;
}

}  // namespace roam::hud
