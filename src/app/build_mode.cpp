/*
 * Turns build mode on and off, and keeps the HUD, both tutorials and held items in step with it.
 * `Switch` only tests the rules and opens or closes the panel. The panel's open and close events
 * then run `Entered` and `Left`, which change `bBuildMode`, so the mode ends the same way however
 * the panel is closed. In between, `OpenSlot` hands a tapped slot to the picker, and `Left`
 * accepts whatever slot is still open there.
 */
#include "app/build_mode.h"

#include <algorithm>

#include "app/hud.h"
#include "app/hud/shared.h"
#include "app/loading_screen.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/scene_state.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/item_pool.h"
#include "items/room_manager.h"
#include "menus/decoration_picker.h"
#include "menus/decoration_slot.h"
#include "platform/animation/animator.h"
#include "platform/scene/type.h"
#include "platform/ui/slider.h"
#include "player/hud_panel.h"
#include "progression/missions/town_mission_system.h"

namespace roam {

using namespace hud;

namespace {

constexpr float kClosestBuildZoom = 0.5f;  ///< On the zoom slider.

// Serves the town's and the treehouse's tutorial alike, as both enums have these step names. The
// last test goes by the order of the steps, so a step added after TUTORIALENDTEXT offers the
// button too.
template <class Step>
bool OffersBuildButton(Step step) {
    return step == Step::BUILDMODE || step == Step::BUILDCLOSE || step > Step::TUTORIALENDTEXT;
}

bool IsIntroRunning(Ref<Object> intro) { return intro && !gin::IsTutorialFinished(); }

// Callers ask `IsIntroRunning` first, so the intro is not null here.
bool IsIntroWaiting(Ref<Object> intro) { return intro->Find<Animator>()->StateName() == "intro_03_wait"; }

void DropPooledItems() {
    const auto pool = ItemPool::Instance();
    if (!pool) return;
    // Walks a copy of the list, so the loop stays valid even if dropping or destroying an item
    // changes the pool.
    for (const Ref<DollhouseItem>& item : std::vector(pool->stored_items)) {
        if (!item) continue;
        item->DropToGround();
        if (item->category == DollhouseItemCategory::FOOD && item->isClone) item->object->Destroy();
    }
}

ItemList NewDecorations() {
    // A copy, so the filter below leaves the catalogue's own list as it was.
    ItemList found = LocalItemData::Instance() ? LocalItemData::Instance()->newItems : ItemList{};
    std::erase_if(found, [](const ItemDescriptor* item) { return item->type != "customization"; });
    return found;
}

}  // namespace

ROAM_COMPONENT(BuildMode);

void BuildMode::Describe(Type<BuildMode>& type) {
    type.Field("panel", &BuildMode::panel).Required();
    type.Field("button", &BuildMode::button);
    type.Field("closeButton", &BuildMode::closeButton);
    type.Field("newMark", &BuildMode::newMark);
    type.Field("picker", &BuildMode::picker);
    type.Method("Switch", &BuildMode::Switch);
    type.Method("Entered", &BuildMode::Entered);
    type.Method("Left", &BuildMode::Left);
}

void BuildMode::Switch() {
    const Ref<main_ui> hud = main_ui::Instance();
    if (!hud) return;
    // Each scene follows its own tutorial; outside the treehouse the scene must also have finished
    // loading.
    const bool offered = InTreehouse() ? OffersBuildButton(gin::GetTreehouseTutorialState())
                                       : loadingscreen::IsSceneReady() && OffersBuildButton(gin::GetTutorialState());
    if (!offered || (IsIntroRunning(hud->introObject) && !IsIntroWaiting(hud->introObject))) return Refuse();
    // During a town mission the panel is neither closed nor opened: the press only drops what is
    // held.
    if (hud->bBuildMode && !TownMissionSystem::IsRunning())
        return HudPanel::Close(panel);  // Left lets go of the items.
    hud->ForceItemDropToGround();
    if (!TownMissionSystem::IsRunning()) HudPanel::Open(panel);
}

void BuildMode::Stop() {
    const Ref<BuildMode> mode = Instance();
    // The test of `bBuildMode` keeps this from opening the mode. As it goes through `Switch`, a
    // tutorial or mission can still hold the mode open.
    if (mode && HudState::Current() && HudState::Current()->bBuildMode) mode->Switch();
}

void BuildMode::Refuse() {
    AudioSystem::PlaySound(SoundEffect::UI_BUILDING_NOT_AVAILABLE);
    if (const Ref<Animator> answer = button ? button->Find<Animator>() : nullptr) answer->SetTrigger("refused");
}

void BuildMode::Entered() {
    const Ref<main_ui> hud = main_ui::Instance();
    hud->CompleteTutorialState(TutorialState::BUILDMODE);
    hud->CompleteTreehouseTutorialState(TreehouseTutorialState::BUILDMODE);
    AudioSystem::PlaySound(SoundEffect::UI_BUILDMODE);
    hud->bBuildMode = true;
    hud->SetFlag("buildmode", true);
    PutDollMenuAway();
    if (hud->IsInventoryShown()) hud->CloseWardrobe();
    // Raises the zoom but never lowers it: a slider at 0.3 goes to 0.5, one at 0.8 stays.
    if (hud->zoomSlider && hud->zoomSlider->Value() < kClosestBuildZoom) hud->zoomSlider->SetValue(kClosestBuildZoom);
    if (const auto backend = BackendHub::Instance()) backend->Analytics_OpenTownEditor();
    for (const ItemDescriptor* item : NewDecorations()) RedDot::MarkAsNew(item->animationSkin, true);
}

void BuildMode::Left() {
    const Ref<main_ui> hud = main_ui::Instance();
    hud->ForceItemDropToGround();  // Also when the back key closes it.
    hud->CompleteTutorialState(TutorialState::BUILDCLOSE);
    hud->CompleteTreehouseTutorialState(TreehouseTutorialState::BUILDCLOSE);
    // Runs before `bBuildMode` is cleared, so the open slot is accepted while the mode still
    // counts as on.
    if (const auto slots = PartOf<customization_ui>(picker); slots && slots->currentReddot) slots->Accept();
    hud->SetFlag("buildmode", false);
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    hud->bBuildMode = false;
    if (const auto backend = BackendHub::Instance()) backend->Analytics_CloseTownEditor();

    // The two flags fall separately. If the one new decoration left is not for the town,
    // `newItemInBuildmode` stays and `newTownItemInBuild` is cleared, so `Update` shows the mark
    // indoors only.
    const ItemList unseen = NewDecorations();
    if (unseen.empty()) hud->newItemInBuildmode = false;
    if (std::ranges::none_of(unseen, [](const ItemDescriptor* item) { return item->subCategory == "town"; })) {
        hud->newTownItemInBuild = false;
    }
    DropPooledItems();
}

void BuildMode::PutDollMenuAway() {
    if (!dollmenu::Instance() || !dollmenu::Instance()->isOpened) return;
    CloseDollMenu();
    main_ui::Instance()->SetFlag("hide", false);
}

void BuildMode::OpenSlot(Ref<RedDot> slot) {
    const Ref<main_ui> hud = main_ui::Instance();
    if (!hud) return;
    // While the intro runs, a single slot answers, and only once the intro waits for it.
    if (IsIntroRunning(hud->introObject) && (!IsIntroWaiting(hud->introObject) || slot->strType != "town_bbq_area"))
        return;
    if (InTreehouse() && !gin::IsFreePlay() && slot->strType != "treehouse_sofa") return;
    const auto slots = PartOf<customization_ui>(picker);
    // A second tap on the slot already open changes nothing.
    if (!hud->bBuildMode || !slots || slots->currentReddot == slot) return;

    PutDollMenuAway();
    picker->SetActive(true);
    // The new slot is stored before `onOpen` runs, so the picker finds it there; the old one is
    // kept for the unmarking below.
    const Ref<RedDot> previous = std::exchange(slots->currentReddot, slot);
    if (slot->exclamationMark) slot->ShowNewMark(false);
    slots->onOpen(InTreehouse());
    if (previous) RedDot::UnmarkIfAllSeen(previous->strType);
}

void BuildMode::Update() {
    const Ref<main_ui> hud = main_ui::Instance();
    if (!hud) return;
    const bool playingAlone = !hud->isRecording && SceneState::IsSinglePlay();
    Show(button, playingAlone && !hud->bMissionMode && (InTown() || InTreehouse()));
    const bool newToBuild = hud->newItemInBuildmode && (hud->newTownItemInBuild || !NetworkRoomManager::IsOutdoors());
    if (newMark) newMark->SetBool("Set", newToBuild);
}

}  // namespace roam
