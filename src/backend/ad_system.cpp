/*
 * Runs interstitials, banners and rewarded videos over three ad clients. Start subscribes to their
 * events and makes the first requests, and Update retries missing ads on a timer. The show methods
 * pick a client that has an ad ready, and the events that come back through Listen update the
 * flags. A rewarded video ends in Deliver, which stores one outcome in isClosed and
 * lastAdRewarded; the screen that offered it polls TakeResult to collect it.
 */
#include "backend/ad_system.h"

#include <utility>

#include "backend/backend_hub.h"
#include "core/hud_state.h"
#include "core/scene_loader.h"
#include "platform/log.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {

namespace {

constexpr char kOrderKey[] = "advert_order_android";
constexpr char kBannerKey[] = "banner";
constexpr float kReloadSeconds = 60;

}  // namespace

ROAM_COMPONENT(AdSystem);

void AdSystem::Describe(Type<AdSystem>& type) {
    type.Field("mediationAppKey", &AdSystem::mediationAppKey);
    type.Field("networkBVideoPlacement", &AdSystem::networkBVideoPlacement);
    type.Field("networkBInterstitialPlacement", &AdSystem::networkBInterstitialPlacement);
    type.Field("rewardedEnabled", &AdSystem::rewardedEnabled);
    type.Field("rewardedAdTimeoutInSeconds", &AdSystem::rewardedAdTimeoutInSeconds);
    type.Field("interstitialFrequency", &AdSystem::interstitialFrequency);
    type.Field("currentInterstitial", &AdSystem::currentInterstitial).InspectOnly();
    type.Field("bannerVisible", &AdSystem::bannerVisible).InspectOnly();
}

bool AdSystem::CanOfferVideo() {
    const auto ads = Instance();
    const auto hub = BackendHub::Instance();
    return ads && ads->rewardedEnabled && hub && hub->bInternetAccess && ads->IsAdAvailable();
}

AdSystem::VideoResult AdSystem::TakeResult(UnlockType owner) {
    const auto ads = Instance();
    // The owner is compared first, so another screen's poll leaves the result in place. The
    // exchange then consumes it: one call returns Rewarded or NotRewarded, the next None.
    if (!ads || ads->unlockType != owner || !std::exchange(ads->isClosed, false)) return VideoResult::None;
    return std::exchange(ads->lastAdRewarded, false) ? VideoResult::Rewarded : VideoResult::NotRewarded;
}

void AdSystem::Start() {
    object->KeepAcrossScenes();
    // Subscribed before anything is initialised, so events raised during initialisation are not
    // missed.
    for (const auto& client : {networkA, mediation, networkB}) Listen(*client);
    // This client is asked for ads only once it reports that it is initialised; the other two are
    // asked straight away below.
    networkA->initialised.Subscribe(this, [this] {
        networkA->Request(AdKind::Interstitial);
        networkA->Request(AdKind::Banner);
    });
    networkA->Initialise({});
    mediation->Initialise({.appKey = mediationAppKey});
    mediation->Request(AdKind::Interstitial);
    networkB->Initialise(
        {.interstitialPlacement = networkBInterstitialPlacement, .videoPlacement = networkBVideoPlacement});
    networkB->Request(AdKind::Interstitial);
}

void AdSystem::Listen(AdClient& client) {
    // The handler keeps a reference to the client, which must therefore live as long as the
    // subscription.
    client.reported.Subscribe(this, [this, &client](AdKind kind, AdEvent event, const std::string& error) {
        switch (kind) {
            case AdKind::Interstitial: return OnInterstitialEvent(client, event);
            case AdKind::Banner: return OnBannerEvent(client, event, error);
            case AdKind::Video: return OnVideoEvent(client, event);
        }
    });
}

void AdSystem::Update() {
    KeepLoaded();
    // The timer runs only between a video's close and its reward. If it expires first, the video
    // counts as unrewarded.
    if (rewardedAdTimeoutTimer <= 0) return;
    rewardedAdTimeoutTimer -= Time::Delta();
    if (rewardedAdTimeoutTimer <= 0) Deliver(false);
}

