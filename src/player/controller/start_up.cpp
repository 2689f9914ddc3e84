/*
 * Sets a character up, from its described fields to the look it wears. Wake finds the components,
 * parks other players' figures off stage and leaves both views undrawn. OnInstantiated stores the
 * doll, look and name that were sent and moves the figure to its seat. Start applies the room's
 * settings and ends in one of two roles: a hidden touch controller, or a visible character that
 * ChooseDoll dresses. What was sent has to be stored before Start, since ChooseDoll reads it
 * there.
 */
#include "avatar/character_renderer.h"
#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "backend/level_definition.h"
#include "core/audio/sound_helpers.h"
#include "core/catalogue/catalogue.h"
#include "core/daily_missions.h"
#include "core/game_state.h"
#include "items/doll_menu.h"
#include "items/item/scene_rules.h"
#include "items/place.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "platform/backend/player_names.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"
#include "platform/skeleton/skeleton.h"
#include "player/character_dresser.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr Vec3 kOffStage{10000, 10000, 0};
constexpr int kHighestWalkerLevel = 7;
constexpr float kDepthSpread = 500;
constexpr size_t kLongestUserId = 64;  ///< A figure that names a longer owner, or character, is not believed.
constexpr size_t kLongestName = 64;

/// Whether the scene dressed a character itself; none where it leaves that to the character.
std::optional<bool> DressedByScene(const Ref<Object>& character) {
    const Ref<CharacterDresser> dresser = Scenes::Find<CharacterDresser>(Inactive::Include);
    return dresser ? dresser->DressedDoll(character) : std::nullopt;
}

}  // namespace

ROAM_COMPONENT(PlayerControlMain);

void PlayerControlMain::Describe(Type<PlayerControlMain>& type) {
    using Self = PlayerControlMain;
    type.Extends<AvatarLook>();
    type.Order(kOrder);

    type.Field("isNonMovingAI", &Self::isNonMovingAI);
    type.Field("noControl", &Self::noControl);
    // The code uses these references without a null check, in FitNamePlate and RefreshLevelBadge
    // for instance, which is why they are required.
    type.Field("characterNameObject", &Self::characterNameObject).Required();
    type.Field("characterNameBack", &Self::characterNameBack).Required();
    type.Field("characterBadge", &Self::characterBadge).Required();
    type.Field("characterLevelText", &Self::characterLevelText).Required();
    type.Field("chatBubble", &Self::chatBubble).Required();
    type.Field("chatGizmo", &Self::chatGizmo).Required();
    type.Field("chatText", &Self::chatText).Required();
    type.Field("emojiBubble", &Self::emojiBubble).Required();
    type.Field("emojiRenderer", &Self::emojiRenderer).Required();
    type.Field("emojiCollection", &Self::emojiCollection).Required();
    type.Field("ellipses", &Self::ellipses).Required();
    type.Field("targetArrows", &Self::targetArrows).Required();
    type.Field("targetArrowsCenter", &Self::targetArrowsCenter).Required();
    type.Field("refCircle", &Self::refCircle).Required();
    type.Field("heartDrop", &Self::heartDrop);

    type.Field("characterName", &Self::characterName).InspectOnly();
    type.Field("userLevel", &Self::userLevel).InspectOnly();
    type.Field("isHidden", &Self::isHidden).InspectOnly();
    type.Field("currentRoom", &Self::currentRoom).InspectOnly();
    type.Field("bPinching", &Self::bPinching).InspectOnly();
    type.Field("targetPosition", &Self::targetPosition).InspectOnly();
    type.Field("walkPath", &Self::walkPath).InspectOnly();
    type.Field("bMove", &Self::bMove).InspectOnly();
    type.Field("bRun", &Self::bRun).InspectOnly();
    type.Field("bSit", &Self::bSit).InspectOnly();
    type.Field("bSleep", &Self::bSleep).InspectOnly();
    type.Field("bDance", &Self::bDance).InspectOnly();
    type.Field("bSpecialZone", &Self::bSpecialZone).InspectOnly();
    type.Property("itemInHand", &Self::ReturnInHandItem);

    type.Method("OnEndEdit", &Self::OnEndEdit);
    type.Method("OnPrefixChat", &Self::OnPrefixChat);
    type.Method("OnEmoji", &Self::OnEmoji);
    type.Method("Jump", &Self::Jump);
    type.Method("Sleep", &Self::Sleep);
    type.RemoteCall("Chat", &Self::Chat).ByOwner().Text(256);
    type.RemoteCall("PlayGameTogether", &Self::PlayGameTogether).ByOwner().Text(64);
}

