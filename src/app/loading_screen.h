#pragma once

#include <memory>

#include "core/scene_loader.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Image;
class Label;
struct SceneLoad;

/// The cover behind which every scene change happens: fade in, pass through the scene "empty", load the target, wait
/// until it has settled, fade out. Its parent object is the whole cover, and outlives scenes.
class loadingscreen : public Singleton<loadingscreen>, public SceneLoader {
public:
    static void Describe(Type<loadingscreen>& type);

    /// Whether it names a scene that can be gone to. Names come from peers and invitations too.
    static bool IsDestination(const std::string& name);

    void Load(const std::string& sceneName) override;
    void ActionIconSceneLoad(bool bMultiChange, const std::string& sceneNameToLoad, int useStartPos) override;
    /// Holds the cover up until `Load` or `BackendProfileLoaded`.
    void LoadBackendProfile();
    void BackendProfileLoaded();
    /// Covers the screen once, and runs the after-load steps of the present scene again.
    void LoadReconnectOnly();

    bool IsLoadingScreenDisappeared() const override;
    bool IsFadeinCompleted() const override;
    bool IsOperationInProgress() const { return loadingOperation || loadingOperationEmpty; }

    // Animation events.
    void StartLoad();
    void PlayFunFactSound();

    void Wake() override;
    void Start() override;
    void Update() override;

private:
    void PrepareCover(float progress);
    void FadeIn();
    void FadeOut();
    void LeaveScene(const std::string& target);
    void FollowLoad();
    void Settle();
    void Finish();
    void DuckMusic() const;

    Ref<Image> barObject;
    Ref<Image> bgObject;  ///< Its alpha is the fade level.
    Ref<Label> factText;
    Ref<Label> loadingText;
    Asset<Sound> funFactSound;

    std::shared_ptr<SceneLoad> loadingOperation;
    std::shared_ptr<SceneLoad> loadingOperationEmpty;
    bool waiting = false;  ///< The cover is held up without a scene load.
    bool done = false;     ///< The scene is in place, and settling.
    bool reconnectOnly = false;
    float doneTimer = 0;
};

}  // namespace roam
