#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class Label;
class Sprite;

/// One seat of the lobby: the player's name, the portrait of the player's character and the icon of the chosen
/// character. Its animator has the bools "active" (shown) and "joined" (taken).
class LobbyPlayerDisplay : public Component {
public:
    static void Describe(Type<LobbyPlayerDisplay>& type);

    Ref<Label> playerName;
    Ref<Object> characterIconText;  ///< Shown while no character is chosen.
    Ref<Image> playerCharacterIcon;
    Ref<Image> characterRender;  ///< The lobby gives it the seat's portrait.
    Asset<Sprite> transparentSprite;

    void SetCharacterIcon(Asset<Sprite> sprite);
    void TurnOffCharacterIcon();
    void Joined();
    void LeftGame();
    void SetActive(bool active);

    void Wake() override;

private:
    Ref<Animator> animator;
};

}  // namespace roam
