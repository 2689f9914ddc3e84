#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class CharacterRenderer;
class Image;

/// Makes an avatar in three phases: pick a ready-made character, change its head, then its outfit.
/// Its animator has the int "phase" and the bools "confirm" and "active".
class character_ui : public Component {
public:
    static void Describe(Type<character_ui>& type);

    int phase = 0;
    int selectedCharacter = 0;

    void onSelect(int index);
    /// Jumps to a phase.
    void onSwitch(int index);
    /// The slots are 0 skin, 1 face and 2 hair; in the last phase 1 is the shoes and any other the clothes.
    void onRight(int slot) { Cycle(slot, false); }
    void onLeft(int slot) { Cycle(slot, true); }
    void onConfirm();
    void onNewPanel();
    void onNotification();
    void RefreshIcons();

    void Start() override;
    void Update() override;

private:
    CharacterRenderer& Chosen() const;
    void TakeChosen();
    void EnterPhase(int next);
    void Cycle(int slot, bool back);
    void FlickerLights();

    std::vector<Ref<CharacterRenderer>> characterRenderers;  ///< Each with a camera of its own.
    std::vector<Ref<Image>> characterPictures;               ///< One for each of them.
    Ref<Image> currentCharacterObject;
    Ref<Image> currentCharacterPhase2;
    Ref<Image> boyBackdropObject;
    float boyBackdropState = 0;
    std::vector<Ref<Image>> headIcons;
    Ref<Image> faceIcon;
    Ref<Image> hairIcon;
    std::vector<Asset<Sprite>> headSprites;  ///< By skin colour.
    std::vector<Asset<Sprite>> faceSprites;  ///< The girls' face types, then the boys'.
    std::vector<Ref<Image>> lights;
    std::vector<float> targetAlpha;
    std::vector<float> currentAlpha;
};

}  // namespace roam
