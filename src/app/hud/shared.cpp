#include "app/hud/shared.h"

#include "app/ad_system.h"
#include "app/popup_backdrop.h"
#include "app/scene_names.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "items/room_manager.h"
#include "menus/doll_menu.h"
#include "platform/scene/scenes.h"
#include "player/player_controller.h"
#include "progression/gifts/gift_screen.h"

namespace roam::hud {

bool InTown() { return Scenes::ActiveName() == kTownScene; }

bool InTreehouse() { return Scenes::ActiveName() == kTreehouseScene; }

bool IsFreePlay() {
    if (InTreehouse()) return gin::GetTreehouseTutorialState() >= TreehouseTutorialState::FINISHED;
    return gin::IsTutorialFinished();
}

bool IsGiftScreenActive() { return GiftScreen::Instance() && GiftScreen::Instance()->bActive; }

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

}  // namespace roam::hud
