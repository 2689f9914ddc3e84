/*
 * Gives developers buttons that change the game's state directly: tutorial, inventory, currencies,
 * level, mail, banner, day and night, and picture quality. Access is decided in `IsAllowed`, which
 * `OpenDialog` asks before showing the panel and `Update` asks again each frame; the handlers
 * themselves do not ask. They are bound by name in `Describe` and act on the game's shared
 * objects, after testing that these exist. `RefreshControls` redraws the switches and quality
 * choices from the values in use, so a handler that changes one of those calls it last.
 */
#include "app/cheat_panel.h"

#include <algorithm>
#include <array>

#include "app/hud.h"
#include "backend/ad_system.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/build_settings.h"
#include "core/catalogue/catalogue.h"
#include "core/game_state.h"
#include "core/inventory_store.h"
#include "core/notifications_manager.h"
#include "core/scene_config.h"
#include "menus/coming_soon_sign.h"
#include "platform/device/device.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "progression/economy/coin_panel.h"
#include "progression/mail_system.h"

namespace roam {
namespace {

constexpr float kTutorialDelaySeconds = 2;
constexpr float kDeliveryWaitedSeconds = 10000;
// 365 days of 24 hours: 365 × 24 = 8760.
constexpr float kHoursInAYear = 8760;
constexpr int kFullQuality = 0;  ///< Of the device's quality levels.

/// The whole number typed in a field; none for anything else, and for 0, which asks for nothing.
std::optional<int> Amount(const Ref<InputField>& field) {
    if (!field) return std::nullopt;
    // Blanks around the number do not matter. Only 0 is dropped below, so a negative number that
    // `ParseInt` accepts is passed on to the caller.
    const std::optional<int> amount = ParseInt(Trim(field->Text()));
    return amount && *amount != 0 ? amount : std::nullopt;
}

void SetTutorialDelay() {
    if (HudState* hud = HudState::Current()) hud->tutorialDelay = kTutorialDelaySeconds;
}

}  // namespace

ROAM_COMPONENT(cheatpanel);

void cheatpanel::Describe(Type<cheatpanel>& type) {
    type.Field("btnShowAllItems", &cheatpanel::btnShowAllItems);
    type.Field("btnDailyLimits", &cheatpanel::btnDailyLimits);
    type.Field("editHeartsToAdd", &cheatpanel::editHeartsToAdd);
    type.Field("editCoinsToAdd", &cheatpanel::editCoinsToAdd);
    type.Field("itemsToAdd", &cheatpanel::itemsToAdd);
    type.Field("edtSetUserLevel", &cheatpanel::edtSetUserLevel);
    type.Field("editTokensToAdd", &cheatpanel::editTokensToAdd);
    type.Field("txtTutorialResetText", &cheatpanel::txtTutorialResetText);
    type.Method("OpenDialog", &cheatpanel::OpenDialog);
    type.Method("OnCloseClicked", &cheatpanel::OnCloseClicked);
    type.Method("ResetTutorial", &cheatpanel::ResetTutorial);
    type.Method("ResetInventory", &cheatpanel::ResetInventory);
    type.Method("OnShowAllItemsClicked", &cheatpanel::OnShowAllItemsClicked);
    type.Method("OnDailyLimitsClicked", &cheatpanel::OnDailyLimitsClicked);
    type.Method("OnAddCoinsClicked", &cheatpanel::OnAddCoinsClicked);
    type.Method("OnAddHeartsClicked", &cheatpanel::OnAddHeartsClicked);
    type.Method("OnAddTokensClicked", &cheatpanel::OnAddTokensClicked);
    type.Method("OnLevelUpClicked", &cheatpanel::OnLevelUpClicked);
    type.Method("OnSetLevelClicked", &cheatpanel::OnSetLevelClicked);
    type.Method("OnGetGiftClicked", &cheatpanel::OnGetGiftClicked);
    type.Method("OnGetDailyFreeGiftClicked", &cheatpanel::OnGetDailyFreeGiftClicked);
    type.Method("OnTriggerRegistrationRemainderClicked", &cheatpanel::OnTriggerRegistrationRemainderClicked);
    type.Method("OnSendTestNotificationClicked", &cheatpanel::OnSendTestNotificationClicked);
    type.Method("AddSpecificInventoryItem", &cheatpanel::AddSpecificInventoryItem);
    type.Field("btnBannerCheat", &cheatpanel::btnBannerCheat);
    type.Method("OnGetDeliveryClicked", &cheatpanel::OnGetDeliveryClicked);
    type.Method("OnComingSoonUnlockNow", &cheatpanel::OnComingSoonUnlockNow);
    type.Method("DayNightSwitchTest", &cheatpanel::DayNightSwitchTest);
    type.Method("BannerCheat", &cheatpanel::BannerCheat);
    type.Field("qualityDropdown", &cheatpanel::qualityDropdown);
    type.Field("currentQualityText", &cheatpanel::currentQualityText);
    type.Method("SetQuality", &cheatpanel::SetQuality);
}

bool cheatpanel::IsAllowed() {
    // The build's own switch is enough, even with no backend. Otherwise a hub must exist and its
    // user must be a developer, so without a hub the answer is no.
    if (globalconfig::allowcheats) return true;
    const auto hub = BackendHub::Instance();
    return hub && hub->user.IsDeveloper();
}

void cheatpanel::Update() {
    // Whoever opened it, a player who may not use it does not keep it open.
    if (!IsAllowed()) OnCloseClicked();
    if (currentQualityText) currentQualityText->SetText("Current Quality: " + QualityName(Device::QualityLevel()));
}

void cheatpanel::OpenDialog() {
    if (!IsAllowed()) return Log::Warn("The developers' panel is not for this player");
    object->SetActive(true);
    if (txtTutorialResetText) {
        // The state is read once, on opening; the text does not follow the tutorial while the
        // panel stays open.
        txtTutorialResetText->SetText(Concat("Reset tutorial (current state: ", NameOf(gin::GetTutorialState()), ")"));
    }
    RefreshControls();
}

void cheatpanel::OnCloseClicked() { object->SetActive(false); }

void cheatpanel::ResetTutorial() {
    gin::SetForcedMissionState(0);
    gin::SetTutorialState(TutorialState::INIT);
    // Sets the HUD's `tutorialDelay` to 2 seconds; without a current HUD state the reset goes
    // ahead with no delay.
    SetTutorialDelay();
    OnCloseClicked();
}

void cheatpanel::ResetInventory() {
    if (const auto store = InventoryStore::Instance()) store->ResetInventory();
    if (const auto catalogue = LocalItemData::Instance()) {
        // The usage records stay in the catalogue; only their new state is cleared, one key at a
        // time.
        for (auto& [key, stat] : catalogue->usageStatistics) catalogue->SetNewState(key, false);
    }
}

void cheatpanel::OnShowAllItemsClicked() {
    gin::cheat_show_all_items = !gin::cheat_show_all_items;
    RefreshControls();
}

void cheatpanel::OnDailyLimitsClicked() {
    gin::cheat_bypass_daily_limits = !gin::cheat_bypass_daily_limits;
    RefreshControls();
}

void cheatpanel::OnAddCoinsClicked() {
    const auto coins = coin_panel::Instance();
    // The coins go through the coin panel and not straight to the user, so the number on screen
    // counts along. Without a panel nothing is added.
    if (const auto amount = Amount(editCoinsToAdd); amount && coins) coins->Coin_Animate("Cheat", *amount, "");
}

void cheatpanel::OnAddHeartsClicked() {
    const auto hub = BackendHub::Instance();
    if (const auto amount = Amount(editHeartsToAdd); amount && hub) hub->user.AddHeart("cheat", *amount, true, false);
}

void cheatpanel::OnAddTokensClicked() {
    const auto hub = BackendHub::Instance();
    if (const auto amount = Amount(editTokensToAdd); amount && hub) hub->user.AddPassToken("cheat", *amount);
}

void cheatpanel::OnLevelUpClicked() {
    if (const auto hub = BackendHub::Instance()) {
        // Adds just the experience that is missing. With 350 points and a threshold of 500, it
        // adds 150. If the threshold is not above what the player has, as when the table has no
        // such level, nothing is added.
        const int next = hub->GetXPForNextLevel(hub->user.level + 1);
        if (next > hub->user.xp) hub->user.AddXP("cheat", next - hub->user.xp);
    }
    OnCloseClicked();
}

void cheatpanel::OnSetLevelClicked() {
    // Does not use `Amount`, as that would drop a 0; here 0 is a valid entry, which `SetLevel`
    // raises to 1.
    const std::optional<int> level = edtSetUserLevel ? ParseInt(Trim(edtSetUserLevel->Text())) : std::nullopt;
    if (level) SetLevel(*level);
}

void cheatpanel::SetLevel(int level) {
    const auto hub = BackendHub::Instance();
    if (!hub) return;
    // Out of range input is moved to the nearest end: 0 becomes 1 and 250 becomes 100.
    level = std::clamp(level, kLowestLevel, kHighestLevel);
    int threshold = -1;
    // A negative threshold means that the table has no such level, so the search walks down to one
    // that it has. If the table ended at 60, a request for 80 would try 80 to 61 in vain and take
    // the threshold of 60. The level itself is still set to 80.
    for (int known = level; known >= kLowestLevel && threshold < 0; --known) threshold = hub->GetXPForNextLevel(known);
    hub->user.level = level;
    const int before = hub->user.xp;
    // If no level gave a threshold, it is still -1 here and the experience becomes 0.
    hub->user.xp = std::max(threshold, 0);
    // Logs the change and not the new total, so going down gives a negative number: from 900 to
    // 500 it is -400.
    hub->Analytics_LogXPEarnings("cheat", hub->user.xp - before);
    // Level and experience were set directly on the user and not through `AddXP`, so the profile
    // is written here.
    hub->DatabaseWriteProfile();
}

void cheatpanel::OnGetGiftClicked() {
    OnCloseClicked();
    if (const auto hub = BackendHub::Instance()) hub->user.cheatGetGift();
}

void cheatpanel::OnGetDailyFreeGiftClicked() {
    OnCloseClicked();
    if (const auto hub = BackendHub::Instance()) hub->user.cheatGetDailyGift();
    if (const auto hud = main_ui::Instance()) hud->DailyGiftShowCheat();
}

void cheatpanel::OnTriggerRegistrationRemainderClicked() {
    OnCloseClicked();
    if (const auto hub = BackendHub::Instance()) hub->user.cheatRegistrationRemainder();
}

void cheatpanel::OnSendTestNotificationClicked() {
    if (const auto notifications = NotificationsManager::Instance()) notifications->SendTestNotification();
}

void cheatpanel::AddSpecificInventoryItem() {
    const auto store = InventoryStore::Instance();
    const auto catalogue = LocalItemData::Instance();
    if (!itemsToAdd || !store || !catalogue) return;
    const std::string id = Trim(itemsToAdd->Text());
    // An item that the player already has is not added again, nor marked as new.
    if (store->HaveItem(id)) return Log::Info("Already have the item!");
    bool added = false;
    for (const ItemDescriptor* item : catalogue->items) {
        if (item->itemID != id) continue;
        added = true;
        store->AddItemToInventory(id, 1, "", true);
        catalogue->SetNewState(id, true);
        // `newItems` holds pointers to catalogue entries, so comparing pointers is enough to keep
        // an item from being listed twice.
        if (std::ranges::find(catalogue->newItems, item) == catalogue->newItems.end()) {
            catalogue->newItems.push_back(item);
        }
        catalogue->SaveUsageStatistics();
        Log::Info(id, " Added to inventoy!");
    }
    if (!added) return Log::Warn("There is no item with this ID!");
    HudState* hud = HudState::Current();
    if (!hud || catalogue->newItems.empty()) return;
    const ItemDescriptor& last = *catalogue->newItems.back();
    // The type decides which mark lights up. A decoration raises build mode's flag, and a town one
    // also `newTownItemInBuild`, without which `BuildMode` shows no mark outdoors. Anything else
    // raises the inventory's flag.
    if (last.type == "customization") {
        hud->newItemInBuildmode = true;
        if (last.subCategory == "town") hud->newTownItemInBuild = true;
    } else {
        hud->newItemInInventory = true;
    }
}

void cheatpanel::OnGetDeliveryClicked() {
    const auto catalogue = LocalItemData::Instance();
    // The mail system is only tested for being there; the state changed below lives in the
    // catalogue.
    if (!MailSystem::Instance() || !catalogue) return;
    // State and timer are set together, so a timer value from before does not carry over into
    // WAITING.
    catalogue->mailSystemState.mailState = MailSystemState::MailState::WAITING;
    catalogue->mailSystemState.waitingTimer = kDeliveryWaitedSeconds;
}

void cheatpanel::OnComingSoonUnlockNow() {
    // Signs that are inactive at the moment are changed too.
    for (const Ref<comingsoonUI>& sign : Scenes::FindAll<comingsoonUI>(Inactive::Include)) sign->hours = kHoursInAYear;
}

void cheatpanel::DayNightSwitchTest() {
    const auto scene = SceneConfig::Instance();
    if (!scene) return;
    // Only the scene's tinting is read, and both values are then set from it. If `gin::isNight`
    // had come to differ from the tinting, one press brings them back together.
    const bool night = !scene->useTinting;
    scene->useTinting = night;
    gin::isNight = night;
}

void cheatpanel::BannerCheat() {
    if (const auto ads = AdSystem::Instance()) ads->BannerCheatSwitch();
    RefreshControls();
}

std::string cheatpanel::QualityName(int level) {
    static constexpr std::array<const char*, 3> kNames{"Full", "Low", "Very low"};
    // A level outside the table is shown as its number, so level 1 gives "Low" and level 3 gives
    // "3".
    return HasIndex(kNames, level) ? kNames[static_cast<size_t>(level)] : Concat(level);
}

void cheatpanel::SetQuality(int level) {
    if (level == Device::QualityLevel()) return;
    Device::SetQualityLevel(level);
    // The pictures of the dolls' skins follow the level: a lower one loads them at half size.
    gin::bLowRes = Device::QualityLevel() != kFullQuality;
    // The level is read back from the device, so the stored value is the one really in use, even
    // if the device did not take the level asked for.
    Preferences::SetInt("currQuality", Device::QualityLevel());
    Preferences::Flush();
    RefreshControls();
}

// For plain switches, whose label is replaced by ON or OFF. The quality choices use `ShowChosen`
// directly, as they must keep their own names.
void cheatpanel::ShowToggle(const Ref<Object>& button, bool on) {
    if (!button) return;
    if (const auto label = button->FindInChildren<Label>()) label->SetText(on ? "ON" : "OFF");
    ShowChosen(button, on);
}

void cheatpanel::ShowChosen(const Ref<Object>& button, bool on) {
    // Parsed once and shared by all buttons. The results are used without a test, so both strings
    // must stay valid colours.
    static const Color kOn = *Color::Parse("#4CC76A"), kOff = *Color::Parse("#FF6B7A");
    // The colour goes on the child named "face"; a button without that child, or without an image
    // on it, keeps its look.
    if (const auto face = button ? button->FindChild("face") : nullptr) {
        if (const auto image = face->Find<Image>()) image->color = on ? kOn : kOff;
    }
}

void cheatpanel::RefreshControls() {
    ShowToggle(btnShowAllItems, gin::cheat_show_all_items);
    ShowToggle(btnDailyLimits, gin::cheat_bypass_daily_limits);
    // Shows whether the banner is visible at this moment, not a remembered choice.
    if (const auto ads = AdSystem::Instance()) ShowToggle(btnBannerCheat, ads->IsBannerVisible());
    // Returns when there is no quality list, so a control added below this line would not be
    // refreshed without one.
    if (!qualityDropdown) return;
    for (const Ref<Object>& choice : qualityDropdown->Children()) {
        // Choices are recognised by object name: at level 1 the child "quality_1" turns green and
        // its siblings red. A child with any other kind of name is always shown as off.
        ShowChosen(choice, choice->name == Concat("quality_", Device::QualityLevel()));
    }
}

}  // namespace roam
