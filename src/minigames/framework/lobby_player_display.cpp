/*
 * Switches a lobby seat between its looks: empty, joined without a character, and joined with one.
 * The placeholder text and the character icon share the seat, so the methods that change them set
 * both and at most one is shown. Joining and leaving also drive the animator, whose bools are left
 * alone when the object has none.
 */
#include "minigames/framework/lobby_player_display.h"

#include "platform/animation/animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace roam {

ROAM_COMPONENT(LobbyPlayerDisplay);

void LobbyPlayerDisplay::Describe(Type<LobbyPlayerDisplay>& type) {
    type.Field("playerName", &LobbyPlayerDisplay::playerName).Required();
    type.Field("characterIconText", &LobbyPlayerDisplay::characterIconText).Required();
    type.Field("playerCharacterIcon", &LobbyPlayerDisplay::playerCharacterIcon).Required();
    type.Field("characterRender", &LobbyPlayerDisplay::characterRender).Required();
    type.Field("transparentSprite", &LobbyPlayerDisplay::transparentSprite);
}

void LobbyPlayerDisplay::Wake() { animator = object->Find<Animator>(); }

void LobbyPlayerDisplay::SetCharacterIcon(Asset<Sprite> sprite) {
    characterIconText->SetActive(false);
    playerCharacterIcon->object->SetActive(true);
    playerCharacterIcon->sprite = sprite;
}

void LobbyPlayerDisplay::TurnOffCharacterIcon() {
    characterIconText->SetActive(true);
    playerCharacterIcon->object->SetActive(false);
    playerCharacterIcon->sprite = {};
}

// A new player starts with the placeholder. The icon is hidden but its sprite is kept, until
// SetCharacterIcon replaces it.
void LobbyPlayerDisplay::Joined() {
    characterIconText->SetActive(true);
    playerCharacterIcon->object->SetActive(false);
    if (animator) animator->SetBool("joined", true);
}

void LobbyPlayerDisplay::LeftGame() {
    characterIconText->SetActive(false);
    playerCharacterIcon->object->SetActive(false);
    // The transparent sprite takes the old character's place, so the icon holds nothing visible
    // even if it is shown again.
    playerCharacterIcon->sprite = transparentSprite;
    if (animator) animator->SetBool("joined", false);
}

void LobbyPlayerDisplay::SetActive(bool active) {
    if (animator) animator->SetBool("active", active);
}

}  // namespace roam