void PlayerControlMain::Wake() {
    view = object->Find<NetworkView>();
    body = object->Find<Body>();
    collider = object->Find<Collider>();

    // Has to happen before OnInstantiated, or it would undo the seat given there. A figure that is
    // sent no valid seat stays out here.
    if (!IsOwnAvatar()) object->SetPosition(kOffStage);
    // Taken after the move, so that a parked figure has no way to walk.
    targetPosition = object->Position();
    FillCharacterPartsList();
    if (IsOwnAvatar()) {
        userID = gin::userID;
        if (!bAI) ShowAccount();
    }
    // Needs the level that ShowAccount has just set; other characters show the badge for the level
    // they have so far.
    RefreshLevelBadge();
    // Nothing is drawn until ShowRenderers finds a view that is wanted.
    RendererOf(View::Front)->SetEnabled(false);
    RendererOf(View::Side)->SetEnabled(false);
}

void PlayerControlMain::ShowAccount() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    if (!hub) return;
    characterName = hub->character.name;
    userLevel = hub->user.level;
    characterNameObject->SetText(characterName);
}

// Has to be called again whenever userLevel changes. Without a hub or a definition for the level
// the badge keeps its look, and level 0 shows the badge without a number.
void PlayerControlMain::RefreshLevelBadge() {
    const Ref<BackendHub> hub = BackendHub::Instance();
    const levelDefinition* badge = hub ? levelDefinition::ForLevel(hub->levelDef, userLevel) : nullptr;
    if (!badge) return;
    characterBadge->SetSprite(badge->badge_sprite);
    characterLevelText->SetText(userLevel == 0 ? "" : Concat(userLevel));
    characterLevelText->color = badge->textColor;
}

void PlayerControlMain::Start() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // In a single player's dollhouse the player is not a figure in the scene, so this character
    // only handles touches and the camera.
    if (InDollhouseScene() && room->bSinglePlayer) isHidden = true;
    if (room && room->noControl) noControl = true;
    prevPos = object->Position();
    if (noControl) body->SetEnabled(false);
    if (IsOwnAvatar() && !bAI && !noControl) TakeControl();

    FitToAge();
    GenerateSkin(false);
    if (bAI) BecomeWalker();
    if (!InMainScene() && !InDollhouseScene()) characterNameObject->object->SetActive(false);

    // Characters of equal order then lie wholly in front of or behind each other.
    const Vec3 viewPosition = frontView->Position().WithZ(Random::Real(0, kDepthSpread));
    frontView->SetPosition(viewPosition);
    sideView->SetPosition(viewPosition);

    if (DailyMissions* const missions = DailyMissions::Current()) missions->ForgetTarget();
    if (view->IsMine() && room && room->characterRenderer) {
        room->characterRenderer->Find<CharacterRenderer>()->GenerateSkin();
    }
    if (InDollhouseScene()) EnterFirstRoom();
    // A hidden character is not dressed by ChooseDoll, as its views are switched off for good
    // measure in the first branch.
    if (isHidden) {
        BecomeTouchController();
    } else {
        ChooseDoll();
    }
}

void PlayerControlMain::TakeControl() {
    if (CustomizationMatrix::Instance()) CustomizationMatrix::Instance()->IdentifyCharacterProperties();
    if (FollowCam::Instance()) FollowCam::Instance()->targetObject = object;

    // An avatar that is written into its scene was not spawned by the room manager, which so learns of it here.
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // A player that the room manager already knows is left in place.
    if (room && !room->localPlayer) room->localPlayer = object;
}

void PlayerControlMain::BecomeWalker() {
    characterName = isNonMovingAI ? CustomizationMatrix::Instance()->GetRandomName() : "Zombie";
    userLevel = Random::Int(1, kHighestWalkerLevel + 1);
    // Follows the draw of the level, which it reads.
    RefreshLevelBadge();
    characterNameObject->SetText(characterName);
    characterNameObject->object->SetActive(false);
}

void PlayerControlMain::EnterFirstRoom() {
    const std::vector<Ref<Object>>& starts = NetworkRoomManager::Instance()->characterStartPositions;
    // The first start marker decides the room; without markers, or with one that lies in no room,
    // currentRoom stays as it is.
    const Ref<DollhouseRoom> first = starts.empty() ? nullptr : starts[0]->FindInParents<DollhouseRoom>();
    if (!first) return;
    currentRoom = first;
    currentRoom->LoadRoomBackgrounds();
    // The tinting is that of the local player's room, and the local player need not be this
    // character.
    if (const auto local = PlayerControlMain::Local(); local && local->currentRoom)
        local->currentRoom->TeleportTinting();
}

