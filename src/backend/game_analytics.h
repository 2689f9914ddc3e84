#pragma once

#include <string>
#include <vector>

#include "backend/usage_counters.h"
#include "platform/backend/analytics.h"

namespace roam {

class BackendHub;
struct DollTierDescriptor;
struct ItemDescriptor;
struct MissionDescriptor;

/// The game's analytics events, and the usage statistics behind them. It is a base of `BackendHub`, so the game says
/// `BackendHub::Instance()->Analytics_LogEvent(...)`.
class GameAnalytics {
public:
    using Parameters = std::vector<AnalyticsParameter>;

    /// The one way out. Adds what describes the player; drops what the configuration disables or comes too early.
    void Analytics_LogEvent(const std::string& eventName, const Parameters& incomeParameters = {});
    bool Analytics_IsEventDisabled(const std::string& eventName) const;

    // The vocabulary.

    static std::string GetFormattedSceneName(const std::string& name);
    /// Of a scene, or of the source of an earning.
    static std::string GetSceneTypeByName(const std::string& name);
    static std::string GetTutorialStepName(int state);
    static std::string GetMissionTypeString(int type);

    // Earning and spending.

    void Analytics_LogCoinEarnings(const std::string& source, int coins, const std::string& building);
    void Analytics_LogKeyEarnings(const std::string& source, const std::string& building, int keys);
    void Analytics_LogXPEarnings(const std::string& source, int xp);
    void Analytics_LogHeartEarnings(const std::string& source, int hearts);
    void Analytics_LogPassTokenEarnings(const std::string& source, int tokens);
    void Analytics_LogDailyGift(const std::string& scene, int day, const DollTierDescriptor& doll);
    void Analytics_LogHeartGift(const std::string& scene, const ItemDescriptor& item);
    void Analytics_LogItemEarned(const std::string& source, const ItemDescriptor& item, int boxID);
    void Analytics_LogLevelUP(int level, int itemCount, int coins);
    void Analytics_LogItemUsed(const ItemDescriptor& item);
    /// Not for the same item twice in a row.
    void Analytics_LogItemTried(const ItemDescriptor& item, int minLevel);
    void Analytics_LogItemPurchaseFailed(const ItemDescriptor& item, const std::string& reason);
    void Analytics_LogCustomization(const std::string& itemID, int rarity);

    // The tutorial. Each step reports the time since the one before.

    void Analytics_LogTutorialStart();
    void Analytics_LogTutorialCompleted(int state);
    void Analytics_LogTutorialSkipped(int state);

    // Videos, and what they unlock.

    void Analytics_ShowAd() { Analytics_LogEvent("show_ad"); }
    void Analytics_LogOffline(const std::string& source, const std::string& sourceID);
    void Analytics_LogRewardVideoStarted(const std::string& source);
    void Analytics_LogRewardVideoClosed(const std::string& source, bool rewarded);
    void Analytics_InventoryUnlockPopup(const std::string& source, bool watchVideo, bool adAvailable);
    void Analytics_UnlockItem(const std::string& source, const std::string& rewardType, const std::string& itemID,
                              const std::string& itemType);
    void Analytics_UnlockItem_without_ad(const std::string& source, const std::string& rewardType,
                                         const std::string& itemID, const std::string& itemType);
    void Analytics_Unlock_Mail(const std::string& source);

    // Single moments.

    void Analytics_LogPlayButtonPressed() { Analytics_LogEvent("play_button_pressed"); }
    void Analytics_LogNewAppPopupGenerated() { Analytics_LogEvent("newapp_popup_generated"); }
    void Analytics_LogNewAppPopupAppeared();
    void Analytics_LogNewAppPopupRedirected() { Analytics_LogEvent("newapp_popup_redirected"); }
    void Analytics_LogRegistrationActivated() { Analytics_LogEvent("user_activated"); }
    void Analytics_LogAttributionInstall(const std::string& campaign, const std::string& mediaSource,
                                         const std::string& status);
    void Analytics_LogMailPopup() { Analytics_LogEvent("mail_popup"); }
    void Analytics_LogMailDelivered() { Analytics_LogEvent("mail_delivered"); }
    void Analytics_LogScratchcardUnlocked(const std::string& location);
    /// Missions report nothing.
    void Analytics_LogMissionStarted(const MissionDescriptor&) {}
    void Analytics_LogMissionEnd(const MissionDescriptor&) {}

