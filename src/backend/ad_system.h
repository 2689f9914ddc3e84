#pragma once

#include <array>
#include <memory>

#include "core/singleton.h"
#include "platform/ads/ad_client.h"

namespace roam {

/// The one place that talks to the ad networks. It outlives scenes.
///
/// Whoever offers a rewarded video sets `unlockType`, starts it with `UserOptToWatchAd`, and then asks `TakeResult`
/// every frame.
class AdSystem : public Singleton<AdSystem> {
public:
    enum class UnlockType { INVENTORY_ITEM, DOLL, CUSTOMIZATION, MISSION, REWARD_BOX, MAIL, ADDHEART, BUILDING };
    enum class VideoResult { None, Rewarded, NotRewarded };

    static void Describe(Type<AdSystem>& type);

    /// Offers are switched on, the device is online and a video is ready. False without a manager.
    static bool CanOfferVideo();
    /// How that owner's video has ended, once; `None` before and after, and without a manager.
    static VideoResult TakeResult(UnlockType owner);

    /// Replace them before the manager starts.
    std::shared_ptr<AdClient> networkA = std::make_shared<AdClient>();
    std::shared_ptr<AdClient> networkB = std::make_shared<AdClient>();
    std::shared_ptr<AdClient> mediation = std::make_shared<AdClient>();

    std::string mediationAppKey;
    int networkBVideoPlacement = 0;
    int networkBInterstitialPlacement = 0;

    bool rewardedEnabled = false;  ///< The switch of every rewarded offer.
    UnlockType unlockType = UnlockType::INVENTORY_ITEM;
    bool isOpened = false;  ///< A rewarded attempt is running.
    bool isClosed = false;  ///< It has ended; its owner clears this.
    bool lastAdRewarded = false;

    int interstitialFrequency = 5;  ///< Requests to each one shown.
    int currentInterstitial = 0;
    bool interStitialNotLoaded = false;  ///< The last one is used up.

    /// For natural breaks. A flow that offers no rewarded video has one every time.
    void ShowInterstitial(bool offersVideo);
    void RequestInterstitial() { interStitialNotLoaded = false; }

    /// False when there is to be none: switched off by the configuration, or during the tutorial.
    bool ShowBanner();
    void HideBanner();
    bool IsBannerVisible() const { return bannerVisible; }
    void BannerCheatSwitch() { bannerVisible = !bannerVisible; }

    bool IsAdAvailable() const { return FirstWith(AdKind::Video) != nullptr; }
    /// Without a video the last attempt stays as it ended.
    void UserOptToWatchAd(const std::string& source);

    void Start() override;
    void Update() override;
    void OnPause(bool paused) override { mediation->SetPaused(paused); }

private:
    bool HasReady(const AdClient& client, AdKind kind) const;
    AdClient* FirstWith(AdKind kind) const;
    void Listen(AdClient& client);
    void RequestMissing();
    void RequestBanner();
    void KeepLoaded();
    void OnInterstitialEvent(AdClient& client, AdEvent event);
    void OnBannerEvent(const AdClient& client, AdEvent event, const std::string& error);
    void OnVideoEvent(const AdClient& client, AdEvent event);
    void Deliver(bool rewarded);

    bool bAdRequestOnNetwork = false;  ///< Loads were requested on the present connection.
    float requestCooldown = 0;

    bool bannerVisible = false;  ///< It is meant to be on the screen.
    bool bannerLoaded = false;
    bool bannerFirstLoadCalled = false;
    bool bannerFailedToLoad = false;
    bool networkABannerReady = false;

    bool rewardedAdOpen = false;
    bool rewardedAdRewarded = false;
    float rewardedAdTimeoutInSeconds = 2;  ///< How late after the close a reward still counts.
    float rewardedAdTimeoutTimer = 0;
};

}  // namespace roam
