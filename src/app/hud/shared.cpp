/*
 * Gives the HUD's code short ways to ask about the scene and to reach shared services. Where a
 * service has no instance, the call does nothing or gives false or null, so callers need no check
 * of their own.
 */
#include "app/hud/shared.h"

#include "app/build_mode.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/scene_names.h"
#include "items/doll_menu.h"
#include "platform/scene/scenes.h"
#include "progression/gifts/gift_screen.h"

namespace roam::hud {

bool InTown() { return Scenes::ActiveName() == kTownScene; }

bool InTreehouse() { return Scenes::ActiveName() == kTreehouseScene; }

bool IsGiftScreenActive() { return GiftScreen::Instance() && GiftScreen::Instance()->bActive; }

void CloseDollMenu() {
    // Toggle flips the menu, so calling it on a closed one would open it.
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
    // The argument names a BuildMode method, such as &BuildMode::CloseButton, which is called on
    // the current instance.
    return mode ? (mode.Get()->*part)() : nullptr;
}

}  // namespace roam::hud
