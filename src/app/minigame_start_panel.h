#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class LocationIcon;

/// The panel at a minigame's building in the town: play alone or with others. It remembers where the player came
/// from, records how the minigame is to be played and loads the scene of the game's row.
class minigamestartpanel : public Component {
public:
    static void Describe(Type<minigamestartpanel>& type);

    std::string game;  ///< Its row of the minigame table.
    Ref<LocationIcon> locationIcon;
    Ref<Object> singleButton;
    Ref<Object> multiButton;  ///< Shown where the row has more than one seat.

    /// The scene of the game's row; "" for a game without a row or a scene.
    std::string Scene() const;
    /// Whether the panel offers to play together: the game's row has more than one seat.
    bool OffersTogether() const;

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