void AdSystem::KeepLoaded() {
    if (const auto hub = BackendHub::Instance(); hub && hub->bPlayButtonPressed) {
        const bool wasOnline = std::exchange(bAdRequestOnNetwork, hub->bInternetAccess);
        // Acts on the change from offline to online only, not on every frame with a connection.
        if (bAdRequestOnNetwork && !wasOnline) RequestMissing();
    }
    // Zero means that no retry is pending; the first RequestMissing starts the cycle.
    if (requestCooldown <= 0) return;
    // A scene load puts the full 60 seconds back, so retries do not fall into loading.
    requestCooldown = SceneLoader::IsBusy() ? kReloadSeconds : requestCooldown - Time::Delta();
    if (requestCooldown > 0) return;
    if (bannerFailedToLoad) {
        bannerVisible = true;
        RequestBanner();
    }
    RequestMissing();
}

void AdSystem::RequestMissing() {
    // Rearms the timer, so the check repeats every 60 seconds even when nothing was missing.
    requestCooldown = kReloadSeconds;
    for (const auto& client : {networkA, networkB, mediation}) {
        if (!client->IsReady(AdKind::Interstitial)) client->Request(AdKind::Interstitial);
        if (rewardedEnabled && !client->IsReady(AdKind::Video)) client->Request(AdKind::Video);
    }
    if (!networkABannerReady) networkA->Request(AdKind::Banner);
}

bool AdSystem::HasReady(const AdClient& client, AdKind kind) const {
    // For networkA, IsReady counts only after initialisation; the others are asked directly.
    return (&client != networkA.get() || client.IsInitialised()) && client.IsReady(kind);
}

// The two children's networks go first, in the configured order.
AdClient* AdSystem::FirstWith(AdKind kind) const {
    if (const auto hub = BackendHub::Instance()) {
        std::array order{networkA.get(), networkB.get()};
        // A value of 0, also the default, tries networkA and then networkB; any other value
        // reverses them. Without a hub, only mediation is considered.
        if (hub->GetConfigValueInt(kOrderKey, 0) != 0) std::swap(order[0], order[1]);
        for (AdClient* client : order) {
            if (HasReady(*client, kind)) return client;
        }
    }
    return HasReady(*mediation, kind) ? mediation.get() : nullptr;
}

void AdSystem::ShowInterstitial(bool offersVideo) {
    if (const auto hud = HudState::Current(); hud && hud->isRecording) return;
    // At least 1, since the next line divides by it.
    const int period = std::max(interstitialFrequency, 1);
    // Calls left before an ad is due. With a frequency of 3, counts 0, 1 and 2 give 2, 1 and 0, so
    // every third call that offers a video shows an ad.
    const int toGo = period - 1 - currentInterstitial % period;
    if (offersVideo && toGo > 0) {
        ++currentInterstitial;
        return;
    }
    // Without a video offer the ad comes at once, and the count jumps to the end of its period:
    // from 0 to 2, then 3 after showing. If no client is ready it stays at 2, so the next call
    // tries again.
    currentInterstitial += toGo;
    AdClient* const client = FirstWith(AdKind::Interstitial);
    if (!client) return mediation->Request(AdKind::Interstitial);
    client->Show(AdKind::Interstitial);
    // This network does not report the close.
    if (client == networkB.get()) interStitialNotLoaded = true;
    ++currentInterstitial;
    if (const auto hub = BackendHub::Instance()) hub->Analytics_ShowAd();
}

void AdSystem::OnInterstitialEvent(AdClient& client, AdEvent event) {
    if (&client == networkB.get()) return;
    if (event == AdEvent::Ready || event == AdEvent::Opened) interStitialNotLoaded = false;
    if (event != AdEvent::Closed) return;
    // Refilled after a close on either client, while mediation is refilled only after its own.
    if (networkA->IsInitialised()) networkA->Request(AdKind::Interstitial);
    if (&client == mediation.get()) mediation->Request(AdKind::Interstitial);
    interStitialNotLoaded = true;
}

