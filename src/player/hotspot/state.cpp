/*
 * Keeps the lasting state of an ActionIcon: what content sets on it, what a save restores and
 * which lists it belongs to. Start readies the looks and enters the hotspot in the room's list
 * and, where it may be shared, in the shared room's; End takes it out of both. GetSaveData writes
 * swapIndex and isActive, SetSaveData brings them back and Reset clears them, while Show,
 * StepSprite and ShowLastState keep the picture in step. Saved data can arrive before Start, so
 * loading must not lean on fields that Start fills.
 */
#include <algorithm>

#include "backend/event_inbox.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "core/shared_room.h"
#include "items/depth_sorter.h"
#include "items/item/item_state.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/resources/content_check.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "player/dynamic_content.h"
#include "player/hotspot.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// These names are written into saves. Changing one makes existing records lose that value on
// loading.
constexpr char kActiveKey[] = "isActive";
constexpr char kSpriteKey[] = "swapindex";
constexpr int kParcelOdds = 5;

}  // namespace

ROAM_COMPONENT(ActionIcon);

void ActionIcon::Describe(Type<ActionIcon>& type) {
    using Icon = ActionIcon;
    type.Order(PlayerControlMain::kOrder - 100);
    type.Field("isVending", &Icon::isVending);
    type.Field("teleportToRoomPosition", &Icon::teleportToRoomPosition);
    type.Field("uiToShow", &Icon::uiToShow);
    type.Field("linkedPlace", &Icon::linkedPlace);
    type.Field("sceneToLoad", &Icon::sceneToLoad);
    type.Field("useStartPos", &Icon::useStartPos);
    type.Field("sceneType", &Icon::sceneType);
    type.Field("isActive", &Icon::isActive);
    type.Field("linkedAnimator", &Icon::linkedAnimator);
    type.Field("animatorParameter", &Icon::animatorParameter);
    type.Field("linkedActionIcon", &Icon::linkedActionIcon);
    type.Field("bAudioSource", &Icon::bAudioSource);
    type.Field("colorsToSwap", &Icon::colorsToSwap);
    type.Field("spritesToSwap", &Icon::spritesToSwap);
    type.Field("swapIndex", &Icon::swapIndex);
    type.Field("multiSpriteSwitch", &Icon::multiSpriteSwitch);
    type.Field("autoSwap", &Icon::autoSwap);
    type.Field("autoSwapTime", &Icon::autoSwapTime);
    type.Field("autoSwapStopAtEvery", &Icon::autoSwapStopAtEvery);
    type.Field("lastStateIcon", &Icon::lastStateIcon);
    type.Field("linkedDepthsort", &Icon::linkedDepthsort);
    type.Field("DoNotSave", &Icon::DoNotSave);
    type.Field("doesNotRequireTrigger", &Icon::doesNotRequireTrigger);
    type.Field("doNotHide", &Icon::doNotHide);
    type.Field("spriteChangeMode", &Icon::spriteChangeMode);
    type.Field("isPopup", &Icon::isPopup);
    type.Field("spriteStates", &Icon::spriteStates);
    type.Field("depthReference", &Icon::depthReference);
    type.Field("lockObject", &Icon::lockObject);
    type.Field("arrowObject", &Icon::arrowObject);
    type.Field("bLocked", &Icon::bLocked);
    type.Field("lightSource", &Icon::lightSource);
    type.Field("lightTintingPowerDay", &Icon::lightTintingPowerDay);
    type.Field("lightTintingPowerNight", &Icon::lightTintingPowerNight);
    type.Field("lighSourceTransforms", &Icon::lighSourceTransforms);
    type.Field("clickSound", &Icon::clickSound);
    type.Field("actionSound", &Icon::actionSound);
    type.Field("nearbySound", &Icon::nearbySound);
    type.Field("openSound", &Icon::openSound);
    type.Field("closeSound", &Icon::closeSound);
    type.Field("playRandom", &Icon::playRandom);
    type.Field("linkedCollider", &Icon::linkedCollider);
    type.Field("ColliderSwitch", &Icon::ColliderSwitch);
    type.Field("scaleCollider", &Icon::scaleCollider);
    type.Field("minEndpointA_xy", &Icon::minEndpointA_xy);
    type.Field("minEndpointB_xy", &Icon::minEndpointB_xy);
    type.Field("maxEndpointA_xy", &Icon::maxEndpointA_xy);
    type.Field("maxEndpointB_xy", &Icon::maxEndpointB_xy);
    type.Field("postBox", &Icon::postBox);
    type.Field("displayObject", &Icon::displayObject);
    type.Field("displayObjectSprites", &Icon::displayObjectSprites);
    type.Field("particleEmitters", &Icon::particleEmitters);
    type.Field("leafEmitters", &Icon::leafEmitters);
    type.Field("showAdTimer", &Icon::showAdTimer);
    type.Field("particleEmitRate", &Icon::particleEmitRate);
    type.Field("multiOnPressDelay", &Icon::multiOnPressDelay);
    type.Field("isEntered", &Icon::isEntered).InspectOnly();
    type.Method("OnPressAnim", &Icon::OnPressAnim);
    type.Method("EmitParticle", &Icon::EmitParticle);
}

