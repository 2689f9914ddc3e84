/*
 * Opens and closes panels in a small scene and watches three things: which panels are active, the
 * HUD's "hide" and "toggle" flags, and the lamp object that one panel switches through its own
 * events. Open panels form a stack that the back key takes down from the top, and the HUD returns
 * when the last one has closed.
 */
#include "player/hud_panel.h"

#include "app/hud.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// Two panels that only the scene knows of: the HUD has no field for either.
constexpr char kScene[] = R"(
- {use: core/catalogue}
- {use: backend/hub}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: app/hud}
- use: ui/canvas
  children:
    - {name: pass_tick, active: false}
    - name: pass
      active: false
      Widget: {anchor: fill}
      HudPanel: {onOpen: [pass_tick/Object.SetActive(true)], onClose: [pass_tick/Object.SetActive(false)]}
    - name: settings
      active: false
      Widget: {anchor: fill}
      HudPanel: {cover: Avatar, onlyInFreePlay: false}
)";

class HudPanelTest : public EngineTest {
protected:
    HudPanelTest() {
        AddContent("scenes/panels.yaml", kScene);
        LoadScene("panels");
        Step(2);
        hud = main_ui::Instance();
        RunFor(1.1f);  // The back key's first cooldown.
    }

    // Both panels start inactive, and a plain search by name would pass over them.
    static Ref<HudPanel> Panel(const char* name) {
        return Scenes::FindByName(name, Inactive::Include)->Find<HudPanel>();
    }
    static bool IsActive(const char* name) { return Scenes::FindByName(name, Inactive::Include)->IsActive(); }

    // The pause afterwards lets the key's cooldown pass, so that a second press counts.
    void PressBack() {
        InputFeed::KeyDown(Key::Escape);
        InputFeed::KeyUp(Key::Escape);
        Step(2);
        RunFor(0.6f);
    }

    Ref<main_ui> hud;
};

TEST_F(HudPanelTest, APanelWaitsForTheTutorialUnlessItSaysOtherwise) {
    // The tutorial is not finished yet, so this call must do nothing; settings opens because it
    // sets onlyInFreePlay to false.
    Panel("pass")->Open();
    EXPECT_FALSE(IsActive("pass"));
    Panel("settings")->Open();
    EXPECT_TRUE(IsActive("settings"));

    gin::SetTutorialState(TutorialState::FINISHED);
    Panel("pass")->Open();
    EXPECT_TRUE(IsActive("pass"));
    EXPECT_TRUE(IsActive("pass_tick")) << "its own components hear of it";
    EXPECT_TRUE(hud->Flag("hide"));
}

TEST_F(HudPanelTest, TheBackKeyClosesTheLastOpenedFirstAndThenGivesTheHudBack) {
    gin::SetTutorialState(TutorialState::FINISHED);
    hud->SetFlag("toggle", true);
    Panel("settings")->Open();
    EXPECT_FALSE(hud->Flag("toggle")) << "opening a panel folds the menu away";
    Panel("pass")->Open();

    PressBack();
    EXPECT_FALSE(IsActive("pass"));
    EXPECT_FALSE(IsActive("pass_tick"));
    EXPECT_TRUE(IsActive("settings"));

    PressBack();
    EXPECT_FALSE(IsActive("settings"));
    EXPECT_FALSE(hud->Flag("hide"));
}

TEST_F(HudPanelTest, OpeningAnOpenPanelAgainNeedsOneCloseOnly) {
    Panel("settings")->Open();
    // A second entry for the same panel would survive the one Close, keeping the HUD hidden and
    // giving CloseTopmost something to close.
    Panel("settings")->Open();
    Panel("settings")->Close();
    EXPECT_FALSE(hud->Flag("hide"));
    EXPECT_FALSE(HudPanel::CloseTopmost());
}

}  // namespace
}  // namespace roam
