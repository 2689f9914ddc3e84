#include "backend/ad_system.h"

#include <set>

#include "app/network_popup.h"
#include "app/watch_popup.h"
#include "backend/backend_hub.h"
#include "core/hud_state.h"
#include "platform/log.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using enum AdEvent;
using enum AdKind;
using Result = AdSystem::VideoResult;

/// A network that has what a test stocks it with.
struct StockedClient : AdClient {
    bool IsInitialised() const override { return true; }
    bool IsReady(AdKind kind) const override { return stock.contains(kind); }
    // Counts shows of every kind together, reports nothing back and leaves the stock as it was, so
    // a test has to emit any event itself.
    void Show(AdKind) override { ++shown; }
    void HideBanner() override { ++hidden; }

    std::set<AdKind> stock;
    int shown = 0;
    int hidden = 0;
};

class AdSystemTest : public EngineTest {
protected:
    // The three networks are handed over before the first frames run. The tests keep their own
    // pointers to them, so they can change the stock and read the counts later.
    AdSystemTest() {
        Spawn("{use: core/catalogue}");
        hub = Spawn("{use: backend/hub}")->Find<BackendHub>();
        ads = Spawn("{name: adverts, AdSystem: {rewardedEnabled: true}}")->Find<AdSystem>();
        ads->networkA = a;
        ads->networkB = b;
        ads->mediation = mediation;
        Spawn("{name: camera, at: [0, 0, -20], Camera: {}}");
        Spawn("{use: app/hud}");
        Step(5);
    }

    // A failed assertion ends only this method: the test is marked as failed but carries on with
    // the configuration it had.
    void Configure(const char* json) { ASSERT_TRUE(hub->ReadMiniFromJson(json)); }

    std::shared_ptr<StockedClient> a = std::make_shared<StockedClient>();
    std::shared_ptr<StockedClient> b = std::make_shared<StockedClient>();
    std::shared_ptr<StockedClient> mediation = std::make_shared<StockedClient>();
    Ref<BackendHub> hub;
    Ref<AdSystem> ads;
};

TEST_F(AdSystemTest, EveryFifthRequestShowsAnInterstitialAndAMissedOneIsTriedAgain) {
    // Nothing is in stock, so the fifth request misses, and so does the sixth; the count stays at
    // 4 and the next request is due again. Once there is stock, that request shows one and the
    // four after it fall short of the next turn.
    for (int i = 0; i < 6; ++i) ads->ShowInterstitial(true);
    EXPECT_EQ(ads->currentInterstitial, 4);
    mediation->stock = {Interstitial};
    for (int i = 0; i < 5; ++i) ads->ShowInterstitial(true);
    EXPECT_EQ(mediation->shown, 1);
    // Passing false skips the counting, so both requests show one.
    ads->ShowInterstitial(false);
    ads->ShowInterstitial(false);
    EXPECT_EQ(mediation->shown, 3);

    // Recording blocks even a request that is not counted.
    HudState::Current()->isRecording = true;
    ads->ShowInterstitial(false);
    EXPECT_EQ(mediation->shown, 3);
}

TEST_F(AdSystemTest, TheChildrensNetworksGoFirstInTheConfiguredOrder) {
    a->stock = b->stock = mediation->stock = {Interstitial};
    Configure(R"({"advert_order_android": "0"})");
    ads->ShowInterstitial(false);
    EXPECT_EQ(a->shown, 1);
    Configure(R"({"advert_order_android": "1"})");
    ads->ShowInterstitial(false);
    EXPECT_EQ(b->shown, 1);
    // With its first choice empty, the system goes to the other children's network before it tries
    // the mediation.
    b->stock.clear();
    ads->ShowInterstitial(false);
    EXPECT_EQ(a->shown, 2);
    EXPECT_EQ(mediation->shown, 0);
}

TEST_F(AdSystemTest, TheBannerNeedsTheConfigurationAndStaysHiddenWhenItLoadsLate) {
    gin::SetTutorialState(TutorialState::FINISHED);
    Configure("{}");
    ads->ShowBanner();
    EXPECT_FALSE(ads->IsBannerVisible());
    Configure(R"({"banner": "1"})");
    ads->ShowBanner();
    // Visible means that the banner is wanted: the mediation has no stock here and its Show is not
    // called.
    EXPECT_TRUE(ads->IsBannerVisible());
    ads->HideBanner();
    // The banner becomes ready only after it was hidden. It must not come up, so Show stays at 0
    // and the network has been told to hide twice by the end.
    mediation->reported.Emit(Banner, Ready, "");
    EXPECT_EQ(mediation->shown, 0);
    EXPECT_EQ(mediation->hidden, 2);
}

