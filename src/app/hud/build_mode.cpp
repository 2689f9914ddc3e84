/*
 * Switches the HUD in and out of decorating and opens the decoration picker for a tapped slot
 * while that mode is on. SwitchBuildMode is the gate: it checks the tutorials and the intro, puts
 * items down, and then calls EnterBuildMode or LeaveBuildMode, which keep bBuildMode and the
 * "buildmode" flag in step. NewDecorations serves both ends, marking slots on the way in and
 * deciding on the way out which badges may go. SwitchBuildPanel refuses to work outside the mode,
 * so entering has to come first.
 */
#include <algorithm>

#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "avatar/character_renderer.h"
#include "avatar/panels/wardrobe_panel.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "items/item/dollhouse_item.h"
#include "items/item_pool.h"
#include "menus/decoration_picker.h"
#include "menus/decoration_slot.h"
#include "menus/doll_menu.h"
#include "platform/animation/animator.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "progression/missions/town_mission_system.h"

namespace roam {

using namespace hud;

namespace {

constexpr float kClosestBuildZoom = 0.5f;  ///< On the zoom slider.
constexpr float kDropReach = 1;            ///< Screens from the middle of the view.

// A template because the town and the treehouse have separate step enums. The last test relies on
// the order of the enumerators: a step placed after TUTORIALENDTEXT offers the button by itself.
template <class Step>
bool OffersBuildButton(Step step) {
    return step == Step::BUILDMODE || step == Step::BUILDCLOSE || step > Step::TUTORIALENDTEXT;
}

bool IsIntroRunning(Ref<Object> intro) { return intro && !gin::IsTutorialFinished(); }

// Needs a live intro. Both callers ask IsIntroRunning first, whose null test covers the access
// here.
bool IsIntroWaiting(Ref<Object> intro) { return intro->Find<Animator>()->StateName() == "intro_03_wait"; }

// A viewport runs from 0 to 1, so a reach of 1 from its middle takes in half a screen beyond each
// edge: x = 1.4 is 0.9 away and counts, x = 1.6 is 1.1 away and does not.
bool IsNearView(Vec2 point) {
    const Vec2 offset = Camera::Main()->WorldToViewport(point) - Vec2{0.5f, 0.5f};
    return std::abs(offset.x) < kDropReach && std::abs(offset.y) < kDropReach;
}

void DropPooledItems() {
    const auto pool = ItemPool::Instance();
    if (!pool) return;
    // Walks a copy, so the loop stays valid if dropping or destroying an item changes the pool's
    // own list.
    for (const Ref<DollhouseItem>& item : std::vector(pool->stored_items)) {
        if (!item) continue;
        item->DropToGround();
        if (item->category == DollhouseItemCategory::FOOD && item->isClone) item->object->Destroy();
    }
}

ItemList NewDecorations() {
    // Works on a copy, so the filter below leaves the catalogue's list whole. Without a catalogue
    // the result is empty.
    ItemList found = LocalItemData::Instance() ? LocalItemData::Instance()->newItems : ItemList{};
    std::erase_if(found, [](const ItemDescriptor* item) { return item->type != "customization"; });
    return found;
}

}  // namespace

void main_ui::SwitchBuildMode() {
    const bool offered = InTreehouse() ? OffersBuildButton(gin::GetTreehouseTutorialState())
                                       : loadingscreen::IsSceneReady() && OffersBuildButton(gin::GetTutorialState());
    if (!offered || (IsIntroRunning(introObject) && !IsIntroWaiting(introObject))) return;
    // Comes before the mission test, so during a mission the button still puts items down though
    // the mode does not change.
    ForceItemDropToGround();
    if (TownMissionSystem::IsRunning()) return;
    bBuildMode ? LeaveBuildMode() : EnterBuildMode();
}

void main_ui::EnterBuildMode() {
    CompleteTutorialState(TutorialState::BUILDMODE);
    CompleteTreehouseTutorialState(TreehouseTutorialState::BUILDMODE);
    AudioSystem::PlaySound(SoundEffect::UI_BUILDMODE);
    bBuildMode = true;
    SetFlag("buildmode", true);
    SetFlag("toggle", false);
    PutDollMenuAway();
    if (IsInventoryShown()) Wardrobe()->onClose();
    // Raises a low zoom and leaves a higher one alone: 0.2 becomes 0.5, 0.8 stays.
    if (zoomSlider && zoomSlider->Value() < kClosestBuildZoom) zoomSlider->SetValue(kClosestBuildZoom);
    if (const auto hub = BackendHub::Instance()) hub->Analytics_OpenTownEditor();
    for (const ItemDescriptor* item : NewDecorations()) RedDot::MarkAsNew(item->animationSkin, true);
}

void main_ui::LeaveBuildMode() {
    CompleteTutorialState(TutorialState::BUILDCLOSE);
    CompleteTreehouseTutorialState(TreehouseTutorialState::BUILDCLOSE);
    // A slot still open in the picker is accepted first, while bBuildMode is still true.
    if (const auto picker = PartOf<customization_ui>(build_ui); picker && picker->currentReddot) picker->Accept();
    SetFlag("buildmode", false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    bBuildMode = false;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_CloseTownEditor();

    // Asked again on leaving, since the list may have changed since EnterBuildMode. An empty list
    // clears both badges; if just interior decorations remain, the town badge goes and the general
    // one stays.
    const ItemList unseen = NewDecorations();
    if (unseen.empty()) newItemInBuildmode = false;
    if (std::ranges::none_of(unseen, [](const ItemDescriptor* item) { return item->subCategory == "town"; })) {
        newTownItemInBuild = false;
    }
    DropPooledItems();
}

void main_ui::PutDollMenuAway() {
    if (!dollmenu::Instance() || !dollmenu::Instance()->isOpened) return;
    CloseDollMenu();
    SetFlag("hide", false);
}

void main_ui::SwitchBuildPanel(Ref<RedDot> reddot) {
    // While the intro runs, a slot opens only in its waiting state, and then just the barbecue
    // area.
    if (IsIntroRunning(introObject) && (!IsIntroWaiting(introObject) || reddot->strType != "town_bbq_area")) return;
    if (InTreehouse() && !IsFreePlay() && reddot->strType != "treehouse_sofa") return;
    const auto picker = PartOf<customization_ui>(build_ui);
    if (!bBuildMode || !picker || picker->currentReddot == reddot) return;

    PutDollMenuAway();
    build_ui->SetActive(true);
    // The new slot is stored before onOpen, which is not handed one. The old slot is kept aside so
    // that its mark can be settled once the picker has changed over.
    const Ref<RedDot> previous = std::exchange(picker->currentReddot, reddot);
    if (reddot->exclamationMark) reddot->ShowNewMark(false);
    picker->onOpen(InTreehouse());
    if (previous) RedDot::UnmarkIfAllSeen(previous->strType);
}

void main_ui::ForceItemDropToGround() {
    Log::Debug("Forcing items drop to ground.");
    const auto menu = dollmenu::Instance();
    // The camera test also protects IsNearView, which uses the main camera unchecked.
    if (!menu || !loadingscreen::IsSceneReady() || !Camera::Main()) return;
    for (const Ref<Object>& each : std::vector(menu->dolls)) {
        const auto doll = PartOf<DollhouseItem>(each);
        if (!doll || doll->onMenuBar || !IsNearView(each->Position().XY())) continue;
        doll->DropToGround();
        doll->OnPlaced();
        if (doll->cr) doll->cr->StopSpecialAnim();
        doll->isSkating = false;
    }
}

void main_ui::AdjustZoom(float amount) {
    if (!gin::IsTutorialFinished() && gin::GetTutorialState() != TutorialState::ZOOM) return;
    // The first press merely unfolds the zoom control. It returns before the slider moves, so it
    // does not complete the tutorial's ZOOM step either.
    if (!Flag("zoom_ext")) {
        SetFlag("zoom_ext", true);
        SetFlag("toggle", false);
        return;
    }
    if (zoomSlider) zoomSlider->SetValue(zoomSlider->Value() + amount);
    AudioSystem::PlaySound(SoundEffect::UI_ZOOM);
    CompleteTutorialState(TutorialState::ZOOM);
}

}  // namespace roam
