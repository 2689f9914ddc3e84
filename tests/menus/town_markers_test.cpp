/*
 * Checks what the town shows about its places: markers with an arrow at the screen's edge that
 * points to them, and a sign that counts down to an opening. The marker tests move the camera or
 * let time run; the sign tests set a simulated clock and jump it forward, so they don't depend on
 * the real date.
 */
#include "backend/backend_hub.h"
#include "core/build_settings.h"
#include "core/game_state.h"
#include "menus/indicator.h"
#include "platform/device/clock.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class TownMarkersTest : public EngineTest {
protected:
    // The address is global and would outlast the test, giving the next one a store page it did
    // not ask for.
    void TearDown() override { globalconfig::storePageAddress.clear(); }

    /// The zoo's sign counts down to an hour and 29 minutes past a day from now.
    void ConfigureTheZoo() {
        // The end date reads as the 6th at 12 o'clock, 25 hours and 30 minutes after this time.
        Clock::Simulate(DateTime(2026, 1, 5, 10, 30));
        const auto hub = Spawn("{use: backend/hub}")->Find<BackendHub>();
        Step(5);
        ASSERT_TRUE(hub->ReadMiniFromJson(
            R"({"coming_soon": {"zoo": {"date_start": "2026010100", "date_end": "2026010612"}}})"));
    }
};

TEST_F(TownMarkersTest, TheArrowPointsAtAShownMarkerThatIsOffTheScreen) {
    const Ref<Object> camera = Spawn("{name: camera, at: [0, 0, -20], Camera: {}}");
    Spawn("{use: app/hud}");
    const auto marker =
        Spawn("{name: shop, at: [60, 0], children: [{use: menus/indicator}]}")->FindInChildren<indicator>();
    const auto arrow = Spawn("{use: menus/edge_arrow}")->Find<SpriteRenderer>();
    Step(2);
    // The marker is off the screen but not shown yet, so there is nothing to point at.
    EXPECT_FALSE(arrow->IsEnabled());

    marker->ShowIndicator(indicator::IndicatorType::NEW);
    Step();
    EXPECT_TRUE(arrow->IsEnabled());
    // The arrow sits just inside the right edge, and 180 degrees turns it towards a marker on the
    // right.
    EXPECT_NEAR(Camera::Main()->WorldToViewport(arrow->object->Position().XY()).x, 0.988f, 0.001f);
    EXPECT_NEAR(arrow->object->Angle(), 180, 0.01f);

    // Five units from the marker, the camera has it in view, and the arrow goes although the
    // marker is still shown.
    camera->SetPosition({55, 0, -20});
    Step();
    EXPECT_FALSE(arrow->IsEnabled());
}

TEST_F(TownMarkersTest, AnUnlockingMarkerPutsItselfAway) {
    const auto marker = Spawn("{name: shop, children: [{use: menus/indicator}]}")->FindInChildren<indicator>();
    marker->ShowIndicator(indicator::IndicatorType::FREE);
    RunFor(1.5f);
    EXPECT_TRUE(marker->IsShown());
    RunFor(1);
    EXPECT_FALSE(marker->IsShown());
}

TEST_F(TownMarkersTest, TheSignCountsDownAndThenOffersTheUpdate) {
    globalconfig::storePageAddress = "https://example.org/store/roam";
    ConfigureTheZoo();
    const Ref<Object> unlisted = Spawn("{use: menus/coming_soon, with: {store: circus}}");
    const Ref<Object> sign = Spawn("{use: menus/coming_soon, with: {store: zoo, inThisBuild: false}}");
    const auto text = [&](const char* path) { return sign->FindChild(path)->Find<Label>()->Text(); };
    Step(2);
    EXPECT_FALSE(unlisted->IsActive());
    EXPECT_EQ(text("days") + " " + text("days/word") + " " + text("days/clock"), "01 day 01:29");

    // With less than a day left, the row with the days gives way to the clock alone.
    Clock::Advance(24 * 3600);
    Step();
    EXPECT_FALSE(sign->FindChild("days")->IsActive());
    EXPECT_EQ(text("last_day"), "01:29");
    EXPECT_FALSE(sign->Find<Button>()->interactable);

    // Two hours outlast the 01:29 that was left, so the countdown is over.
    Clock::Advance(2 * 3600);
    Step();
    EXPECT_TRUE(sign->Find<Button>()->interactable);
    EXPECT_TRUE(sign->FindChild("update")->IsActive());
}

TEST_F(TownMarkersTest, WithoutAStorePageTheSignOffersNoUpdate) {
    ConfigureTheZoo();
    const Ref<Object> sign = Spawn("{use: menus/coming_soon, with: {store: zoo, inThisBuild: false}}");
    Step(2);
    // 26 hours pass the end as well, so the missing address is what keeps the button off.
    Clock::Advance(26 * 3600);
    Step();
    EXPECT_FALSE(sign->Find<Button>()->interactable) << "a tap would open nothing";
    EXPECT_FALSE(sign->FindChild("update")->IsActive());
}

}  // namespace
}  // namespace roam