bool AdSystem::ShowBanner() {
    const auto hub = BackendHub::Instance();
    // Without a hub the setting cannot be read and does not block the banner.
    if (!gin::IsTutorialFinished() || (hub && hub->GetConfigValueInt(kBannerKey, 0) == 0)) return false;
    bannerVisible = true;
    if (!bannerFirstLoadCalled || !bannerLoaded) {
        RequestBanner();
        // True means accepted, not yet visible: OnBannerEvent shows the banner when it is ready,
        // because bannerVisible is set.
        return true;
    }
    (networkABannerReady ? networkA : mediation)->Show(AdKind::Banner);
    return true;
}

void AdSystem::RequestBanner() {
    bannerFirstLoadCalled = true;
    mediation->Request(AdKind::Banner);
}

void AdSystem::HideBanner() {
    if (networkA->IsInitialised()) networkA->HideBanner();
    mediation->HideBanner();
    bannerVisible = false;
}

void AdSystem::OnBannerEvent(const AdClient& client, AdEvent event, const std::string& error) {
    if (&client == networkA.get()) {
        // Opening a banner leaves its readiness as it was; every event other than Ready and Opened
        // ends it.
        if (event != AdEvent::Opened) networkABannerReady = event == AdEvent::Ready;
        return;
    }
    if (&client != mediation.get() || (event != AdEvent::Ready && event != AdEvent::LoadFailed)) return;
    bannerLoaded = event == AdEvent::Ready;
    bannerFailedToLoad = !bannerLoaded;
    if (bannerFailedToLoad) return Log::Warn("Banner: load failed - ", error);
    // The banner may have been hidden while it was loading, so a late Ready must not bring it up.
    if (!bannerVisible) return HideBanner();
    mediation->Show(AdKind::Banner);
}

void AdSystem::UserOptToWatchAd(const std::string& /*source*/) {
    lastAdRewarded = false;
    AdClient* const client = FirstWith(AdKind::Video);
    // Leaves before isOpened is set, so this attempt produces no result.
    if (!client) return;
    isClosed = false;
    // All flags are set before Show, because an event raised inside it, such as ShowFailed,
    // reaches Deliver, which ignores videos not marked as opened.
    isOpened = true;
    rewardedAdOpen = client == networkB.get();
    rewardedAdRewarded = false;
    rewardedAdTimeoutTimer = 0;
    client->Show(AdKind::Video);
}

void AdSystem::OnVideoEvent(const AdClient& client, AdEvent event) {
    if (event == AdEvent::ShowFailed) return Deliver(false);
    if (&client == networkB.get()) {
        // It reports no reward: a video that was closed has earned one.
        if (event == AdEvent::Closed) Deliver(true);
        return;
    }
    if (event == AdEvent::Opened && &client == mediation.get()) rewardedAdOpen = true;
    if (event == AdEvent::Rewarded) rewardedAdRewarded = true;
    if (event == AdEvent::Closed) {
        rewardedAdOpen = false;
        // The reward may arrive after the close, so the close starts a wait instead of deciding.
        // The timeout must be above 0, or Update never ends that wait.
        rewardedAdTimeoutTimer = rewardedAdTimeoutInSeconds;
    }
    // On mediation, a reward earned while the video is open waits for the close. For networkA
    // rewardedAdOpen is not set, so its reward is delivered on arrival.
    if (rewardedAdRewarded && !rewardedAdOpen) Deliver(true);
}

void AdSystem::Deliver(bool rewarded) {
    rewardedAdOpen = rewardedAdRewarded = false;
    rewardedAdTimeoutTimer = 0;
    // Lets one outcome through per video. After a timeout has delivered false, a late reward ends
    // here and changes nothing, and the resets above keep it from counting for the next video.
    if (!std::exchange(isOpened, false)) return;
    lastAdRewarded = rewarded;
    isClosed = true;
}

}  // namespace roam