void PlayerControlMain::BecomeTouchController() {
    Front().SetEnabled(false);
    Side().SetEnabled(false);
    collider->SetEnabled(false);
    if (dollmenu::Instance()) dollmenu::Instance()->StartPreLoad();

    const Ref<FollowCam> camera = FollowCam::Instance();
    if (!camera) return;
    camera->ScrollPos(0, 0);
    // With no place remembered the camera stays on the start marker.
    if (InMainScene() && gin::mainScenePosition != Vec3{}) {
        // Only x and y are restored; the camera keeps its own z, the distance from which it looks
        // at the scene.
        camera->object->SetPosition(gin::mainScenePosition.WithZ(camera->object->Position().z));
    }
}

// Values are read in the order in which they were sent: seat, doll, colours, parts, then owner and
// name. If the first group cannot be read, sentLook stays empty, so ChooseDoll falls through to
// its later choices, and the figure is not moved.
void PlayerControlMain::OnInstantiated(NetworkValues& data) {
    if (IsOwnAvatar()) return;
    int seat = -1;
    CharacterDescriptor look;
    if (!data.Read(seat, sentDoll, look.skinColor, look.hairColor, look.currentParts)) return;
    sentLook = look;
    // Who plays it: a figure from an older game leaves them out.
    std::string owner, name;
    // The limits count bytes, not letters. If either text is too long neither is used, but the
    // look and the seat still are.
    if (data.Read(owner, name) && owner.size() <= kLongestUserId && name.size() <= kLongestName) {
        userID = owner;
        // Another player's doll goes by a name that the game could have made, or by none.
        characterName = player_names::ShownDollName(name);
        characterNameObject->SetText(characterName);
    }
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    // The seat comes from the sender and may lie outside the list, as may the initial -1; then the
    // figure stays where it is.
    if (!room || !HasIndex(room->characterStartPositions, seat)) return;
    const Ref<Object> marker = room->characterStartPositions[seat];
    object->SetPosition(marker->Position());
    object->SetLocalScale(marker->LocalScale());
    // Moves along with the figure, which would otherwise still have its old position as its
    // target.
    targetPosition = marker->Position();
}

void PlayerControlMain::WearSentLook() {
    // Only a doll of our own catalogue is taken; any look is safe, as every part and colour is range-checked.
    const auto catalogue = LocalItemData::Instance();
    // An unknown doll skips only this step. The look is applied afterwards in either case, so it
    // has the last word on parts and colours.
    if (catalogue && catalogue->GetDollTierDescriptor(sentDoll)) SetDoll(sentDoll);
    SetCharacterByDescriptor(*sentLook);
}

// The first source that applies wins: the room manager's own characters, then a sent look, then
// the scene's dresser, and last the doll stored for the player, or the first doll if none is
// stored.
void PlayerControlMain::ChooseDoll() {
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (room && (object == room->localMinigameCharacter || object == room->localCharacter)) {
        isDoll = true;  // The room manager has dressed it.
    } else if (sentLook) {
        WearSentLook();
    } else if (const std::optional<bool> dressed = DressedByScene(object)) {
        // False means that the scene has dressed it as something other than a doll; that also ends
        // the search, so no doll is put over it.
        if (*dressed) isDoll = true;
    } else if (!bAI) {  // A walker keeps the look that it has drawn.
        SetDoll(gin::currentDoll.empty() ? kFirstDoll : gin::currentDoll);
    }
}

void PlayerControlMain::End() {
    Log::Debug("Character ended: ", object->name);
    // Otherwise the place would stay occupied after the character is gone.
    FreePlace();
}

void PlayerControlMain::OnTriggerEnter(Ref<Collider> other) {
    const Ref<AudioCollider> ground = other->object->Find<AudioCollider>();
    if (!ground) return;
    using Ground = AudioCollider::type;
    // Gravel gives 1, grass 2 and any other ground 0. A collider without an AudioCollider has
    // returned above, so the last ground stays in force.
    stepSoundType = ground->soundType == Ground::GRAVEL ? 1 : ground->soundType == Ground::GRASS ? 2 : 0;
}

}  // namespace roam
