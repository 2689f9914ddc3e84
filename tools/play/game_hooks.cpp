#include "game_hooks.h"

#include "app/loading_screen.h"
#include "platform/scene/scenes.h"

namespace roam::play {

void GoToScene(const std::string& name) {
    if (const auto cover = loadingscreen::Instance()) return cover->Load(name);
    Scenes::Load(name);  // The run began in a scene that has no loading screen.
}

bool IsSceneReady(const std::string& name) {
    if (Scenes::ActiveName() != name || loadingscreen::IsBusy()) return false;
    const auto cover = loadingscreen::Instance();
    return !cover || cover->IsLoadingScreenDisappeared();
}

}  // namespace roam::play
