/*
 * Drives small props that work independently of each other. Several poll a sprite, a lamp or a
 * countdown in Update and pass the result to an animator, a light or a sound. The box of wires
 * also sends its tap count to the other player, the flower reacts to hotspot presses, and the ring
 * of lamps moves when SwitchLight is called.
 */
#include "gadgets/lights_and_sounds.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/hotspot.h"
#include "player/touch_data.h"

namespace roam {

ROAM_COMPONENT(miniprojectorLightswitch);
ROAM_COMPONENT(plantlight_spot);
ROAM_COMPONENT(UfoLights);
ROAM_COMPONENT(dollhouse_electrical_box);
ROAM_COMPONENT(Dollhouse_wallFlower);
ROAM_COMPONENT(DecorAnimControl);
ROAM_COMPONENT(DeskSounds);
ROAM_COMPONENT(Dollhouse_Announcement);

namespace {

// Gives an empty asset for an object without a renderer. The projector's switch checks for the
// renderer first, since an empty result would differ from comparisonSprite and count as lit.
Asset<Sprite> OwnSprite(const Object& object) {
    const Ref<SpriteRenderer> renderer = object.Find<SpriteRenderer>();
    return renderer ? renderer->GetSprite() : Asset<Sprite>();
}

}  // namespace

void miniprojectorLightswitch::Describe(Type<miniprojectorLightswitch>& type) {
    type.Field("comparisonSprite", &miniprojectorLightswitch::comparisonSprite).Required();
    type.Field("lightswitch", &miniprojectorLightswitch::lightswitch).Required();
}

void miniprojectorLightswitch::Update() {
    if (!comparisonSprite || !lightswitch || !object->Find<SpriteRenderer>()) return;
    const bool lit = OwnSprite(*object) != comparisonSprite;
    // Touches the light only when its state has to change.
    if (lightswitch->IsActive() != lit) lightswitch->SetActive(lit);
}

void plantlight_spot::Describe(Type<plantlight_spot>& type) { type.Field("light", &plantlight_spot::light); }

void plantlight_spot::Update() {
    if (const Ref<Animator> animator = object->Find<Animator>()) {
        // A missing lamp counts as unlit.
        animator->SetBool("light", light && light->IsActiveAndEnabled());
    }
}

void UfoLights::Describe(Type<UfoLights>& type) {
    type.Field("ufo_lights", &UfoLights::ufo_lights).Required();
    type.Field("index", &UfoLights::index).InspectOnly();
    type.Method("SwitchLight", &UfoLights::SwitchLight);
}

// Darkens the whole list, lamps beyond kLamps included, then lights one. With five lamps the index
// runs from 0 to 4, is left at 5 after the last, and is put back to 0 by the next call.
void UfoLights::SwitchLight() {
    for (const Ref<SpriteRenderer>& lamp : ufo_lights) {
        if (lamp) lamp->SetEnabled(false);
    }
    // A shorter list shortens the round: three lamps give min(5, 3) = 3 steps.
    const int lamps = std::min(kLamps, Count(ufo_lights));
    if (lamps == 0) return;
    if (index >= lamps || index < 0) index = 0;
    if (ufo_lights[index]) ufo_lights[index]->SetEnabled(true);
    ++index;
}

void dollhouse_electrical_box::Describe(Type<dollhouse_electrical_box>& type) {
    type.Field("brokenWire", &dollhouse_electrical_box::brokenWire).Required();
    type.Field("fixedWire", &dollhouse_electrical_box::fixedWire).Required();
    type.Field("sparks", &dollhouse_electrical_box::sparks);
    type.Field("fire", &dollhouse_electrical_box::fire);
    type.Field("alarm", &dollhouse_electrical_box::alarm);
    type.Field("timesClicked", &dollhouse_electrical_box::timesClicked).InspectOnly();
    type.Field("isSnapped", &dollhouse_electrical_box::isSnapped).InspectOnly();
    // A count is that of a box that is mended at kMendsAt; any other would keep it broken for good.
    type.RemoteCall("ElectricalBoxSync", &dollhouse_electrical_box::ElectricalBoxSync).ByAnyone().Int(0, kMendsAt);
}

// Takes over the other player's count without sending it on, so the two sides do not echo each
// other. Show acts on it at the next Update.
void dollhouse_electrical_box::ElectricalBoxSync(int click) {
    if (click < 0 || click > kMendsAt) return;
    timesClicked = click;
}

void dollhouse_electrical_box::Click() {
    ++timesClicked;
    if (SceneState::IsSinglePlay()) return;
    // Sent before Show can reset it, so the sixth tap goes out as 6 and the other side mends its
    // box too.
    if (const Ref<NetworkView> view = object->Find<NetworkView>())
        view->Call(To::Others, "ElectricalBoxSync", timesClicked);
}

bool dollhouse_electrical_box::IsTappedHere() const {
    if (!Input::PointerPressed() || gin::IsPointerOverUI()) return false;
    // The box need not be the topmost collider under the pointer; being among those hit is enough.
    return std::ranges::any_of(Physics::AtPoint(PointerWorldPoint()),
                               [this](const Ref<Collider>& hit) { return hit->object == object; });
}

void dollhouse_electrical_box::Update() {
    if (IsTappedHere()) Click();
    Show();
}

// Turns the count into a change of state. At 5 the box breaks once, and isSnapped keeps later
// frames from repeating it; at 6 it is mended. A count that jumps from 4 to 6 skips the breaking
// and goes straight to the mended state.
void dollhouse_electrical_box::Show() {
    const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>();
    if (timesClicked >= kBreaksAt && timesClicked < kMendsAt && !isSnapped) {
        isSnapped = true;
        if (sparks) sparks->SetActive(true);
        if (alarm) alarm->SetBool("fire", true);
        if (fire) fire->SetBool("isSnapped", true);
        if (renderer) renderer->SetSprite(brokenWire);
    }
    if (timesClicked >= kMendsAt) {
        // Starts a new round, so five more taps break the box again.
        timesClicked = 0;
        isSnapped = false;
        if (sparks) sparks->SetActive(false);
        if (alarm) alarm->SetBool("fire", false);
        if (fire) fire->SetBool("isSnapped", false);
        if (renderer) renderer->SetSprite(fixedWire);
    }
    // Set every frame, because the alarm's "click" can change without a tap on this box. The
    // sprinkler needs both flags: the alarm rings and the box is broken.
    if (fire) fire->SetBool("sprinkler", alarm && alarm->GetBool("click") && alarm->GetBool("fire"));
}

void Dollhouse_wallFlower::Describe(Type<Dollhouse_wallFlower>& type) {
    type.Field("colorList", &Dollhouse_wallFlower::colorList).Required();
    type.Field("i", &Dollhouse_wallFlower::i).Saved(&Dollhouse_wallFlower::ShowSavedColor);
    type.Method("ChangeColor", &Dollhouse_wallFlower::ChangeColor);
}

// Steps past the last colour on purpose: with three colours, i goes from 2 to 3 and ChangeColor
// puts it back to 0. Presses on other hotspots are ignored.
bool Dollhouse_wallFlower::OnHotspotPressed(ActionIcon& hotspot) {
    if (hotspot.object == object) ChangeColor(++i);
    return false;
}

// Paints the given colour, or the first one if the index is out of range. Only that fallback
// writes i; callers that want a valid index kept set i themselves.
void Dollhouse_wallFlower::ChangeColor(int color) {
    if (colorList.empty()) return;
    if (color < 0 || color >= Count(colorList)) {
        i = 0;
        color = 0;
    }
    if (const Ref<SpriteRenderer> renderer = object->Find<SpriteRenderer>()) renderer->color = colorList[color];
}

void DecorAnimControl::Describe(Type<DecorAnimControl>& type) {
    type.Field("timer", &DecorAnimControl::timer).InspectOnly();
}

// Without this draw the timer would start at 0 and the trigger would fire as soon as time
// advances.
void DecorAnimControl::Start() { timer = Random::Real(kSoonest, kLatest); }

void DecorAnimControl::Update() {
    timer -= Time::Delta();
    if (timer >= 0) return;
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger("trigger");
    timer = Random::Real(kSoonest, kLatest);
}

void DeskSounds::Describe(Type<DeskSounds>& type) {
    type.Field("rpg_sounds", &DeskSounds::rpg_sounds).Required();
    type.Field("space_sounds", &DeskSounds::space_sounds).Required();
    type.Field("linked_actionIcon", &DeskSounds::linked_actionIcon);
}

// Chooses the sound by the picture on the screen: entries 1 and 2 of the icon's sprites belong to
// rpg_sounds, entry 3 to space_sounds. Any other picture turns both off. HasIndex lets the list be
// shorter than four.
void DeskSounds::Update() {
    if (!linked_actionIcon) return;
    const Asset<Sprite> shown = OwnSprite(*object);
    const auto& screens = linked_actionIcon->spritesToSwap;
    auto shows = [&](int entry) { return HasIndex(screens, entry) && shown == screens[entry]; };
    const bool rpg = shows(1) || shows(2);
    // Excluding rpg keeps the two sounds from playing together, even if entry 3 repeats an earlier
    // picture.
    const bool space = !rpg && shows(3);
    // Changed only on a difference, so a sound already playing is left alone.
    if (rpg_sounds && rpg_sounds->IsEnabled() != rpg) rpg_sounds->SetEnabled(rpg);
    if (space_sounds && space_sounds->IsEnabled() != space) space_sounds->SetEnabled(space);
}

void Dollhouse_Announcement::Describe(Type<Dollhouse_Announcement>& type) {
    type.Field("playRandom", &Dollhouse_Announcement::playRandom).Required();
    type.Field("timer", &Dollhouse_Announcement::timer);
}

void Dollhouse_Announcement::Update() {
    timer -= Time::Delta();
    // With no announcements the timer just keeps falling, so one added later is played at the next
    // Update.
    if (timer > 0 || playRandom.empty()) return;
    randomSound = Random::Pick(playRandom);
    if (randomSound) AudioSystem::PlayCustomSound(randomSound, object->Position());
    // Drawn even if the pick was empty, so an empty entry makes a silent turn of one to two
    // minutes.
    timer = Random::Real(kSoonest, kLatest);
}

}  // namespace roam
