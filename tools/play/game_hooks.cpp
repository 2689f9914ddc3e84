#include "game_hooks.h"

#include "app/loading_screen.h"
#include "platform/scene/scenes.h"

namespace roam::play {

// A run that starts past the title has no loading screen.

void GoToScene(const std::string& name) {
    if (const auto loading = loadingscreen::Instance()) return loading->Load(name);
    Scenes::Load(name);
}

bool IsSceneReady(const std::string& name) {
    const auto loading = loadingscreen::Instance();
    return Scenes::ActiveName() == name && (!loading || loading->IsLoadingScreenDisappeared());
}

}  // namespace roam::play
