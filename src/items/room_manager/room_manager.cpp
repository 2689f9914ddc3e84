/*
 * Starts a playable scene and decides when it is saved. Wake makes this manager the scene's
 * current state and fills the lists that content left empty; Start settles the network type and
 * then makes the preview renderer, the characters and the slot marks. Update passes on whether the
 * scene is outdoors, lets the dolls out of limbo after a few frames and saves changes while no
 * scene is loading. A lost focus and quitting save as well.
 */
#include "items/room_manager.h"

#include "avatar/character_renderer.h"
#include "core/game_state.h"
#include "core/scene_camera.h"
#include "core/scene_config.h"
#include "core/scene_loader.h"
#include "core/shared_room.h"
#include "items/decoration_slot.h"
#include "items/doll_menu.h"
#include "items/item/item_state.h"
#include "items/streamed_content.h"
#include "items/unique_id.h"
#include "platform/log.h"
#include "platform/render/texture.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

constexpr int kFramesInLimbo = 5;

}  // namespace

ROAM_COMPONENT(NetworkRoomManager);

void NetworkRoomManager::Describe(Type<NetworkRoomManager>& type) {
    type.Order(kOrder);
    type.Field("bSinglePlayer", &NetworkRoomManager::bSinglePlayer);
    type.Field("isDollhouse", &NetworkRoomManager::isDollhouse);
    type.Field("isOutside", &NetworkRoomManager::isOutside);
    type.Field("isMainScene", &NetworkRoomManager::isMainScene);
    type.Field("networkType", &NetworkRoomManager::networkType);
    type.Field("disableControls", &NetworkRoomManager::disableControls);
    type.Field("reddots", &NetworkRoomManager::reddots);
    type.Field("dynamicContents", &NetworkRoomManager::dynamicContents);
    type.Field("startPositions", &NetworkRoomManager::startPositions);
    type.Field("characterStartPositions", &NetworkRoomManager::characterStartPositions);
    type.Field("multiItems", &NetworkRoomManager::multiItems);
    type.Field("chatTextField", &NetworkRoomManager::chatTextField);
    type.Field("redDotExclamationMark", &NetworkRoomManager::redDotExclamationMark);
    type.Field("characterResourceNames", &NetworkRoomManager::characterResourceNames);
    type.Field("noControl", &NetworkRoomManager::noControl);
    type.Field("fixedStartOrder", &NetworkRoomManager::fixedStartOrder);
    type.Field("refCharacterRenderer", &NetworkRoomManager::refCharacterRenderer);
    type.Field("characterRenderer", &NetworkRoomManager::characterRenderer);
    type.Field("faceCams", &NetworkRoomManager::faceCams);
    type.Field("refFaceCam", &NetworkRoomManager::refFaceCam);
    type.Field("characterSlotTextures", &NetworkRoomManager::characterSlotTextures);
    type.Field("localPlayer", &NetworkRoomManager::localPlayer).InspectOnly();
    type.Field("coin_toshow", &NetworkRoomManager::coin_toshow).InspectOnly();
}

void NetworkRoomManager::Wake() {
    Singleton::Wake();
    // A duplicate must not take over as the current state, so it stops before touching anything
    // shared.
    if (IsDuplicate()) return;
    BecomeCurrent(*this);
    Log::Debug("NetworkRoomManager started.");
    FindSceneLists();
}

void NetworkRoomManager::End() {
    if (!IsDuplicate()) Log::Debug("NetworkRoomManager ended.");
}

// A search is made only for a list that is wholly empty; a single authored entry keeps the list as
// it is.
void NetworkRoomManager::FindSceneLists() {
    if (reddots.empty()) reddots = Scenes::FindAll<DecorationSlot>(Inactive::Include);
    if (dynamicContents.empty()) dynamicContents = Scenes::FindAll<StreamedContent>(Inactive::Include);
    if (startPositions.empty()) startPositions = Scenes::FindAllByTag("minigameStart");
    if (characterStartPositions.empty()) characterStartPositions = Scenes::FindAllByTag("characterStart");
}

void NetworkRoomManager::Start() {
    gin::InitSystem();
    // Goes before the spawning because it can clear bSinglePlayer, which decides below whether the
    // local characters are made.
    ChooseNetworkType();
    MakePreviewRenderer();
    if (isDollhouse && !multiItems) multiItems = Object::Create("multiItems");
    if (bSinglePlayer && faceCams) SpawnSingleCharacter();
    if (bSinglePlayer && isDollhouse) SinglePlayerInstantiate();
    MarkTownSlots();
}