// Only reports mistakes in the content and corrects nothing. Other methods rely on these counts
// and ranges.
void ActionIcon::Validate(ContentReport& report) {
    if (spriteChangeMode && spriteStates.size() != 3) report.Problem("spriteStates needs three sprites");
    // Start uses a bool as the index into this list: 0 when no parcel is waiting, 1 when one is.
    if (displayObject && displayObjectSprites.size() != 2) report.Problem("displayObjectSprites needs two sprites");
    // Start calls SetLocationIcon only when both are set, so a lockObject alone would not follow
    // bLocked.
    if (lockObject && !arrowObject) report.Problem("a lockObject needs an arrowObject");
    if (!spritesToSwap.empty() && !HasIndex(spritesToSwap, swapIndex)) report.Problem("swapIndex is out of range");
    if (!sceneToLoad.empty() && !Scenes::Exists(sceneToLoad)) report.Problem("there is no scene " + sceneToLoad);
}

void ActionIcon::Start() {
    locScale = object->LocalScale();
    picture = object->Find<SpriteRenderer>();
    if (picture) savedColor = picture->color;
    if (postBox) ReceivePostOfficeBox();
    if (displayObject) displayObject->SetSprite(displayObjectSprites.at(IsParcelWaiting()));
    // A saved sprite may have been put in place already.
    if (autoSwap && autoSwapStopAtEvery >= 1 && !spritesToSwap.empty() && swapIndex == 0) {
        // The stop counts from one and the index from zero, and the stop is capped to the list: a
        // stop of 4 with three sprites gives index 2.
        swapIndex = std::min(autoSwapStopAtEvery, Count(spritesToSwap)) - 1;
        Show(spritesToSwap[swapIndex]);
    }
    if (lastStateIcon) lastStateIcon->SetActive(false);
    if (lockObject && arrowObject) SetLocationIcon();

    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!room) return;
    // The room's list takes every hotspot that starts, the shared one only those whose presses may
    // be sent. Mirror identifies a hotspot by its place in the shared list, so a duplicate there
    // would shift the ones after it.
    room->actionIcons.push_back(this);
    if (!room->bSinglePlayer && SharedRoom::Current() && IsShareable()) {
        std::vector<Ref<Pressable>>& shared = SharedRoom::Current()->actionIcons;
        if (!Includes(shared, Ref<Pressable>(this))) shared.push_back(this);
    }
}

// Erasing a hotspot that was not listed changes nothing, so the conditions of Start need not be
// repeated here.
void ActionIcon::End() {
    if (const auto room = NetworkRoomManager::Instance()) std::erase(room->actionIcons, Ref<Pressable>(this));
    if (SharedRoom* const net = SharedRoom::Current()) std::erase(net->actionIcons, Ref<Pressable>(this));
}

// Decides whether a press may be sent to the other players. Of the items, only a doll rules a
// hotspot out.
bool ActionIcon::IsShareable() const {
    const Ref<Object> item = item_state::ItemOf(*object);
    return object->Find<UniqueID>() && !IsDoor() && !linkedPlace && !(item && item_state::IsDoll(*item));
}

// Stricter than IsShareable about items, since being in any item rules the hotspot out, and looser
// about linkedPlace, which it ignores.
bool ActionIcon::IsMirrored() const { return object->Find<UniqueID>() && !IsDoor() && !item_state::IsInItem(*object); }

bool ActionIcon::LeadsToMinigame() const {
    return !sceneToLoad.empty() && (sceneType == SceneType::MINIGAME || sceneType == SceneType::MINIGAME_SINGLEONLY);
}

bool ActionIcon::IsParcelWaiting() {
    const Ref<EventInbox> inbox = EventInbox::Instance();
    return inbox && inbox->HasEventFromFriend(EventInbox::kParcels, EventInbox::kParcel);
}

