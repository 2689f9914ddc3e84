/*
 * Drives two parts of the garbage round's display: the button that starts a round, with its
 * countdown to the next, and the bar that shows how much has been collected. HudState's
 * bMissionMode divides them, the countdown showing only outside a mission and the bar only during
 * one. Both work from shared state on each update, the button from the catalogue's garbageNext and
 * the bar from TownMissionSystem's counters.
 */
#include "progression/missions/mission_buttons.h"

#include <cstdio>

#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "progression/missions/town_mission_system.h"

namespace roam {
namespace {

constexpr int kTruckModels = 3;

std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

void ShowIcon(const Ref<Image>& icon) {
    if (icon) icon->sprite = Load<Sprite>("mission_icons/" + MissionItemUI::GetMissionUpgradeName());
}

}  // namespace

ROAM_COMPONENT(MissionItemUI);
ROAM_COMPONENT(MissionBar);

void MissionItemUI::Describe(Type<MissionItemUI>& type) {
    // Update uses the fields marked Required without a null test; icon is optional, and ShowIcon
    // tests it.
    type.Field("missionType", &MissionItemUI::missionType).Required();
    type.Field("timePanel", &MissionItemUI::timePanel).Required();
    type.Field("hoursText", &MissionItemUI::hoursText).Required();
    type.Field("minutesText", &MissionItemUI::minutesText).Required();
    type.Field("secondsText", &MissionItemUI::secondsText).Required();
    type.Field("icon", &MissionItemUI::icon);
    type.Method("OnClick", &MissionItemUI::OnClick);
}

// Tries the highest model first, so owning both garbage_truck_01 and garbage_truck_03 gives the
// latter. The result is empty when no truck is owned or there is no inventory.
std::string MissionItemUI::GetMissionUpgradeName() {
    const Ref<InventoryStore> inventory = InventoryStore::Instance();
    for (int model = kTruckModels; model >= 1 && inventory; --model) {
        const std::string name = "garbage_truck_" + TwoDigits(model);
        if (inventory->HaveItem(name)) return name;
    }
    return "";
}

void MissionItemUI::Update() {
    const Ref<LocalItemData> catalogue = LocalItemData::Instance();
    if (!catalogue) return;
    const DateTime now = gin::GetServerBasedLocalTime();
    // A reference into the catalogue's record, so assigning to it below changes the record itself.
    // Saving only when WaitEnd returns a different time avoids a save on every frame.
    DateTime& next = catalogue->missionsData.garbageNext;
    if (const DateTime end = WaitEnd(next, TownMissionSystem::GarbageWait(), now); end != next) {
        next = end;
        catalogue->SaveMissionsData();
    }
    const Duration remaining = next - now;
    const HudState* hud = HudState::Current();
    // Compared in milliseconds, so a wait with 500 ms left still counts. During a mission the
    // countdown stays hidden even if time remains.
    const bool waiting = remaining.TotalMilliseconds() > 0 && !(hud && hud->bMissionMode);
    timePanel->SetActive(waiting);
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetBool("active", !waiting);
    if (!waiting) return;
    hoursText->SetText(TwoDigits(remaining.HoursPart()) + " : ");
    minutesText->SetText(TwoDigits(remaining.MinutesPart()) + " : ");
    secondsText->SetText(TwoDigits(remaining.SecondsPart()));
}

void MissionItemUI::OnClick() {
    if (const Ref<TownMissionSystem> missions = TownMissionSystem::Instance()) missions->StartMission(missionType);
    if (const Ref<Animator> animator = object->Find<Animator>()) animator->SetTrigger("pressed");
}

void MissionItemUI::RefreshIcon() {
    ShowIcon(icon);
    iconLoaded = true;
}

void MissionBar::Describe(Type<MissionBar>& type) {
    type.Field("icon", &MissionBar::icon);
    type.Field("bar", &MissionBar::bar).Required();
    type.Field("collectText", &MissionBar::collectText).Required();
}

void MissionBar::Start() { animator = object->Find<Animator>(); }

void MissionBar::Update() {
    const HudState* hud = HudState::Current();
    const Ref<TownMissionSystem> missions = TownMissionSystem::Instance();
    if (!hud || !hud->bMissionMode || !missions) {
        // Forgetting the icon outside a mission makes the next one load it again, so a truck
        // gained in between is shown.
        iconLoaded = false;
        if (animator) animator->SetBool("active", false);
        return;
    }
    if (!iconLoaded) RefreshIcon();
    if (animator) animator->SetBool("active", true);
    const int collected = missions->itemCollectedCount;
    const int target = missions->targetItemCollectCount;
    collectText->SetText(std::to_string(collected) + " / " + std::to_string(target));
    // A target of 0 gives an empty bar instead of a division by zero; 3 of 12 fills it to 0.25,
    // which needs the casts because both counts are integers.
    bar->SetFillAmount(target > 0 ? static_cast<float>(collected) / static_cast<float>(target) : 0);
}

void MissionBar::RefreshIcon() {
    ShowIcon(icon);
    iconLoaded = true;
}

}  // namespace roam
