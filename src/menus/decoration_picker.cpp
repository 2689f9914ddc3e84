/*
 * Slides a strip of decorations into view and lets the player try them on one slot.
 * `currentReddot` must be set before `onOpen`, which fills the strip with the owned items that fit
 * that slot. A click loads the item onto the slot at once; `Accept` keeps it and `Cancel` loads
 * `previousItemId` back. Both end in `onClose`, which lets go of the slot. `stateTimer` drives the
 * slide, and while it is 0 `Update` does no more than look for the result of a reward video.
 */
#include "menus/decoration_picker.h"

#include <algorithm>

#include "avatar/character_renderer.h"
#include "avatar/panels/item_tile.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/catalogue/catalogue.h"
#include "core/hud_state.h"
#include "core/inventory_store.h"
#include "core/scene_names.h"
#include "items/room_manager.h"
#include "menus/decoration_slot.h"
#include "platform/audio/sound.h"
#include "platform/lists.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "player/follow_cam.h"

namespace roam {

namespace {

// In canvas units and seconds.
constexpr float kTileSpacing = 340;
constexpr float kClosedY = -600;
constexpr float kSlideSpeed = 1600;
// Not 0, since `Update` takes a timer of 0 to mean closed and would never start the slide.
constexpr float kSlideHeadStart = 0.01f;
// At this time the strip stands at -600 + 0.25 * 1600 = -200, from where it slides out.
constexpr float kClosingSeconds = 0.25f;
constexpr float kLongestSlide = 10;
constexpr float kGlideRate = 4;

/// In the order of `upgradeSounds`.
constexpr std::string_view kKindsWithSound[] = {"town_lamp",      "town_fountain", "town_tree",
                                                "town_balloon",   "town_bench",    "town_inflatable_animal",
                                                "town_pool_area", "town_car"};
// These stay silent in `PlayConfirmation` even where their kind has a sound.
constexpr std::string_view kDryPools[] = {"pool_area_00", "pool_area_01"};

/// Whether the tutorial of the present scene has come to its step.
bool HasReached(TutorialState town, TreehouseTutorialState treehouse) {
    if (Scenes::ActiveName() == kTreehouseScene) return gin::GetTreehouseTutorialState() >= treehouse;
    return gin::GetTutorialState() >= town;
}

bool IsTutorialOver() { return HasReached(TutorialState::FINISHED, TreehouseTutorialState::FINISHED); }

// Without a slot the camera loses its target.
void AimCamera(const Ref<RedDot>& slot) {
    const auto camera = FollowCam::Instance();
    if (camera && slot) {
        camera->GlideTo(slot->object, slot->centerOffsetY);
    } else if (camera) {
        camera->targetObject = nullptr;
    }
}

}  // namespace

ROAM_COMPONENT(customization_ui);

void customization_ui::Describe(Type<customization_ui>& type) {
    type.Field("refItemPanel", &customization_ui::refItemPanel).Required();
    type.Field("content", &customization_ui::content).Required();
    type.Field("acceptButton", &customization_ui::acceptButton).Required();
    type.Field("upgradeSounds", &customization_ui::upgradeSounds);
    type.Field("customizationUnlock", &customization_ui::customizationUnlock);
    type.Field("currentReddot", &customization_ui::currentReddot).InspectOnly();
    type.Method("Accept", &customization_ui::Accept);
    type.Method("Cancel", &customization_ui::Cancel);
    type.Method("onScroll", &customization_ui::onScroll);
}

void customization_ui::Wake() {
    // `Slide` does not run before the first `onOpen`, so the strip has to be put out of view here.
    object->SetLocalPosition(object->LocalPosition().WithY(kClosedY));
    Singleton::Wake();
}

void customization_ui::onOpen(bool isTreehouse) {
    if (isTreehouse) {
        HudState::Current()->CompleteTreehouseTutorialState(TreehouseTutorialState::TAPONSOFA);
    } else {
        HudState::Current()->CompleteTutorialState(TutorialState::GARDENAREA);
        AimCamera(currentReddot);
    }
    AudioSystem::PlaySound(SoundEffect::UI_OPEN_CUSTOMIZATION);
    bFinish = false;
    // If it is reopened while it still slides out, the timer keeps its value and the strip turns
    // round where it is.
    if (stateTimer == 0) stateTimer = kSlideHeadStart;
    Refresh();
}

ItemList customization_ui::Choices() const {
    const auto catalogue = LocalItemData::Instance();
    const auto inventory = InventoryStore::Instance();
    ItemList choices;
    if (!catalogue) return choices;
    for (const ItemDescriptor* item : catalogue->items) {
        if (item->type != "customization" || item->availability == "NA") continue;
        // The item "empty" is matched by its ID, not its kind, and is offered just to slots that
        // have it as their default.
        const bool fits = item->animationSkin == currentReddot->strType ||
                          (item->itemID == "empty" && currentReddot->defaultItemId == "empty");
        if (fits && (gin::cheat_show_all_items || (inventory && inventory->HaveItem(item->itemID)))) {
            choices.push_back(item);
        }
    }
    return choices;
}

void customization_ui::Refresh() {
    // The list is emptied before the tiles go, so it holds none of the old ones while the new are
    // made.
    for (const auto& tile : std::exchange(itemPanels, {})) {
        tile->object->SetActive(false);
        tile->object->Destroy();
    }
    Assets::ReleaseUnused();

    const ItemList choices = Choices();
    const int count = Count(choices);
    scrollDelta = 0;
    for (int i = 0; i < count; ++i) {
        const auto tile = Instantiate(refItemPanel, {.parent = content})->Find<itempanelext>();
        tile->object->name = choices[i]->itemID;  // The tutorial's hand looks for it.
        tile->object->SetLocalPosition({kTileSpacing * i, 0});
        tile->bLocked = false;
        tile->SetItem(choices[i], nullptr);
        itemPanels.push_back(tile);
        // The shown one glides to the second place of the view, or as the last one to the third.
        const int place = i == count - 1 ? 2 : std::min(i, 1);
        // With ten tiles, number 5 gets 340 * (1 - 5) = -1360 and number 9, the last, 340 * (2 -
        // 9) = -2380. Number 0 needs no glide.
        if (choices[i]->itemID == currentReddot->currentItemId) scrollDelta = kTileSpacing * (place - i);
    }
    // `scrollDelta` was reckoned from this position, so the strip must start there whatever it was
    // scrolled to before.
    Widget::Of(content)->SetAnchoredPosition({});
    // `Update` compares this width with the view's to tell whether there is anything to scroll.
    Widget::Of(content)->SetWidth(kTileSpacing * count);
    SetItemStates();
}

void customization_ui::SetItemStates() {
    for (const auto& tile : itemPanels) {
        const bool isShown = tile->itemDescriptor->itemID == currentReddot->currentItemId;
        tile->SetState(isShown);
        tile->Select(isShown);
    }
}

void customization_ui::ClickItem(const std::string& itemid) {
    if (!currentReddot) return;
    // Also when it is shown already: a town tutorial that was broken off finds the barbecue in its place.
    if (itemid == "bbq_area_01") HudState::Current()->CompleteTutorialState(TutorialState::BBQ);
    if (itemid == "sofa_normal_01")
        HudState::Current()->CompleteTreehouseTutorialState(TreehouseTutorialState::SELECTSOFA);
    // Without this, a click on the shown decoration would load it again and replay its animation.
    if (itemid == currentReddot->currentItemId) return;
    AudioSystem::PlaySound(SoundEffect::UI_CUSTOM_ITEM);
    currentReddot->LoadItem(itemid, true, false);
    // Comes after `LoadItem`, which can settle on the slot's default instead of `itemid`; the
    // tiles are marked by what the slot now has.
    SetItemStates();
}

void customization_ui::Accept() {
    // Until the tutorial of the scene has come to this step, the button does nothing.
    if (!HasReached(TutorialState::BBQOK, TreehouseTutorialState::SOFAOK)) return;
    HudState::Current()->CompleteTutorialState(TutorialState::BBQOK);
    HudState::Current()->CompleteTreehouseTutorialState(TreehouseTutorialState::SOFAOK);
    if (!currentReddot) return;
    const ItemDescriptor* item = LocalItemData::Instance()->GetItemDescriptor(currentReddot->currentItemId);
    AudioSystem::PlaySound(SoundEffect::UI_CONFIRM_CUSTOM);
    if (item) PlayConfirmation(*item);
    // Has to come before `onClose`, which clears `currentReddot`.
    currentReddot->SetPreviousId();
    onClose();
    if (const auto hub = BackendHub::Instance(); hub && item)
        hub->Analytics_LogCustomization(item->itemID, item->rarity);
}

void customization_ui::PlayConfirmation(const ItemDescriptor& item) const {
    // The position of the kind is also that of its sound: "town_fountain" is second and plays
    // `upgradeSounds[1]`. A kind that is not listed, or a list of sounds that is too short, gives
    // silence.
    const int index = IndexOf(kKindsWithSound, item.animationSkin);
    if (HasIndex(upgradeSounds, index) && !Includes(kDryPools, item.itemID)) {
        AudioSystem::PlayExternalSound(upgradeSounds[index]);
    }
}

void customization_ui::Cancel() {
    if (!IsTutorialOver() || !currentReddot) return;
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    // Goes the way of a click, so nothing is loaded if the kept decoration is the one shown.
    ClickItem(currentReddot->previousItemId);
    onClose();
}

// Needs `currentReddot`, which `Accept` and `Cancel` check before they call.
void customization_ui::onClose() {
    const auto hud = HudState::Current();
    const auto room = NetworkRoomManager::Instance();
    hud->CompleteTutorialState(TutorialState::CLOSEINVENTORY);
    AimCamera(nullptr);
    bFinish = true;
    // An open strip's timer may have run up to 10. Counting down from there, it would stand still
    // for more than nine seconds before it moved.
    stateTimer = std::min(stateTimer, kClosingSeconds);
    if (hud->targetDoll && room && room->characterRenderer) {
        const auto preview = room->characterRenderer->Find<CharacterRenderer>();
        preview->CopyDoll(hud->targetDoll, false);
        preview->GenerateSkin();
    }
    // The slot is let go here, which also ends its pulse in build mode. Its kind loses the mark if
    // nothing new of that kind is left.
    RedDot::UnmarkIfAllSeen(std::exchange(currentReddot, nullptr)->strType);
    hud->ForceItemDropToGround();
    Assets::ReleaseUnused();
}

void customization_ui::onScroll(bool bLeft) {
    if (!IsTutorialOver()) return;
    AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    // Adds to what is still to glide, so quick taps add up: two to the left make 680.
    scrollDelta += bLeft ? kTileSpacing : -kTileSpacing;
}

void customization_ui::Update() {
    // Comes before the test for closed, so that a video's result is taken even when the strip is
    // not open.
    FollowVideo();
    if (stateTimer == 0) return;
    const auto view = content->FindInParents<ScrollView>();
    // Dragging is held back until the tutorial has reached this step.
    view->horizontal = HasReached(TutorialState::BUILDCLOSE, TreehouseTutorialState::BUILDCLOSE);
    // A strip that is all in view, or is under a finger, has nowhere to glide.
    if (view->IsDragging() || Widget::Of(content)->Size().x <= Widget::Of(view->object)->Size().x) scrollDelta = 0;
    // The glide slows as it nears its end: with 340 to go and 60 frames a second, the first step
    // is 340 * 4 / 60, about 23 units, and each later one is smaller.
    const float step = scrollDelta * kGlideRate * Time::Delta();
    content->SetLocalPosition(content->LocalPosition() + Vec3{step, 0});
    scrollDelta -= step;
    Slide();
}

void customization_ui::FollowVideo() {
    const auto result = AdSystem::TakeResult(AdSystem::UnlockType::CUSTOMIZATION);
    const auto hub = BackendHub::Instance();
    if (result == AdSystem::VideoResult::NotRewarded) hub->Analytics_LogRewardVideoClosed("customization", false);
    if (result != AdSystem::VideoResult::Rewarded || !currentReddot) return;
    currentReddot->PlayNewParticle();
    AudioSystem::PlayExternalSound(customizationUnlock);
    // The unlocking and its saving use `currentItemId` of the slot, so they come before `Accept`,
    // which closes the strip and clears the slot.
    LocalItemData::Instance()->UnlockItemTimed(currentReddot->currentItemId);
    hub->Analytics_UnlockItem("advert", "customization", currentReddot->currentItemId, "customization");
    LocalItemData::Instance()->SaveUsageStatistics();
    Accept();
}

void customization_ui::Slide() {
    // Opening counts up and closing counts down to 0, after which `Update` leaves the strip alone.
    stateTimer = MoveTowards(stateTimer, bFinish ? 0 : kLongestSlide, Time::Delta());
    // After 0.1 seconds the height is -600 + 160 = -440. It reaches 0 after 0.375 seconds and is
    // held there while the timer runs on.
    object->SetLocalPosition(object->LocalPosition().WithY(std::min(0.0f, kClosedY + stateTimer * kSlideSpeed)));
}

}  // namespace roam
