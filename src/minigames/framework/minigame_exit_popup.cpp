#include "minigames/framework/minigame_exit_popup.h"

#include "app/loading_screen.h"
#include "avatar/customization_matrix.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/minigame_table.h"
#include "core/scene_names.h"
#include "core/scene_state.h"
#include "core/scene_traits.h"
#include "items/room_manager.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/results/reward_screen.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/player_controller.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr float kPublicJoinDelay = 20;

/// The parent scenes that are themselves minigames, entered again as single play.
bool IsMinigameParent(const std::string& scene) { return SceneTraits::Of(scene).isGameEnteredAgain; }

/// The avatar comes back with its everyday face, rebuilt at once.
void RestoreAvatarFace() {
    if (CustomizationMatrix::Instance())
        CustomizationMatrix::Instance()->SetEmotion(CustomizationMatrix::Emotion::NORMAL);
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    const Ref<Object> character = room ? room->localCharacter : nullptr;
    if (const Ref<PlayerControlMain> controller = character ? character->Find<PlayerControlMain>() : nullptr) {
        controller->IndicateChange(true);
    }
}

}  // namespace

ROAM_COMPONENT(MinigameExitPopup);

void MinigameExitPopup::Describe(Type<MinigameExitPopup>& type) {
    type.Field("panel", &MinigameExitPopup::panel).Required();
    type.Field("fader", &MinigameExitPopup::fader).Required();
    type.Field("info", &MinigameExitPopup::info);
    type.Field("restartButton", &MinigameExitPopup::restartButton);
    type.Field("continueButton", &MinigameExitPopup::continueButton);
    type.Field("exitButton", &MinigameExitPopup::exitButton);
    type.Field("bActive", &MinigameExitPopup::bActive).InspectOnly();
    type.Method("Activate", &MinigameExitPopup::Activate);
    type.Method("ContinueButton", &MinigameExitPopup::ContinueButton);
    type.Method("ExitButton", &MinigameExitPopup::ExitButton);
    type.Method("RestartButton", &MinigameExitPopup::RestartButton);
}

void MinigameExitPopup::LeaveToParent() {
    Time::SetScale(1);
    const Ref<NetSystem> net = NetSystem::Instance();
    if (net) net->SpecifyRoom("", kPublicJoinDelay);
    RestoreAvatarFace();
    if (net && IsMinigameParent(gin::parentSceneName)) net->InitMinigame(eNetworkMinigameType::Single, "");
    // A minigame that was gone to directly has no parent: the town is the way out.
    const std::string parent = gin::parentSceneName.empty() ? std::string(kTownScene) : gin::parentSceneName;
    if (loadingscreen::Instance()) loadingscreen::Instance()->Load(parent);
}

void MinigameExitPopup::RestartScene() {
    Time::SetScale(1);
    RestoreAvatarFace();
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (NetSystem::Instance() && room) NetSystem::Instance()->InitMinigame(room->networkType, Scenes::ActiveName());
    if (loadingscreen::Instance()) loadingscreen::Instance()->Load(Scenes::ActiveName());
}

void MinigameExitPopup::ForgetUnlessRestarting() {
    const Ref<NetSystem> net = NetSystem::Instance();
    const Ref<loadingscreen> loading = loadingscreen::Instance();
    const bool restarting = loading && loading->sceneToLoad == Scenes::ActiveName();
    if (net && !restarting) net->ResetMinigame();
}

std::string MinigameExitPopup::SceneGame() {
    const std::optional<MinigameRow> row = MinigameTable::OfScene(Scenes::ActiveName());
    return row ? row->game : "";
}

void MinigameExitPopup::Wake() {
    Singleton::Wake();
    // Every game's scene has this popup, so the analytics hear of each game here, under its row's name.
    if (!IsDuplicate()) OpenMinigame(SceneGame());
}

void MinigameExitPopup::End() {
    // The pause stops the clock of the whole game: a scene that ends under it must not leave the next one stopped.
    if (bActive) Time::SetScale(1);
    if (IsDuplicate()) return;
    CloseMinigame(SceneGame());
    ForgetUnlessRestarting();
}

void MinigameExitPopup::Update() {
    if (!Input::KeyPressed(Key::Escape)) return;
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    // Before the start Escape belongs to the lobby, and while the results show it is theirs.
    if ((lobby && !lobby->bStart) || RewardScreen::IsShown() || loadingscreen::IsBusy()) return;
    if (bActive) {
        ContinueButton();
        return;
    }
    // A screen of the game's own over its controls answers the key itself.
    if (const Ref<Minigame> game = Minigame::InScene(); game && game->Back()) return;
    if (!info || info->IsActive()) {
        Activate();
    }
}

void MinigameExitPopup::SetPaused(bool paused) const {
    if (SceneState::IsSinglePlay()) Time::SetScale(paused ? 0 : 1);
}

void MinigameExitPopup::SetGamePopupActive(bool active) const {
    if (const Ref<Minigame> game = Minigame::InScene()) game->SetPaused(active);
}

void MinigameExitPopup::Activate() {
    SetPaused(true);
    bActive = true;
    panel->SetActive(true);
    fader->SetBool("active", true);
    if (info) info->SetActive(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELOPEN);
    SetGamePopupActive(true);
}

void MinigameExitPopup::ContinueButton() {
    SetPaused(false);
    bActive = false;
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    panel->SetActive(false);
    if (info) info->SetActive(true);
    SetGamePopupActive(false);
    const Ref<Minigame> game = Minigame::InScene();
    if (!game || game->Resumed(*this)) fader->SetBool("active", false);
}

void MinigameExitPopup::ExitButton() {
    bActive = false;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    LeaveToParent();
    panel->SetActive(false);
}

void MinigameExitPopup::RestartButton() {
    bActive = false;
    AudioSystem::PlaySound(SoundEffect::UI_CLICK);
    panel->SetActive(false);
    fader->SetBool("active", false);
    if (info) info->SetActive(true);
    if (const Ref<Minigame> game = Minigame::InScene()) game->Restart(*this);
    RestartScene();
}

}  // namespace roam