    // Play time and sessions. Time in the background does not count.

    int64_t GetTotalPlayTimeSec() const;
    void Analytics_LogSessionStart(bool bColdStart);
    void Analytics_LogSessionEnd(bool bBackgrounded);

    // Scenes.

    void StartLoadLocation(const std::string& scene_name);
    void SaveLastLocation(const std::string& scene_name, bool bReconnectOnly);
    void Analytics_LogSceneLoad(const std::string& scene, float loadingSeconds, const std::string& origin);
    void Analytics_LogSceneUnload(const std::string& scene, const std::string& target);
    /// Reports a long stay before the game goes to the background.
    void Analytics_LogSceneStatIfNeeded();
    void Analytics_IncActivityCount() { sceneUsage.activities++; }
    void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

    // Time in the wardrobe and in build mode.

    void Analytics_OpenInventory() { OpenPanel(inventoryUsage); }
    void Analytics_CloseInventory() { ClosePanel(inventoryUsage); }
    void Analytics_OpenTownEditor() { OpenPanel(townEditorUsage); }
    void Analytics_CloseTownEditor() { ClosePanel(townEditorUsage); }
    void Analytics_PauseUIStat();
    void Analytics_ResumeUIStat();
    void Analytics_InventoryPauseOnVideo(bool bPaused);
    void Analytics_FlushUIStat();

    // What is worn longest.

    void Analytics_LogActiveDoll(const std::string& sDollID) { RecordItemStat("doll", sDollID); }
    void Analytics_LogActiveParts(const std::string& sPart, const std::string& sItemID) {
        RecordItemStat(sPart, sItemID);
    }
    /// Counts this frame.
    void RecordItemStat(const std::string& sPartID, const std::string& sItemID);
    /// "NA" when nothing was worn there.
    std::string GetMostUsedItem(const std::string& sPartID) const;
    float GetMostUsedItemTime(const std::string& sPartID) const;
    void Analytics_SendItemStat();

    // Minigames.

    void Analytics_LogMinigameWaitForOpponent();
    /// `type` is the run's kind of room: 1 alone, 2 to 4 with a second player.
    void Analytics_LogMinigameStart(const std::string& minigame_name, int type, bool bAIOpponent, int minigame_level);
    void Analytics_LogMinigameScore(const std::string& minigame_name, int score);
    void Analytics_LogMinigameStop(const std::string& minigame_name);

protected:
    explicit GameAnalytics(BackendHub& owner) : hub(owner) {}

    void StartPlayClock();
    void PausePlayClock(bool quitting);
    void ResumePlayClock();
    /// Once a frame: what the doll in the wardrobe wears.
    void CountWornItems();

private:
    void LogItemEvent(const std::string& eventName, Parameters before, const ItemDescriptor& item,
                      const Parameters& after = {});
    void LogUnlock(const std::string& eventName, const std::string& source, const std::string& rewardType,
                   const std::string& itemID, const std::string& itemType);
    void CountEarnedItem(const std::string& source);
    void RestartSceneUsage();
    void OpenPanel(PanelUsage& panel);
    void ClosePanel(PanelUsage& panel);
    const item_analytics* MostUsed(const std::string& sPartID) const;

    BackendHub& hub;
    std::string last_item_tried;

    int64_t total_play_time_sec = 0;  ///< Before the stretch that began at `login_time`.
    DateTime login_time;
    SessionUsage sessionUsage;
    bool bColdStartReported = false;

    SceneSwitch sceneSwitch;
    SceneUsage sceneUsage;
    bool bSceneLoaded = false;
    std::string lastScreenName;
    std::string lastScreenClass;

    PanelUsage inventoryUsage;
    PanelUsage townEditorUsage;
    bool ui_stat_paused = false;

    std::vector<item_analytics> itemStats;
    float fItemStatsTimer = 0;

    MinigameUsage minigameUsage;
    DateTime opponentWaitBegan;
};

}  // namespace roam
