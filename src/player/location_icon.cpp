/*
 * Shows whether a town can be entered and reacts to the player coming near, leaving and tapping.
 * TriggerEnter, TriggerExit and Clicked all move the door through MoveDoor, which does nothing
 * while bTownLocked is set. CheckLevelReq refreshes that flag from the catalogue and the user's
 * level, so it runs before the door is moved for an arrival or a tap. Update takes taps only while
 * bActive is set.
 */
#include "player/location_icon.h"

#include <algorithm>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/results_screen.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/device/terms.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "player/player_controller.h"

namespace roam {
namespace {

// Takes the place of a level in the catalogue, so it must stay a number that no real level uses.
constexpr int kComingSoon = -1;

}  // namespace

ROAM_COMPONENT(LocationIcon);

void LocationIcon::Describe(Type<LocationIcon>& type) {
    type.Field("bAlwaysOn", &LocationIcon::bAlwaysOn);
    type.Field("door", &LocationIcon::door);
    type.Field("doorSprites", &LocationIcon::doorSprites);
    type.Field("townItemID", &LocationIcon::townItemID);
    type.Field("lockText", &LocationIcon::lockText);
    type.Field("bTownLocked", &LocationIcon::bTownLocked);
    type.Field("bActive", &LocationIcon::bActive).InspectOnly();
}

void LocationIcon::Update() {
    // SetNear sets bActive, so this runs again only after something has cleared it, as TriggerExit
    // does.
    if (bAlwaysOn && !bActive) {
        bTownLocked = false;
        SetNear(true);
    }
    if (!bActive) return;
    // Repeating this each update makes no noise while the lock holds, because MoveDoor returns
    // early. The first update that finds the town unlocked opens the door with its sound.
    if (bTownLocked) TriggerEnter();  // It opens as soon as the player reaches its level.
    if (Input::PointerPressed() && !gin::IsPointerOverUI() && !ResultsScreen::IsShown() && IsUnderPointer()) Clicked();
}

bool LocationIcon::IsUnderPointer() const {
    // Only a collider on the icon's own object counts, not one on a child.
    return std::ranges::any_of(Physics::AtPoint(PointerWorldPoint()),
                               [this](const Ref<Collider>& hit) { return hit->object == object; });
}

int LocationIcon::RequiredLevel() const {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    const TownDescriptor* location = catalogue ? catalogue->GetTownItemDescriptor(townItemID) : nullptr;
    // Without a catalogue or a matching entry the level is 1, so missing data does not lock out a
    // user of level 1 or above.
    return location ? location->level : 1;
}

bool LocationIcon::IsComingSoon() const { return RequiredLevel() == kComingSoon; }

bool LocationIcon::CheckLevelReq() {
    // With no item to look up, the lock stays as it was set.
    if (townItemID.empty()) return bTownLocked;
    const Ref<BackendHub> hub = BackendHub::Instance();
    // Coming soon needs its own test, since a user at level 3 is not below -1. For a town of level
    // 5 that user is locked out, and one at level 5 is let in. Without a hub the level locks
    // nothing.
    bTownLocked = IsComingSoon() || (hub && hub->user.level < RequiredLevel());
    if (bTownLocked && lockText) {
        lockText->SetText(IsComingSoon() ? Terms::Get("ICON_COMINGSOON")
                                         : Concat(Terms::Get("GUI_LEVEL"), " ", RequiredLevel()));
    }
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("locked", bTownLocked);
    return bTownLocked;
}

void LocationIcon::TriggerEnter() {
    CheckLevelReq();
    SetNear(true);
    MoveDoor(kNear, SoundEffect::SFX_DOOR_OPEN);
}

void LocationIcon::TriggerExit() {
    SetNear(false);
    MoveDoor(kAway, SoundEffect::SFX_DOOR_CLOSE);
}

void LocationIcon::Clicked() {
    if (PlayerControlMain::Local() && PlayerControlMain::Local()->noControl) return;
    CheckLevelReq();
    HudState* const hud = HudState::Current();
    const bool mayWelcome = hud && !hud->isStartup && hud->popupWelcome && !hud->popupWelcome->IsActive();
    if (mayWelcome && gin::GetTutorialState() == TutorialState::INIT) return hud->ShowWelcome();
    if (IsComingSoon()) AudioSystem::PlaySound(SoundEffect::UI_BUILDING_NOT_AVAILABLE);
    // CheckLevelReq has just run, so a town that is locked gets neither the door sound nor the
    // tapped sprite.
    MoveDoor(kTapped, SoundEffect::SFX_DOOR_CLOSE);
}

void LocationIcon::SetNear(bool near) {
    bActive = near;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("active", near);
}

void LocationIcon::ShowDoor(DoorState state) {
    // The state is the index, so a door needs a sprite for each state passed in: near, away and
    // tapped.
    if (door) door->SetSprite(doorSprites.at(state));
}

void LocationIcon::MoveDoor(DoorState state, SoundEffect sound) {
    if (!door || bTownLocked) return;
    PlaySound(sound);
    ShowDoor(state);
}

void LocationIcon::PlaySound(SoundEffect effect) { AudioSystem::PlaySoundOn(object->Find<SoundSource>(), effect); }

}  // namespace roam