void ActionIcon::ReceivePostOfficeBox() {
    const bool arrives = Random::Int(0, kParcelOdds) == 0;
    // Once opened, the parcel stays away whatever the draw says. Until then a parcel that has
    // spawned remains: with opened false, spawned true and arrives false, shown is still true. The
    // result is kept outside the hotspot, so the next one to start with a postBox finds it.
    const bool shown = !gin::bPostOfficePackageOpened && (arrives || gin::bPostOfficePackageSpawned);
    gin::bPostOfficePackageSpawned = shown;
    postBox->SetActive(shown);
    object->SetActive(shown);
}

// Needs both lockObject and arrowObject, which Start checks before calling.
void ActionIcon::SetLocationIcon() {
    // When both are switched off they stay off. Otherwise exactly one is left on: the lock while
    // bLocked is set, the arrow when it is not.
    if (lockObject->IsActive() || arrowObject->IsActive()) {
        lockObject->SetActive(bLocked);
        arrowObject->SetActive(!bLocked);
    }
    if (const Ref<DynamicContent> building = object->FindInParents<DynamicContent>()) building->lockedbuilding = this;
}

void ActionIcon::bought() {
    if (const Ref<DynamicContent> building = object->FindInParents<DynamicContent>()) building->buildingLocked = false;
}

// Looks the renderer up each time instead of using picture, which is empty until Start, while a
// saved sprite can be shown before that.
void ActionIcon::Show(const Asset<Sprite>& sprite) {
    if (const Ref<SpriteRenderer> own = object->Find<SpriteRenderer>()) own->SetSprite(sprite);
}

// Changes isActive and the sound source together, so a caller that set isActive directly would
// leave the sound behind. Without bAudioSource the source is not touched.
void ActionIcon::SetActiveState(bool active) {
    isActive = active;
    if (const Ref<SoundSource> source = object->Find<SoundSource>(); source && bAudioSource) source->SetEnabled(active);
}

// Steps through the list and wraps: with three sprites 0, 1, 2, then 0 again. The list must not be
// empty, since the remainder would divide by zero; SwapLooks returns before that.
void ActionIcon::StepSprite() {
    swapIndex = (swapIndex + 1) % Count(spritesToSwap);
    Show(spritesToSwap[swapIndex]);
}

void ActionIcon::ShowLastState() {
    if (!lastStateIcon) return;
    // In a shared room, the room decides which doors show.
    const Ref<ActionIcon> door = lastStateIcon->FindInChildren<ActionIcon>(Inactive::Include);
    if (!SceneState::IsSinglePlay() && door && !door->sceneToLoad.empty()) return;
    // Shown only together with the final sprite, which is index 2 of three.
    lastStateIcon->SetActive(swapIndex == Count(spritesToSwap) - 1);
}

std::optional<objectData> ActionIcon::GetSaveData(int /*variant*/) {
    const Ref<UniqueID> id = object->Find<UniqueID>();
    if (!id || DoNotSave) return std::nullopt;
    objectData record = id->NewRecord();
    record.paramList.emplace_back(kActiveKey, isActive ? 1 : 0);
    // An index of 0 is left out, so a record without this entry leaves the sprite as it is when
    // loaded.
    if (swapIndex != 0) record.paramList.emplace_back(kSpriteKey, swapIndex);
    return record;
}

void ActionIcon::SetSaveData(const objectData& data, int /*variant*/, bool /*fromLimbo*/) {
    if (DoNotSave) return;
    for (const paramData& param : data.paramList) {
        // The list may be shorter than when the record was made: a saved 4 with three sprites is
        // skipped and the current sprite stays.
        if (param.paramName == kSpriteKey && HasIndex(spritesToSwap, param.paramIntValue)) {
            swapIndex = param.paramIntValue;
            Show(spritesToSwap[swapIndex]);
            ShowLastState();
        } else if (param.paramName == kActiveKey) {
            // Any number other than 1 means inactive. The state is set first because the animator
            // below is given isActive.
            SetActiveState(param.paramIntValue == 1);
            if (linkedAnimator)
                linkedAnimator->SetBool(animatorParameter.empty() ? "click" : animatorParameter, isActive);
        }
    }
}

void ActionIcon::Reset() {
    if (linkedAnimator) {
        linkedAnimator->SetBool(animatorParameter.empty() ? "click" : animatorParameter, false);
        // Clears every bool the animator has, not just the hotspot's own, before the trigger
        // fires, so that none of them carries an old state past the reset.
        for (const AnimatorParameter& parameter : linkedAnimator->Parameters()) {
            if (parameter.kind == AnimatorParameter::Kind::Bool) linkedAnimator->SetBool(parameter.name, false);
        }
        linkedAnimator->SetTrigger("reset");
    }
    swapIndex = 0;
    if (!spritesToSwap.empty()) {
        Show(spritesToSwap.front());
        ShowLastState();
    }
    SetActiveState(false);
}

}  // namespace roam