// The main scene keeps its authored type and drops pending automatic creating and joining. In
// other scenes the type that the shared room holds for the next game replaces the authored one,
// unless it is Unknown.
void NetworkRoomManager::ChooseNetworkType() {
    if (SharedRoom* const net = SharedRoom::Current()) {
        if (isMainScene) {
            gin::multiAutoCreate = false;
            gin::multiAutoJoin = false;
        } else if (net->next_type != eNetworkMinigameType::Unknown) {
            networkType = net->next_type;
        }
    }
    // Relies on the order of the enum: the types after Single are shared. The flag is only ever
    // cleared here, so a scene authored as not single stays that way.
    if (networkType > eNetworkMinigameType::Single) bSinglePlayer = false;
}

void NetworkRoomManager::MakePreviewRenderer() {
    // A renderer that is already set is kept, and without a template there is nothing to make.
    if (characterRenderer || !refCharacterRenderer) return;
    characterRenderer = Instantiate(refCharacterRenderer);
    characterRenderer->Find<CharacterRenderer>()->isUiRender = true;
}

void NetworkRoomManager::MarkTownSlots() {
    if (!redDotExclamationMark) return;
    for (const Ref<DecorationSlot> slot : reddots) {
        const Ref<UniqueID> id = slot ? slot->object->Find<UniqueID>() : nullptr;
        // A slot that has its mark is passed over, so a repeated call adds no second one.
        if (!id || slot->exclamationMark || !Contains(id->UniqueOrigin, "town")) continue;
        slot->exclamationMark = Instantiate(redDotExclamationMark, {.parent = slot->icon});
    }
}

static_assert(SceneConfig::kOrder > NetworkRoomManager::kOrder, "the tint hears whether it is outdoors this frame");

void NetworkRoomManager::Update() {
    if (const Ref<SceneConfig> config = SceneConfig::Instance()) config->outdoors = isOutside;
    // The first five updates only count; the sixth releases the dolls, and stopCount keeps that
    // from happening again.
    if (frameCounter < kFramesInLimbo) {
        ++frameCounter;
    } else if (!std::exchange(stopCount, true)) {
        ReleaseDollsFromLimbo();
    }
    // Leaves the change flag standing during a load, so that the save is put off to a later frame
    // and not lost.
    if (SceneLoader::IsBusy()) return;
    // The flag is cleared before saving, so a change that is flagged during the save still gets
    // its own save next time.
    if (std::exchange(gin::dollSceneChanged, false)) SaveScene();
    gin::SaveIfNeeded();
}

void NetworkRoomManager::ReleaseDollsFromLimbo() {
    if (!isDollhouse || !dollmenu::Instance()) return;
    // Loops over a copy, which stays valid even if releasing a doll changes the menu's list.
    for (const Ref<Object> doll : std::vector(dollmenu::Instance()->dolls)) {
        if (doll) item_state::ForceOutOfLimbo(*doll);
    }
}

void NetworkRoomManager::OnQuit() { OnFocus(false); }

void NetworkRoomManager::OnFocus(bool focused) {
    // Gaining the focus needs no work, and a duplicate must not save over the real manager's
    // state.
    if (focused || IsDuplicate()) return;
    // Only the main scene notes its name and camera position; the other scenes leave the stored
    // ones alone.
    if (isMainScene) {
        gin::mainSceneName = Scenes::ActiveName();
        if (SceneCamera* const camera = SceneCamera::Current())
            gin::mainScenePosition = camera->CameraObject().Position();
        gin::SaveMainScenePosition();
    }
    gin::SaveIfNeeded();
    SaveScene();
}

void NetworkRoomManager::Validate(ContentReport& report) {
    for (const std::string& path : characterResourceNames) {
        if (!Load<Template>(path)) report.Problem(Concat("unknown character template \"", path, "\""));
    }
    // With faceCams on, Start makes a portrait in single play from the camera and character
    // templates, and an empty character list would throw there.
    if (faceCams && (!refFaceCam || characterSlotTextures.empty() || characterResourceNames.empty())) {
        report.Problem("faceCams needs refFaceCam, characterSlotTextures and characterResourceNames");
    }
}

// Empty entries count as loaded. Two streamed contents and one decoration slot still loading give
// 3.
int NetworkRoomManager::PendingLoads() const {
    const auto isLoading = [](const auto& streamed) { return streamed && streamed->IsLoading(); };
    return static_cast<int>(std::ranges::count_if(dynamicContents, isLoading) +
                            std::ranges::count_if(reddots, isLoading));
}

}  // namespace roam
