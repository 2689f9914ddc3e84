/*
 * Runs the HUD in small scenes made for the test and checks its night switch, the held reset, the
 * treehouse tutorial, the saving exits and the reaction to low memory. Enter builds a scene with a
 * camera, a black tint and the HUD, and sets hud for the test. Time passes only through Step and
 * RunFor, so the waits are exact and their order matters.
 */
#include "app/hud.h"

#include "core/scene_config.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class HudTest : public EngineTest {
protected:
    void Enter(const std::string& scene) {
        AddContent("scenes/" + scene + ".yaml", R"(
- {name: camera, at: [0, 0, -20], Camera: {}}
- {name: tint, SceneConfig: {darkerTintingColor: "#000000"}}
- {use: app/hud, with: {onTutorialClose: main_ui.onCloseTreehouseTutorial}})");
        LoadScene(scene);
        Step(2);
        hud = main_ui::Instance();
    }

    static Vec2 PlaceOf(const char* name) { return Interface::ScreenRect(Scenes::FindByName(name))->Center(); }

    // Presses and lifts at the same point before any frame runs, then steps for the HUD to react.
    void Tap(const char* name) {
        InputFeed::FingerDown(0, PlaceOf(name));
        InputFeed::FingerUp(0, PlaceOf(name));
        Step(3);
    }

    /// The reset's ring, in the treehouse after its tutorial, with the tray that holds the reset open.
    Ref<Image> ResetRing() {
        // Set before Enter, so that the HUD finds the tutorial finished when it starts.
        gin::SetTreehouseTutorialState(TreehouseTutorialState::FINISHED);
        Enter("treehouse");
        hud->ToggleSwitch();
        return Scenes::FindByName("reset/held")->Find<Image>();
    }

    Ref<main_ui> hud;
};

TEST_F(HudTest, NightFallsSlowlyAndCannotBeSwitchedMeanwhile) {
    Enter("garden");
    hud->DayNightSwitch(true);
    RunFor(0.3f);
    // Red is on its way from full to the black tint, which proves that the fade is still running
    // when the second switch is tried.
    EXPECT_NEAR(SceneConfig::Instance()->darkerLerpCol.r, 0.55f, 0.05f);
    hud->DayNightSwitch(true);
    EXPECT_TRUE(gin::IsNight());
    RunFor(0.5f);
    // By now 0.8 seconds have passed since the first switch, and the HUD accepts a new one.
    hud->DayNightSwitch(true);
    EXPECT_FALSE(gin::IsNight());
}

TEST_F(HudTest, TheTownRestoresTheStoredNight) {
    gin::isNight = true;
    gin::SaveNightState();
    // Cleared in memory after saving, so the last check can pass only if the stored value is read
    // back.
    gin::isNight = false;
    Enter("dollhouse_town");
    EXPECT_TRUE(SceneConfig::Instance()->useTinting);
    EXPECT_TRUE(gin::isNight);
}

TEST_F(HudTest, AResetTakesAHoldOfTwoSeconds) {
    const Ref<Image> bar = ResetRing();
    hud->ResetHold();
    RunFor(1.9f);
    // The ring does not fill evenly. At 1.9 of 2 seconds an even fill would be 0.95, whereas
    // easing in and out gives 1 - 2 * 0.05 * 0.05 = 0.995.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.995f);
    hud->ResetRelease();
    RunFor(1);
    // The open tray stands for a reset that did not happen; after the full hold below, the flag is
    // cleared.
    EXPECT_TRUE(hud->Flag("toggle"));

    hud->ResetHold();
    RunFor(2.1f);
    EXPECT_FALSE(hud->Flag("toggle"));
}

TEST_F(HudTest, ATapOnTheResetShowsTheRingThatAHoldWouldFill) {
    const Ref<Image> bar = ResetRing();
    hud->ResetHold();
    Step(2);
    hud->ResetRelease();
    RunFor(0.3f);
    // The finger is up already, yet the ring goes on filling for a moment before it returns to
    // zero.
    EXPECT_GT(bar->FillAmount(), 0.2f);
    RunFor(0.5f);
    EXPECT_EQ(bar->FillAmount(), 0);
    EXPECT_TRUE(hud->Flag("toggle"));
}

TEST_F(HudTest, TheTreehouseHandLeadsToTheBuildButtonAndShieldsTheRest) {
    Enter("treehouse");
    RunFor(1);
    hud->CompleteTreehouseTutorialState(TreehouseTutorialState::SOFAOK);
    Tap("tutorial_ok");
    ASSERT_EQ(gin::GetTreehouseTutorialState(), TreehouseTutorialState::BUILDMODE);
    RunFor(2);
    EXPECT_LT(Distance(PlaceOf("finger"), PlaceOf("build")), 30);
    // The two hits show the shade's gap: a touch on the build button reaches it, while one on the
    // day and night button lands on the shade.
    EXPECT_TRUE(Interface::HitAt(PlaceOf("build"))->IsWithin(Scenes::FindByName("build")));
    EXPECT_TRUE(Interface::HitAt(PlaceOf("day_night"))->IsWithin(Scenes::FindByName("hand_shade")));
}

TEST_F(HudTest, ASharedRoomHasNoTreehouseTutorial) {
    gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
    Enter("treehouse");
    hud->onCloseTreehouseTutorial();
    EXPECT_FALSE(hud->IsTutorialShown());
    EXPECT_EQ(gin::GetTreehouseTutorialState(), TreehouseTutorialState::MULTI);
}

TEST_F(HudTest, EveryWayOutSavesTheScene) {
    const std::pair<std::string, void (*)(main_ui&)> exits[] = {
        {"garden", [](main_ui& hud) { hud.onHomeClick(); }},
        {"beach", [](main_ui& hud) { hud.onMainZoneClick(); }},
        {"shed", [](main_ui& hud) { hud.LoadScene("garden"); }}};
    for (const auto& [scene, leave] : exits) {
        // Each exit starts from a fresh engine, so a file or HUD left by the previous one cannot
        // satisfy the check.
        Restart();
        Spawn("{use: app/loading_cover}");
        Enter(scene);
        Spawn("{name: room, NetworkRoomManager: {isDollhouse: true}}");
        leave(*hud);
        EXPECT_TRUE(Files::Exists("progress_" + scene + ".dat")) << scene;
    }
}

using LowMemoryTest = EngineTest;

TEST_F(LowMemoryTest, TheFifthSpacedWarningLowersTheQuality) {
    Spawn("{name: watcher, LowMemoryTrigger: {}}");
    // Three warnings in one burst count once. The check at the head of the fifth round comes after
    // 12 warnings in 4 bursts and still finds level 0, so it is the spacing that counts.
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(Device::QualityLevel(), 0);
        for (int burst = 0; burst < 3; ++burst) engine->ReportLowMemory();
        RunFor(3.1f);
    }
    EXPECT_EQ(Device::QualityLevel(), 1);
}

}  // namespace
}  // namespace roam
