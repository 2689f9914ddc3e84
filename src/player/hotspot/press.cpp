/*
 * Carries a press on an ActionIcon from the first checks to its effects and, in a shared room, on
 * to the other players. OnPress filters the press and hands it to Act, which plays the sounds,
 * toggles the state, tells the listeners and then goes to a destination or changes the looks. Act
 * returns true when a scene load was asked for, and OnPress then leaves without calling Mirror.
 * Toggle runs before the listeners, so they see the isActive that the press has left.
 */
#include "avatar/panels/store_panel.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_loader.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/decoration_slot.h"
#include "items/depth_sorter.h"
#include "items/place.h"
#include "items/room.h"
#include "items/room_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "player/hud_panel.h"
#include "player/player_controller.h"

namespace roam {
namespace {

constexpr float kSecondsBetweenActivities = 60;

bool InBuildMode() { return HudState::Current() && HudState::Current()->bBuildMode; }

/// Lamps cannot be switched while the light is changing.
bool IsLightSteady() { return SceneConfig::Instance() && !SceneConfig::Instance()->bTinting; }

}  // namespace

void ActionIcon::OnPress(Vec3 point, bool isMulti, bool isRPC) {
    const bool alone = SceneState::IsSinglePlay();
    if (InBuildMode() && !object->FindInParents<DecorationSlot>()) return;
    // With isRPC set the delay is not consulted. Other presses in a shared room are dropped from
    // the moment Mirror has sent one until the timer is back at exactly 0.
    if (!alone && !isRPC && multiOnPressDelayTimer != 0) return;

    if (bLocked && !unlocking) {
        if (HudState* const hud = HudState::Current()) hud->ShowBuildingUnlock(this);
    } else if (Act(point)) {
        return;
    }
    if (!alone && isMulti) Mirror();
}

bool ActionIcon::Act(Vec3 point) {
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    // The timer is refilled on each counted press, so further presses count as no activity until
    // it has run down to 0 or less.
    if (player && SceneState::IsSinglePlay() && activityTimer <= 0) {
        player->Activity(point.WithZ(0));
        activityTimer = kSecondsBetweenActivities;
    }
    Play(clickSound);
    if (!playRandom.empty()) Play(Random::Pick(playRandom));
    Toggle();

    if (player) player->targetPosition = player->object->Position();
    // A listener that claims the press ends it here: isPressed, the destination and the sprites
    // stay as they were. Returning false still lets OnPress mirror the press.
    if (TellListeners()) return false;
    isPressed = true;
    if (GoToDestination()) return true;
    SwapLooks();
    return false;
}

// Gathers listeners from the hotspot's own object upwards through its parents and returns whether
// at least one claimed the press. The list is complete before the first listener runs, so one that
// changes the hierarchy cannot upset the walk, and a claim does not keep the remaining listeners
// from being called.
bool ActionIcon::TellListeners() {
    std::vector<Ref<HotspotListener>> listeners;
    for (Ref<Object> at = object; at; at = at->Parent()) {
        for (const Ref<HotspotListener>& listener : at->FindAll<HotspotListener>()) listeners.push_back(listener);
    }
    bool alone = false;
    for (const Ref<HotspotListener>& listener : listeners) {
        // An earlier listener may have destroyed this one since the list was made.
        if (!listener) continue;
        listener.As<Component>()->RunGuarded("OnHotspotPressed", [&] { alone |= listener->OnHotspotPressed(*this); });
    }
    return alone;
}

void ActionIcon::Toggle() {
    if (!InBuildMode()) {
        if (!lightSource || IsLightSteady()) OnPressAnim();
        // A hotspot without sprites flips here. One with sprites leaves the flip to SwapLooks,
        // unless multiSpriteSwitch is set.
        if ((spritesToSwap.empty() || multiSpriteSwitch) && IsLightSteady()) SetActiveState(!isActive);
    }
    // Chosen after the flip, so a hotspot that has just become active plays openSound.
    Play(isActive ? openSound : closeSound);
}

void ActionIcon::OnPressAnim() {
    if (linkedAnimator) linkedAnimator->SetBool(animatorParameter, !linkedAnimator->GetBool(animatorParameter));
}

// Follows only the first destination that is set, in the order room, panel, place, scene. Where a
// mission or a recording makes the HUD ask first, no load has begun and the result is false.
bool ActionIcon::GoToDestination() {
    if (teleportToRoomPosition) {
        EnterRoom();
    } else if (uiToShow) {
        HudPanel::Open(uiToShow);  // A panel of the HUD opens as such; anything else is only shown.
        // The panel may have refused to open, for instance when offline. Taking control away then
        // would leave the player with no panel to close.
        if (!uiToShow->IsActive()) return false;
        if (const Ref<character_uiext> store = uiToShow->Find<character_uiext>()) store->onOpen();
        PlayerControlMain::Local()->noControl = true;
        FollowCam::Instance()->ResetScroll();
    } else if (linkedPlace) {
        // A hidden avatar, which only reads touches, would never be seen to arrive and would keep the seat.
        if (!PlayerControlMain::Local()->isHidden) PlayerControlMain::Local()->GoToPlace(linkedPlace->Find<Place>());
    } else if (!sceneToLoad.empty() && !SceneLoader::IsBusy() && SceneLoader::IsSceneReady() &&
               gin::IsTutorialFinished()) {
        HudState* const hud = HudState::Current();
        if (hud && hud->bMissionMode) {
            hud->AskToLeaveMission();
        } else if (hud && hud->isRecording) {
            hud->AskToStopRecording();
        } else {
            gin::dollHeld.clear();
            AskForScene();
            return true;
        }
    }
    return false;
}

void ActionIcon::EnterRoom() {
    const Ref<PlayerControlMain> player = PlayerControlMain::Local();
    player->LeaveRoom();
    player->targetPosition = teleportToRoomPosition->Position();
    // Position and target are set to the same point, so the player is moved at once and has no
    // walk left to finish.
    player->object->SetPosition(player->targetPosition);
    player->Wait();
    player->prevRoom = std::exchange(player->currentRoom, teleportToRoomPosition->FindInParents<DollhouseRoom>());
    if (const auto local = PlayerControlMain::Local(); local && local->currentRoom)
        local->currentRoom->TeleportTinting();
    if (NetworkRoomManager::Instance()->isDollhouse) {
        player->currentRoom->LoadRoomBackgrounds();
        bJumpToTarget = true;
    }
    isPressed = false;
}

void ActionIcon::AskForScene() {
    if (sceneType == SceneType::MINIGAME_SINGLEONLY && SharedRoom::Current()) {
        SharedRoom::Current()->InitMinigame(eNetworkMinigameType::Single, "");
    }
    SceneLoader::Current()->ActionIconSceneLoad(false, sceneToLoad, useStartPos);
}

void ActionIcon::SwapLooks() {
    if (picture && !colorsToSwap.empty()) picture->color = Random::Pick(colorsToSwap);
    if (InBuildMode()) {
        // Only a hotspot of a decoration gets here, and its tap belongs to the slot.
        if (HudState::Current()->redDotClick) return;
        object->FindInParents<DecorationSlot>()->OnClick();
        HudState::Current()->redDotClick = true;
        return;
    }
    if (spritesToSwap.empty()) return;

    if (!autoSwap) {
        StepSprite();
    } else if (autoSwapStopAtEvery < 1) {
        // Without a stop the sprite alternates between the first two: 0 goes to 1, 1 goes to 0,
        // and 2 would also go to 0. The remainder keeps a single sprite at 0, since 1 % 1 is 0.
        swapIndex = swapIndex == 0 ? 1 % Count(spritesToSwap) : 0;
        Show(spritesToSwap[swapIndex]);
        SetActiveState(!isActive);
    } else if (IsAtStop()) {
        StepSprite();
        ShowLastState();
        SetActiveState(!isActive);
    }
    // Changing the sign swaps the depth order, and the next change restores it: 5, -5, 5.
    if (linkedDepthsort) linkedDepthsort->orderOffset = -linkedDepthsort->orderOffset;
}

void ActionIcon::Mirror() {
    SharedRoom* const net = SharedRoom::Current();
    if (!net || !net->HubView() || uiToShow || !IsShareable()) return;
    // The hotspot travels as its index in the shared list, together with the isActive that this
    // press left. One that is not in the list is not sent and starts no delay.
    const int index = IndexOf(net->actionIcons, Ref<Pressable>(this));
    if (index < 0) return;
    net->HubView()->Call(To::Others, "OnPressActionRPC", index, isActive);
    multiOnPressDelayTimer = multiOnPressDelay;
}

void ActionIcon::Play(const Asset<Sound>& sound) const {
    if (sound) AudioSystem::PlayCustomSound(sound, object->Position());
}

void ActionIcon::PlaySound(SoundEffect effect) { AudioSystem::PlaySoundOn(object->Find<SoundSource>(), effect); }

void ActionIcon::EmitParticle() {
    // Calls that come before the delay has run out emit nothing, which caps the rate however often
    // this is called.
    if (particleDelay > 0) return;
    particleDelay = particleEmitRate;
    if (!particleEmitters.empty()) {
        if (const Ref<ParticleEmitter> emitter = Random::Pick(particleEmitters)) emitter->Emit(1);
    }
    for (const Ref<ParticleEmitter>& leaves : leafEmitters) {
        if (leaves) leaves->Emit(Random::Int(1, 5));
    }
}

}  // namespace roam
