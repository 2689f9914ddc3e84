#pragma once

#include <string>

#include "core/registered.h"

namespace roam {

/// The way to another scene for the rest of the game: the loading screen (`loadingscreen`, app/loading_screen.h) is
/// the one, and registers as it wakes, so that code below it asks for a scene, and reads whether one is coming,
/// without depending on the cover, the HUD and the rooms that the loading screen itself deals with.
/// `Current()` is the loading screen; null before it wakes and once it is destroyed.
class SceneLoader : public Registered<SceneLoader> {
public:
    /// These answer also without a loading screen, as for a scene that is ready.
    static bool IsBusy() { return Current() && Current()->isLoading; }
    static bool IsSceneReady() { return !Current() || Current()->isFullyLoaded; }

    bool isLoading = false;      ///< From the request until the new scene is in place.
    bool isFullyLoaded = false;  ///< The scene has settled, and its after-load steps have run.
    std::string sceneToLoad;

    /// A name that is no scene's is logged, and changes nothing.
    virtual void Load(const std::string& sceneName) = 0;
    /// For doors. In a shared room the other player is asked first, unless `bMultiChange` says that both have agreed.
    virtual void ActionIconSceneLoad(bool bMultiChange, const std::string& sceneNameToLoad, int useStartPos) = 0;
    virtual bool IsLoadingScreenDisappeared() const = 0;
    virtual bool IsFadeinCompleted() const = 0;

protected:
    ~SceneLoader() = default;
};

}  // namespace roam
