#pragma once

#include "backend/backend_user.h"
#include "core/config/configuration.h"
#include "core/singleton.h"
#include "platform/backend/analytics.h"
#include "progression/economy/level_definition.h"

namespace roam {

struct DollTierDescriptor;
struct ItemDescriptor;

/// Owns the player's record and the configuration, and talks to the backend. It outlives scenes.
class BackendHub : public Singleton<BackendHub>, public RemoteConfiguration {
public:
    std::vector<levelDefinition> levelDef;
    BackendUser user;
    BackendCharacter character;
    bool bInternetAccess = false;

    DateTime GetValidServerDateTimeUTC() const;
    int GetUserTier() const;
    void DatabaseReadCharacter(int character);
    void MarkPromoCodeAsGenerated();
    void QuitApplication();
    void SetPlayButtonPressed();
    void LoadProgression();
    bool IsLoadingFinished() const;
    std::string GetLoadingState() const;
    bool IsUserRegistered() const;
    bool IsNeedRegisterGift();
    void StartLoadLocation(const std::string& scene_name);
    void SaveLastLocation(const std::string& scene_name, bool bReconnectOnly);

    void Analytics_LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    void Analytics_LogError(const std::string& source, const std::string& text, const std::string& info) override;
    void Analytics_IncActivityCount();
    void Analytics_LogDailyGift(const std::string& scene, int day, const DollTierDescriptor& doll);
    void Analytics_LogHeartGift(const std::string& scene, const ItemDescriptor& item);
    void Analytics_LogItemEarned(const std::string& source, const ItemDescriptor& item, int boxID);
    void Analytics_LogLevelUP(int level, int itemCount, int coins);
    void Analytics_LogPlayButtonPressed();
    void Analytics_LogSceneUnload(const std::string& scene, const std::string& target);
    void Analytics_LogRewardVideoStarted(const std::string& source);
    void Analytics_LogNewAppPopupRedirected();
    void Analytics_LogTutorialStart();
    void Analytics_LogCustomization(const std::string& itemID, int rarity);
    void Analytics_ShowAd();
    void Analytics_LogOffline(const std::string& source, const std::string& sourceID);
    void Analytics_LogRewardVideoClosed(const std::string& source, bool rewarded);
    void Analytics_InventoryUnlockPopup(const std::string& source, bool watchVideo, bool adAvailable);
    void Analytics_UnlockItem(const std::string& source, const std::string& rewardType, const std::string& itemID,
                              const std::string& itemType);
    void Analytics_OpenTownEditor();
    void Analytics_CloseTownEditor();
    void Analytics_LogTutorialCompleted(int state);
    void Analytics_LogTutorialSkipped(int state);

private:
    int PlayerSeed() const override { return user.seed; }
    void RecheckServerTime() override;
};

}  // namespace roam
