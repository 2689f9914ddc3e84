// The characters that the room manager makes: the player's, the portraits and the computer players.

#include "avatar/customization_matrix.h"
#include "avatar/player_character.h"
#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "core/scene_camera.h"
#include "core/scene_traits.h"
#include "core/shared_room.h"
#include "items/doll_menu.h"
#include "items/room_manager.h"
#include "platform/backend/player_names.h"
#include "platform/lists.h"
#include "platform/render/camera.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/text.h"

namespace roam {
namespace {

// Portraits are taken far to the right of the scene, one place for each player.
constexpr float kPortraitX = 50;
// Seat 2 is at x = 50 + 20 * 2 = 90. The local portrait uses the place of seat 0.
constexpr float kPortraitSpacing = 20;
constexpr float kPortraitCameraZ = -10;
constexpr float kLocalCameraY = -7;
constexpr float kLocalFaceY = -7.8f;
constexpr float kComputerCameraY = 3;

/// How a doll of some age is framed.
struct Framing {
    float faceHeight;
    float danceCameraY;
    float danceCameraSize;
};

// Judges by a part of the doll's name, "kid" before "teen"; a name with neither gets the tallest
// framing.
Framing FramingOf(const std::string& doll) {
    if (Contains(doll, "kid")) return {1.87f, -8.2f, 0.45f};
    if (Contains(doll, "teen")) return {2.2f, -8.25f, 0.55f};
    return {3.08f, -8.6f, 0.55f};
}

// The character must have a PlayerCharacter, as the result of the search is used without a test.
PlayerCharacter& ControllerOf(Ref<Object> character) { return *character->Find<PlayerCharacter>(); }

// Without a doll menu, or when the menu does not know the current doll, the character keeps the
// look it has.
void DressAsCurrentDoll(Ref<Object> character) {
    const Ref<Object> doll = dollmenu::Instance() ? dollmenu::Instance()->GetDoll(gin::currentDoll) : nullptr;
    if (doll) ControllerOf(character).CopyDoll(doll);
}

// Sets the target and the scale but not the position: callers have already made the character at
// the marker, so that target and position agree.
void StandOn(Ref<Object> character, Ref<Object> marker) {
    ControllerOf(character).targetPosition = marker->Position();
    character->SetLocalScale(marker->LocalScale());
}

void ReadSavedLook(int character) {
    if (BackendHub::Instance()) BackendHub::Instance()->DatabaseReadCharacter(character);
}

}  // namespace

// Adds the camera to faceCamList, through which FreezeFaceCams reaches it later. A slot without a
// texture leaves the camera with the target its template gives it.
Ref<Camera> NetworkRoomManager::SpawnFaceCam(int slot, Vec3 position) {
    const Ref<Camera> camera = Instantiate(refFaceCam, {.position = position})->Find<Camera>();
    if (HasIndex(characterSlotTextures, slot)) camera->target = characterSlotTextures[slot];
    faceCamList.push_back(camera->object);
    return camera;
}

// An index outside the list throws, so callers that take one from elsewhere check it first.
Ref<Object> NetworkRoomManager::SpawnCharacter(int index, Vec3 position) const {
    return Instantiate(Load<Template>(characterResourceNames.at(index)), {.position = position, .angle = 0});
}

void NetworkRoomManager::SpawnSingleCharacter() {
    // Both the framing and the dressing go by the current doll, so the default must be in place
    // before either.
    if (gin::currentDoll.empty()) gin::currentDoll = "teensis";
    const Framing framing = FramingOf(gin::currentDoll);

    const Ref<Camera> camera = SpawnFaceCam(0, {kPortraitX, kLocalCameraY, kPortraitCameraZ});
    // On a dance floor the height and size depend on the doll; elsewhere the camera keeps the
    // fixed height and its template's size.
    if (SceneTraits::Of(Scenes::ActiveName()).isDanceFloor) {
        camera->object->SetPosition({kPortraitX, framing.danceCameraY, kPortraitCameraZ});
        camera->size = framing.danceCameraSize;
    }

    // The figure is lowered by its face height, so that every doll's face comes to y = -7.8: a kid
    // stands at -7.8 - 1.87 = -9.67, a teen at -7.8 - 2.2 = -10.
    localPlayer = localCharacter = SpawnCharacter(currentCharacter, {kPortraitX, kLocalFaceY - framing.faceHeight});
    DressAsCurrentDoll(localCharacter);
    if (noControl) {
        PlayerCharacter& controller = ControllerOf(localCharacter);
        controller.targetPosition = localCharacter->Position();
        controller.noControl = true;
        controller.isForProfileImage = true;
    }
}

// When a scene has both portraits and a dollhouse, Start calls this after SpawnSingleCharacter.
// localPlayer then becomes the figure made here, while localCharacter remains the portrait.
void NetworkRoomManager::SinglePlayerInstantiate() {
    currentCharacter = gin::GetCharacterIndex();
    // A stored index that this scene's list does not have falls back to the first template.
    if (!HasIndex(characterResourceNames, currentCharacter)) currentCharacter = 0;
    ReadSavedLook(currentCharacter);
    if (characterResourceNames.empty() || characterStartPositions.empty()) return;

    const Ref<Object> marker = characterStartPositions.front();
    localPlayer = SpawnCharacter(currentCharacter, marker->Position());
    if (noControl) ControllerOf(localPlayer).noControl = true;
    localPlayer->SetLocalScale(marker->LocalScale());
}

void NetworkRoomManager::CycleCharacter() {
    if (!localPlayer || characterResourceNames.empty()) return;
    // Wraps around: with three templates, index 2 goes on to (2 + 1) % 3 = 0.
    currentCharacter = (currentCharacter + 1) % Count(characterResourceNames);
    gin::SetCharacterIndex(currentCharacter);
    ReadSavedLook(currentCharacter);

    // Has to be read before the old character is destroyed, as the new one takes its place.
    const Vec3 position = localPlayer->Position();
    Rooms::Destroy(localPlayer);
    localPlayer = Rooms::Instantiate(characterResourceNames[currentCharacter], position);
    // The camera would otherwise go on aiming at the character that was just destroyed.
    if (SceneCamera* const camera = SceneCamera::Current()) camera->targetObject = localPlayer;
    if (SharedRoom::Current()) SharedRoom::Current()->ClearRetryTimer();
}

void NetworkRoomManager::SpawnCharacterToGamePosition(const Ref<Object>& computerPosingAs) {
    if (characterStartPositions.empty() || !localCharacter || !fixedStartOrder) return;
    // Outside single play, whoever did not create the shared room is the guest, and so is a device
    // with no current room. The guest takes the second marker, which must then exist.
    const bool isGuest = !bSinglePlayer && !(SharedRoom::Current() && SharedRoom::Current()->isCreatedRoom);
    const Ref<Object> marker = characterStartPositions.at(isGuest ? 1 : 0);
    if (bSinglePlayer) {
        localMinigameCharacter = SpawnCharacter(currentCharacter, marker->Position());
        StandOn(localMinigameCharacter, marker);
        DressAsCurrentDoll(localMinigameCharacter);
        SpawnComputerOpponent(computerPosingAs);
    } else {
        // Made through Rooms so that the other devices get the figure too, with the seat and look
        // they need to show it: seat 0 for the creator, 1 for the guest.
        localMinigameCharacter = Rooms::Instantiate(characterResourceNames.at(currentCharacter), marker->Position(),
                                                    FigureData(isGuest ? 1 : 0));
        StandOn(localMinigameCharacter, marker);
        DressAsCurrentDoll(localMinigameCharacter);
    }
    ControllerOf(localMinigameCharacter).noControl = true;
}

Ref<Object> NetworkRoomManager::SpawnCurrentDoll(Vec3 position, bool shared) {
    if (characterResourceNames.empty()) return nullptr;
    // A seat without a start marker leaves the figure where it was made, on the other devices too.
    constexpr int kNoSeat = -1;
    const Ref<Object> figure = shared ? Rooms::Instantiate(characterResourceNames[0], position, FigureData(kNoSeat))
                                      : SpawnCharacter(0, position);
    if (!figure) return nullptr;
    DressAsCurrentDoll(figure);
    ControllerOf(figure).targetPosition = position;
    ControllerOf(figure).noControl = true;
    return figure;
}

// The values are told apart by position alone, so whoever reads them must keep to this order:
// seat, doll, skin, hair, parts, user id, name. Without a portrait the look is a default
// descriptor.
NetworkValues NetworkRoomManager::FigureData(int seat) const {
    // The portrait wears the current doll as this figure does, and was dressed long enough ago to have its look.
    const Ref<PlayerCharacter> portrait = localCharacter ? localCharacter->Find<PlayerCharacter>() : nullptr;
    const CharacterDescriptor look = portrait ? portrait->GetDescriptor() : CharacterDescriptor{};
    // Then whose figure it is, so that the other player's friends list can name it and open its card.
    const Ref<BackendHub> hub = BackendHub::Instance();
    // A name that does not pass as a doll name is sent as an empty string, while the user id goes
    // out either way.
    const bool shown = hub && player_names::IsDollName(hub->character.name);
    return NetworkValues::Of(seat, gin::currentDoll, look.skinColor, look.hairColor, look.currentParts, gin::userID,
                             shown ? hub->character.name : std::string());
}

// With nobody to pose as, no opponent is made. Otherwise a second start marker is required.
void NetworkRoomManager::SpawnComputerOpponent(const Ref<Object>& posingAs) {
    if (!posingAs) return;
    const Ref<Object> marker = characterStartPositions.at(1);
    fakeEnemyCharacter = SpawnCharacter(0, marker->Position());
    StandOn(fakeEnemyCharacter, marker);
    // It stands there as the child whose portrait sat in the lobby, not as a copy of the player's doll.
    PlayerCharacter& opponent = ControllerOf(fakeEnemyCharacter);
    opponent.bAI = true;
    opponent.isNonMovingAI = true;
    opponent.noControl = true;
    opponent.SetCharacterByDescriptor(ControllerOf(posingAs).GetDescriptor());
}

// The figure is returned without being kept in a member; only its camera, if one is asked for, is
// recorded. Slot 1 puts both at x = 50 + 20 = 70.
Ref<Object> NetworkRoomManager::SpawnFakeMultiplayerCharacter(bool bSpawnCamera, int slot) {
    const Vec3 position{kPortraitX + kPortraitSpacing * slot, 0};
    if (bSpawnCamera) SpawnFaceCam(slot, {position.x, kComputerCameraY, kPortraitCameraZ});

    const Ref<Object> character = SpawnCharacter(0, position);
    PlayerCharacter& controller = ControllerOf(character);
    controller.targetPosition = position;
    controller.bAI = true;
    controller.isNonMovingAI = true;
    controller.isForProfileImage = true;
    if (CustomizationMatrix::Instance()) controller.characterName = CustomizationMatrix::Instance()->GetRandomName();
    return character;
}

// Makes the cameras alone. PlacePortraitCharacter uses the same formula for x, and the two must
// stay in step for a character to stand before its camera.
void NetworkRoomManager::SpawnSeatCameras(int seats) {
    for (int seat = 0; seat < seats; ++seat) {
        SpawnFaceCam(seat, {kPortraitX + kPortraitSpacing * seat, kComputerCameraY, kPortraitCameraZ});
    }
}

Ref<Object> NetworkRoomManager::SpawnPortraitCharacter(bool own) {
    if (characterResourceNames.empty()) return nullptr;
    const int index = HasIndex(characterResourceNames, currentCharacter) ? currentCharacter : 0;
    // Each portrait starts at the place of seat 0, until PlacePortraitCharacter moves it to its
    // own.
    const Ref<Object> character = SpawnCharacter(index, {kPortraitX, 0});
    PlayerCharacter& controller = ControllerOf(character);
    controller.noControl = true;
    controller.isForProfileImage = true;
    controller.targetPosition = character->Position();
    if (own) {
        DressAsCurrentDoll(character);
        // From here on FigureData takes the player's look from this portrait.
        localCharacter = character;
    } else {
        // The other players' looks do not travel: they are shown with a look of their own.
        controller.bAI = true;
        controller.isNonMovingAI = true;
    }
    return character;
}

void NetworkRoomManager::PlacePortraitCharacter(Ref<Object> character, int seat) {
    if (!character) return;
    const Vec3 place{kPortraitX + kPortraitSpacing * seat, 0};
    character->SetPosition(place);
    // The target moves along with the character, or it would still point at the seat it came from.
    ControllerOf(character).targetPosition = place;
}

// Falls back to "PLAYER" both without a backend hub and when the name is empty.
std::string NetworkRoomManager::OwnName() const {
    const Ref<BackendHub> hub = BackendHub::Instance();
    return hub && !hub->character.name.empty() ? hub->character.name : "PLAYER";
}

// Switches the cameras off but keeps them in the list, passing over those that no longer exist.
void NetworkRoomManager::FreezeFaceCams() {
    for (const Ref<Object> camera : faceCamList) {
        if (camera) camera->SetActive(false);
    }
}

}  // namespace roam
