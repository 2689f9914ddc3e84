#pragma once

#include "platform/scene/component.h"

namespace roam {

class CharacterRenderer;
class Image;
enum class TutorialState;

// What the wardrobe, the stores and the creation screens share. Each copes with a scene that lacks the thing.

/// The doll that the HUD holds for dressing; null when the player's avatar is dressed.
Ref<CharacterRenderer> TargetDoll();
/// The scene's off-stage preview character.
Ref<CharacterRenderer> ScenePreview();
/// Lets the image show what the character's own camera sees.
void ShowPreviewIn(Ref<Image> picture, Ref<CharacterRenderer> character);
/// Rebuilds the look as chosen, also of a character that would draw a random one.
void RedrawAsChosen(CharacterRenderer& character);
/// Makes the character's look the user's own, with all that it wears.
void AdoptCreatedCharacter(CharacterRenderer& character);

void WriteCharacterRecord();
bool PlayerOwns(const std::string& itemID);
void CompleteTutorialStep(TutorialState step);
void GiveControlBack();

}  // namespace roam
