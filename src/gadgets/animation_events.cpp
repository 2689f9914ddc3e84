/*
 * Gives animation events a set of named actions on the component's own object, its two targets, an
 * attached surface and a list of groups. Describe binds each event name to a method or a small
 * lambda, and most of those pass through a few shared helpers that check for a missing object or
 * component first. The component keeps no state between events: an action works from its described
 * fields, its argument and the current scene. Some actions also reach shared state such as the
 * room manager, the doll menu, the HUD and the stored preferences.
 */
#include "gadgets/animation_events.h"

#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "core/hud_state.h"
#include "core/scene_state.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "player/hotspot.h"

namespace roam {
namespace {

constexpr float kDollDropHeight = 30;

/// Events that call a described method of `targetObject` under a name of their own. Any other method of a target is
/// called by its path, as in `step/DollhouseSurface.EscalatorRelease`, with no entry here.
constexpr std::pair<const char*, const char*> kTargetMethods[] = {
    {"EscalatorSwitch", "EscalatorSwitchRoom"},
    {"EscalatorRelease", "EscalatorRelease"},
    {"ClearBowl", "clearMixerBowl"},
    {"SwitchLight", "SwitchLight"},
};

/// Calls the member on the object's component of that type, if there is both.
template <class T, class... Parameters, class... Arguments>
void Tell(Ref<Object> target, void (T::*member)(Parameters...), Arguments... arguments) {
    // The member's parameters and the arguments are separate packs, so a caller may pass types
    // that merely convert to the declared ones. With a single pack, deduction would fail wherever
    // the two differ.
    if (const Ref<T> component = target ? target->Find<T>() : nullptr) ((*component).*member)(arguments...);
}

void SetFlag(Ref<Object> target, std::string_view flag, bool value) { Tell(target, &Animator::SetBool, flag, value); }

void Press(ActionIcon& hotspot, const Object& at) {
    hotspot.OnPress(at.Position(), !SceneState::IsSinglePlay(), false);
}

// Without a menu the list is empty, so callers need no check. It is returned by value, so a loop
// over it is not disturbed if dropping a doll changes the menu's own list.
std::vector<Ref<DollhouseItem>> MenuDolls() {
    return dollmenu::Instance() ? dollmenu::Instance()->Items() : std::vector<Ref<DollhouseItem>>();
}

// Only marks the item and leaves the object in existence, unlike KillAttachedObject, which
// destroys. An object without a DollhouseItem is passed over.
void Discard(Ref<Object> thing) {
    if (const Ref<DollhouseItem> item = thing ? thing->Find<DollhouseItem>() : nullptr)
        item->trashed = item->isBroken = true;
}

}  // namespace

ROAM_COMPONENT(AnimObj);

void AnimObj::Describe(Type<AnimObj>& type) {
    type.Field("objectAnimationSounds", &AnimObj::objectAnimationSounds);
    type.Field("targetObject", &AnimObj::targetObject);
    type.Field("targetObjectB", &AnimObj::targetObjectB);
    type.Field("bPlaySoundOnTarget", &AnimObj::bPlaySoundOnTarget);
    type.Field("attachObject", &AnimObj::attachObject);
    type.Field("objects", &AnimObj::objects);

    // The strings are the names that events call, so a C++ method can be renamed freely, but a
    // changed string cuts off the events that use it.
    type.Method("PlayObjectAnimationSound", &AnimObj::PlayObjectAnimationSound);
    type.Method("PlayRandomObjectAnimationSound", &AnimObj::PlayRandomObjectAnimationSound);
    type.Method(
        "PlaySound", +[](AnimObj&, SoundEffect effect) { AudioSystem::PlaySound(effect); });
    type.Method(
        "PlayMinigameSound", +[](AnimObj&, int sound) { AudioSystem::PlayMinigameSound(sound); });

    type.Method(
        "Kill", +[](AnimObj& self) { self.object->Destroy(); });
    type.Method(
        "Off", +[](AnimObj& self) { self.object->SetActive(false); });
    type.Method("TargetSwitchActive", &AnimObj::TargetSwitchActive);
    type.Method(
        "TargetSwitchOn", +[](AnimObj& self, const std::string& name) { self.SwitchTargets(name, true); });
    type.Method(
        "TargetSwitchOff", +[](AnimObj& self, const std::string& name) { self.SwitchTargets(name, false); });

    type.Method("DropDoll", &AnimObj::DropDoll);
    type.Method("ForceBabyDropToGround", &AnimObj::ForceBabyDropToGround);
    type.Method(
        "ForceItemDropToGround", +[](AnimObj&) {
            if (HudState::Current()) HudState::Current()->ForceItemDropToGround();
        });
    type.Method(
        "SwitchControl", +[](AnimObj&) {
            // Flips the setting instead of taking a value, so a clip has to fire this an even
            // number of times to leave the controls as it found them.
            if (const auto room = NetworkRoomManager::Instance()) room->disableControls = !room->disableControls;
        });
    type.Method("KillNeedsPopup", &AnimObj::KillNeedsPopup);
    DescribeFlags(type);
    DescribeProps(type);
    // The sequence holds one index for each row of kTargetMethods, so a new row is registered
    // without a change here.
    DescribeTargetMethods(type, std::make_index_sequence<std::size(kTargetMethods)>());
}

// The index is a template argument, so the lambda captures nothing and the plus sign can turn it
// into a plain function pointer. An index from an ordinary loop would have to be captured, and the
// conversion would not compile.
template <size_t... Names>
void AnimObj::DescribeTargetMethods(Type<AnimObj>& type, std::index_sequence<Names...>) {
    (type.Method(
         kTargetMethods[Names].first,
         +[](AnimObj& self) {
             if (self.targetObject) CallDescribed(*self.targetObject, kTargetMethods[Names].second);
         }),
     ...);
}

// The three pairs differ only in whose animator they reach: the object's own, the target's or the
// second target's. SetFlag goes through Tell, so an object without an animator is skipped.
void AnimObj::DescribeFlags(Type<AnimObj>& type) {
    using Flag = const std::string&;
    type.Method(
        "SetFlag", +[](AnimObj& self, Flag flag) { SetFlag(self.object, flag, true); });
    type.Method(
        "ClearFlag", +[](AnimObj& self, Flag flag) { SetFlag(self.object, flag, false); });
    type.Method(
        "SetFlagOnTarget", +[](AnimObj& self, Flag flag) { SetFlag(self.targetObject, flag, true); });
    type.Method(
        "ClearFlagOnTarget", +[](AnimObj& self, Flag flag) { SetFlag(self.targetObject, flag, false); });
    type.Method(
        "SetFlagOnTargetB", +[](AnimObj& self, Flag flag) { SetFlag(self.targetObjectB, flag, true); });
    type.Method(
        "ClearFlagOnTargetB", +[](AnimObj& self, Flag flag) { SetFlag(self.targetObjectB, flag, false); });
    type.Method("MixerMixClear", &AnimObj::MixerMixClear);
}

void AnimObj::DescribeProps(Type<AnimObj>& type) {
    type.Method(
        "EmitParticles", +[](AnimObj& self, int count) {
            // Emits from a single emitter found under the object, whereas EmitSpecParticles plays
            // all those under each group in the list.
            if (const auto emitter = self.object->FindInChildren<ParticleEmitter>()) emitter->Emit(count);
        });
    type.Method("EmitSpecParticles", &AnimObj::EmitSpecParticles);
    type.Method("ActionIconOnClick", &AnimObj::ActionIconOnClick);
    type.Method(
        "ActionIconsActivate", +[](AnimObj& self) { self.SwitchHotspots(true); });
    type.Method(
        "ActionIconsDeactivate", +[](AnimObj& self) { self.SwitchHotspots(false); });
    type.Method("ElevatorSwitch", &AnimObj::ElevatorSwitch);
    type.Method("KillAttachedObject", &AnimObj::KillAttachedObject);
    type.Method("HideAttachedObject", &AnimObj::HideAttachedObject);
}

void AnimObj::PlayObjectAnimationSound(int index) {
    if (!HasIndex(objectAnimationSounds, index)) return;
    // The target is used only if the switch is on and a target is set; otherwise the sound comes
    // from the component's own object.
    const Ref<Object> source = bPlaySoundOnTarget && targetObject ? targetObject : object;
    AudioSystem::PlayCustomSound(objectAnimationSounds[index], source->Position());
}

// Plays at the object's own position, whatever bPlaySoundOnTarget says. The check for an empty
// list comes first because there would be nothing to pick from.
void AnimObj::PlayRandomObjectAnimationSound() {
    if (!objectAnimationSounds.empty())
        AudioSystem::PlayCustomSound(Random::Pick(objectAnimationSounds), object->Position());
}

// The names come from the animator itself, so a flag added there is cleared without a change here.
// Int parameters keep their values.
void AnimObj::MixerMixClear() {
    const Ref<Animator> animator = object->Find<Animator>();
    if (!animator) return;
    for (const AnimatorParameter& parameter : animator->Parameters()) {
        if (parameter.kind != AnimatorParameter::Kind::Int) animator->SetBool(parameter.name, false);
    }
}

// Each target flips from its own state, so with one on and the other off a single event swaps
// them.
void AnimObj::TargetSwitchActive() {
    for (const Ref<Object>& target : {targetObject, targetObjectB}) {
        if (target) target->SetActive(!target->IsActive());
    }
}

// A name that finds nothing yields a list with one null entry, which the loop skips, just as it
// skips an unset target.
void AnimObj::SwitchTargets(const std::string& name, bool on) {
    for (const Ref<Object>& target :
         name.empty() ? std::vector{targetObject, targetObjectB} : std::vector{Scenes::FindByName(name)}) {
        if (target) target->SetActive(on);
    }
}

void AnimObj::EmitSpecParticles() {
    for (const Ref<Object>& group : objects) {
        if (!group) continue;
        for (const Ref<ParticleEmitter>& emitter : group->FindAllInChildren<ParticleEmitter>()) emitter->Play();
    }
}

// Instances are looked up by the template's name with a suffix: "Lamp" searches for "Lamp(Clone)".
// The press is placed at the copy's position, not at that of the hotspot beneath it.
void AnimObj::ActionIconOnClick(const std::string& objectName) {
    const Ref<Object> copy = Scenes::FindByName(objectName + "(Clone)");
    if (const Ref<ActionIcon> hotspot = copy ? copy->FindInChildren<ActionIcon>() : nullptr) Press(*hotspot, *copy);
}

void AnimObj::SwitchHotspots(bool on) {
    for (const Ref<Object>& group : objects) {
        const Ref<ActionIcon> hotspot = group ? group->FindInChildren<ActionIcon>() : nullptr;
        // The state is changed by a press and not by writing isActive, so a hotspot already in the
        // wanted state must be left out or it would get a press too many.
        if (hotspot && hotspot->isActive != on) Press(*hotspot, *group);
    }
}

void AnimObj::ElevatorSwitch() {
    // Both targets are required before anything happens, so the press never goes through without
    // the "off" flag and the surfaces' switch that follow it.
    if (!targetObject || !targetObjectB) return;
    Tell(targetObject, &ActionIcon::OnPress, targetObject->Position(), false, false);
    SetFlag(targetObjectB, "off", true);
    for (const Ref<DollhouseSurface>& place : object->FindAllInChildren<DollhouseSurface>())
        place->ElevatorSwitchRoom();
}

void AnimObj::KillAttachedObject() {
    if (!attachObject) return;
    // Taken before Refresh, so the steps below do not depend on what that call leaves in
    // occupiedBy. The seat is freed even when nobody is on it.
    const Ref<Object> occupant = attachObject->occupiedBy;
    attachObject->isOccupiedSitting = false;
    attachObject->Refresh();
    if (!occupant) return;
    // Whatever stands on the occupant goes first, since it is reached through the occupant's own
    // surface. Only one such surface is looked at here, while HideAttachedObject goes through them
    // all.
    const Ref<DollhouseSurface> top = occupant->FindInChildren<DollhouseSurface>();
    if (top && top->occupiedBy) top->occupiedBy->Destroy();
    occupant->Destroy();
}

void AnimObj::HideAttachedObject() {
    const Ref<Object> occupant = attachObject ? attachObject->occupiedBy : nullptr;
    // The occupant must be a DollhouseItem, because the last line calls that component without a
    // further check.
    if (!occupant || !occupant->Find<DollhouseItem>()) return;
    Discard(occupant);
    for (const Ref<DollhouseSurface>& top : occupant->FindAllInChildren<DollhouseSurface>()) Discard(top->occupiedBy);
    occupant->Find<DollhouseItem>()->EnableOccupiedSurface();
}

// The loop does not stop at a match, so all grown dolls in the menu with this id are dropped.
void AnimObj::DropDoll(const std::string& dollID) {
    for (const Ref<DollhouseItem>& doll : MenuDolls()) {
        if (doll->IsGrownDoll() && doll->DollId() == dollID) doll->DropDollFromHeight(kDollDropHeight);
    }
}

void AnimObj::ForceBabyDropToGround() {
    for (const Ref<DollhouseItem>& doll : MenuDolls()) {
        // Viewport coordinates run from 0 to 1 across the screen, so a limit of 1 from the centre
        // allows half a screen beyond each edge. A baby at x = 1.4 is 0.9 away and drops; one at
        // 1.6 is 1.1 away and stays.
        const Vec2 fromCentre = Camera::Main()->WorldToViewport(doll->object->Position().XY()) - Vec2{0.5f, 0.5f};
        const bool isNearScreen = std::abs(fromCentre.x) < 1 && std::abs(fromCentre.y) < 1;
        if (!doll->isBaby || doll->onMenuBar || !isNearScreen) continue;
        doll->DropToGround();
        doll->OnPlaced();
    }
}

void AnimObj::KillNeedsPopup() {
    object->Destroy();
    StopCameraScroll();
    DimScene(false);
    LockControls(false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    HideHudAndReminder(false);
    // The HUD may be absent, in which case the closing is still recorded in the preferences below.
    // Flushing right after the write means the value does not wait for a later save.
    if (HudState::Current()) HudState::Current()->popupStates[HudState::kNeedsIntroDone].value = true;
    Preferences::SetInt("needs", 1);
    Preferences::Flush();
}

}  // namespace roam
