/*
 * Helpers shared by the screens that dress a character: finding the renderer to work on, showing
 * it in a picture, redrawing it and storing the result. Most of them look up a current object and
 * do nothing, or return null or false, when it is absent. AdoptCreatedCharacter is the last step
 * of making an avatar and ties several of them together.
 */
#include "avatar/panels/dressing_room.h"

#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "avatar/player_character.h"
#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "core/scene_state.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace roam {

Ref<CharacterRenderer> TargetDoll() {
    const auto hud = HudState::Current();
    return hud && hud->targetDoll ? hud->targetDoll->Find<CharacterRenderer>() : nullptr;
}

Ref<CharacterRenderer> ScenePreview() {
    const auto room = SceneState::Current();
    return room && room->characterRenderer ? room->characterRenderer->Find<CharacterRenderer>() : nullptr;
}

void ShowPreviewIn(Ref<Image> picture, Ref<CharacterRenderer> character) {
    if (!picture || !character) return;
    // The picture shows the camera's render target. Inactive cameras are searched too, so a
    // character that is switched off can be linked in advance.
    if (const auto camera = character->object->FindInChildren<Camera>(Inactive::Include)) {
        picture->texture = camera->target;
    }
}

void RedrawAsChosen(CharacterRenderer& character) {
    // Cleared before the skin is generated, so that the chosen look is redrawn and not a newly
    // drawn one.
    character.hasToGenerate = false;
    character.GenerateSkin();
}

// Saves the look before asking for the record to be written, then adds the worn items to the
// inventory under the current character index. Resetting the main scene position drops the one
// stored earlier.
void AdoptCreatedCharacter(CharacterRenderer& character) {
    character.SaveCharacter();
    WriteCharacterRecord();
    if (const auto hub = BackendHub::Instance()) {
        const char* gender = CustomizationMatrix::Instance()->IsGirl() ? "girl" : "boy";
        hub->Analytics_LogEvent("character_created", {{"character_gender", gender}});
    }
    LocalItemData::Instance()->AddCurrentItemsToInventory(gin::GetCharacterIndex());
    gin::mainScenePosition = {};
    gin::SaveMainScenePosition();
}

void WriteCharacterRecord() {
    if (const auto hub = BackendHub::Instance()) hub->DatabaseWriteCharacter(gin::GetCharacterIndex());
}

// Without an inventory store, nothing counts as owned.
bool PlayerOwns(const std::string& itemID) {
    return InventoryStore::Instance() && InventoryStore::Instance()->HaveItem(itemID);
}

void CompleteTutorialStep(TutorialState step) {
    if (const auto hud = HudState::Current()) hud->CompleteTutorialState(step);
}

void GiveControlBack() {
    if (const auto player = PlayerCharacter::Local()) player->noControl = false;
}

}  // namespace roam
