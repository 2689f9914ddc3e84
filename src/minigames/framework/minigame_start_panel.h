#pragma once

#include <string>

#include "player/hotspot.h"

namespace roam {

class LocationIcon;

/// The panel at a minigame's building in the town: play alone or with others. It remembers where the player came
/// from, records how the minigame is to be played and loads it.
class minigamestartpanel : public Component {
public:
    static void Describe(Type<minigamestartpanel>& type);

    std::string minigameSceneName;
    ActionIcon::SceneType sceneType = ActionIcon::SceneType::MINIGAME;
    Ref<LocationIcon> locationIcon;
    Ref<Object> singleButton;
    Ref<Object> multiButton;
    Ref<Object> storeButton;
    Ref<Object> dollhouseButton;

    void Refresh();
    void Close();
    void Play(bool bSingle);

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    bool started = false;
};

/// For developers: loads any minigame scene for single play.
class minigameTest : public Component {
public:
    static void Describe(Type<minigameTest>& type);

    void LoadScene(const std::string& sceneToLoad);
};

}  // namespace roam
