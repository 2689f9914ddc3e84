#pragma once

#include <string>

#include "platform/scene/component.h"

namespace roam {

class InputField;
class Label;

/// The developers' panel: resets, currencies, test switches, reminders and the quality level. It opens only for a
/// build started with `--developer` or a profile that the backend marks as a developer's; for any other player it
/// stays shut.
class cheatpanel : public Component {
public:
    static constexpr int kLowestLevel = 1, kHighestLevel = 100;

    static void Describe(Type<cheatpanel>& type);
    void Update() override;

    /// Whether this run or this player may use the panel.
    static bool IsAllowed();

    void OpenDialog();
    void OnCloseClicked();
    void ResetTutorial();
    void ResetInventory();
    void OnShowAllItemsClicked();
    void OnDailyLimitsClicked();
    void OnAddCoinsClicked();
    void OnAddHeartsClicked();
    void OnAddTokensClicked();
    void OnLevelUpClicked();
    void OnSetLevelClicked();
    void OnGetGiftClicked();
    void OnGetDailyFreeGiftClicked();
    void OnTriggerRegistrationRemainderClicked();
    void OnSendTestNotificationClicked();
    void AddSpecificInventoryItem();
    void OnGetDeliveryClicked();
    void OnComingSoonUnlockNow();
    void DayNightSwitchTest();
    void BannerCheat();

    /// Applies that quality level and keeps it for the next start, unless it is the one in use.
    void SetQuality(int level);
    /// The names of the quality levels, full first.
    static std::string QualityName(int level);

    /// Sets the player's level, kept to 1..100, and the experience that it takes. Past the last level of the table
    /// the experience is that of the last level there is.
    static void SetLevel(int level);

private:
    void RefreshControls();
    static void ShowToggle(const Ref<Object>& button, bool on);
    /// Green when on, red when off, keeping its words.
    static void ShowChosen(const Ref<Object>& button, bool on);

    Ref<Object> btnShowAllItems;
    Ref<Object> btnDailyLimits;
    Ref<Object> btnBannerCheat;
    Ref<InputField> editHeartsToAdd;
    Ref<InputField> editCoinsToAdd;
    Ref<InputField> itemsToAdd;
    Ref<InputField> edtSetUserLevel;
    Ref<InputField> editTokensToAdd;
    Ref<Label> txtTutorialResetText;
    Ref<Object> qualityDropdown;  ///< A button for each quality level; the one in use is marked.
    Ref<Label> currentQualityText;
};

}  // namespace roam
