/*
 * Looks up the local player's character through the current scene, and copes with having no scene
 * yet.
 */
#include "avatar/player_character.h"

#include "core/scene_state.h"
#include "platform/scene/object.h"

namespace roam {

Ref<PlayerCharacter> PlayerCharacter::Local() {
    const SceneState* const scene = SceneState::Current();
    return scene && scene->localPlayer ? scene->localPlayer->Find<PlayerCharacter>() : nullptr;
}

}  // namespace roam