TEST_F(AdSystemTest, TheBannerPlaceDoesNotAskAgainAndAgainForABannerThatIsSwitchedOff) {
    gin::SetTutorialState(TutorialState::FINISHED);
    Spawn("{name: room_manager, NetworkRoomManager: {isDollhouse: true}}");
    HudState::Current()->isDollHouse = true;
    int asked = 0;
    std::string errors;
    // The level is lowered to Info so that the observer also receives the lines it counts, and it
    // is put back to Warning after the run.
    Log::SetLevel(Log::Level::Info);
    Log::Observe([&](Log::Level level, const std::string& line) {
        asked += line.find("BannerShow") != std::string::npos;
        if (level == Log::Level::Error) errors += line + "\n";
    });
    RunFor(40);
    Log::SetLevel(Log::Level::Warning);
    WatchErrors();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(ads->IsBannerVisible());
    EXPECT_EQ(errors, "");

    // Switched on, it is asked for once, and stays.
    Configure(R"({"banner": "1"})");
    RunFor(40);
    EXPECT_TRUE(ads->IsBannerVisible());
    EXPECT_EQ(mediation->hidden, 0);
}

TEST_F(AdSystemTest, AVideoEndsAsItsNetworkReports) {
    struct Case {
        StockedClient& client;
        std::vector<AdEvent> events;
        float pause;  ///< After each event.
        Result result;
    };
    // The mediation needs both a reward and a close: without the close there is no result yet. A
    // reward arriving 1.5 after the close still counts, while 2.5 is too late. Network a is
    // rewarded without an Opened event, and for network b the close alone is enough.
    for (const Case& each :
         {Case{*mediation, {Opened, Rewarded}, 3, Result::None},
          Case{*mediation, {Opened, Rewarded, Closed}, 0, Result::Rewarded},
          Case{*mediation, {Opened, Closed, Rewarded}, 1.5f, Result::Rewarded},
          Case{*mediation, {Opened, Closed, Rewarded}, 2.5f, Result::NotRewarded},
          Case{*mediation, {ShowFailed}, 0, Result::NotRewarded}, Case{*a, {Rewarded, Closed}, 3, Result::Rewarded},
          Case{*b, {Closed}, 0, Result::Rewarded}}) {
        each.client.stock = {Video};
        ads->unlockType = AdSystem::UnlockType::MAIL;
        ads->UserOptToWatchAd("test");
        // Cleared once the video has been requested, so that the next case can find a video only
        // at its own network.
        each.client.stock.clear();
        for (const AdEvent event : each.events) {
            each.client.reported.Emit(Video, event, "");
            RunFor(each.pause);
        }
        // Asking for another unlock type gives None and leaves the result in place. The matching
        // type takes it, and a second take finds nothing.
        EXPECT_EQ(AdSystem::TakeResult(AdSystem::UnlockType::DOLL), Result::None);
        EXPECT_EQ(AdSystem::TakeResult(AdSystem::UnlockType::MAIL), each.result);
        EXPECT_EQ(AdSystem::TakeResult(AdSystem::UnlockType::MAIL), Result::None);
    }
}

TEST_F(AdSystemTest, AVideoTopsTheDaysHeartsUpAndNeverTakesAny) {
    const Ref<Object> popup = HudState::Current()->popupWatchHearts;
    b->stock = {Video};
    // The hearts are raised to five, not increased by five: 2 becomes 5, and 8 stays 8.
    for (const auto& [before, after] : {std::pair{2, 5}, {8, 8}}) {
        hub->user.daily_hearts = before;
        hub->bInternetAccess = true;
        popup->SetActive(true);
        popup->Find<popup_watch_hearts>()->HeartsAdButton();
        b->reported.Emit(Video, Closed, "");
        // The result of the video is applied in a later frame, not while the event is being
        // emitted.
        Step();
        EXPECT_EQ(hub->user.daily_hearts, after);
        EXPECT_FALSE(popup->IsActive());
    }
}

TEST_F(AdSystemTest, TheOfflinePopupWaitsForAVideoOnlyWhenOneWasAskedFor) {
    const auto popup = Scenes::Find<networkpopup>();
    popup->CheckNetworkForMulti([] {});
    popup->OnRetry();
    RunFor(4.2f);
    EXPECT_TRUE(Scenes::FindByName("offline/panel/content/retry"));
    hub->bInternetAccess = true;
    // No network has a video, yet restored access and one retry are enough to close this kind of
    // check.
    popup->OnRetry();
    Step();
    EXPECT_FALSE(popup->IsShown());

    int continued = 0;
    hub->bInternetAccess = false;
    // This check also needs a video in stock: access and a retry leave the popup open. Once
    // network a has one, the next frame closes it without another retry and the callback runs
    // once.
    popup->CheckNetworkForAdSystem([&] { ++continued; });
    hub->bInternetAccess = true;
    popup->OnRetry();
    Step(2);
    EXPECT_TRUE(popup->IsShown());
    a->stock = {Video};
    Step();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace roam
