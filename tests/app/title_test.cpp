/*
 * Takes the title scene from its start to the ways out of it: the back key, the play button, and
 * the dialog that stops a build that is too old. The fixtures supply a town scene with nothing but
 * a camera, which is enough to see that the scene has changed. What a key or button does depends
 * on how long the title has been up, so the tests let seconds pass before they press.
 */
#include "app/title.h"

#include "app/force_update_panel.h"
#include "core/build_settings.h"
#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class TitleTest : public EngineTest {
protected:
    void SetUp() override {
        AddContent("scenes/dollhouse_town.yaml", "- {name: camera, Camera: {}}");
        LoadScene("main");
    }

    // The time adds to what has already passed since the scene was loaded. Press and release come
    // together, and two steps follow for the game to react.
    void PressBackAfter(float seconds) {
        RunFor(seconds);
        InputFeed::KeyDown(Key::Escape);
        InputFeed::KeyUp(Key::Escape);
        Step(2);
    }
};

TEST_F(TitleTest, TheBackKeyQuitsOnlyAfterFiveSeconds) {
    PressBackAfter(4);
    EXPECT_FALSE(Device::IsQuitting());
    // With the 4 s before it, this press comes at a little over 5.5 s, past the limit that the
    // first press fell short of.
    PressBackAfter(1.5f);
    EXPECT_TRUE(RunUntil(Device::IsQuitting));
}

TEST_F(TitleTest, PlayLeadsToTheTownAndRestartsAnUnfinishedTutorial) {
    gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
    RunFor(6);
    EXPECT_EQ(Scenes::ActiveName(), "main");
    title_ui::Instance()->ClickPlay();
    // More than 6 s have passed, so the back key would quit the game here if Play had not been
    // pressed first.
    PressBackAfter(0);
    EXPECT_FALSE(Device::IsQuitting());
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "dollhouse_town"; }, 30));
    EXPECT_EQ(gin::GetTreehouseTutorialState(), TreehouseTutorialState::WELCOME);
}

/// The dialog of a build older than the configuration's least version.
class ForceUpdateTest : public EngineTest {
protected:
    void SetUp() override {
        AddContent("scenes/dollhouse_town.yaml", "- {name: camera, Camera: {}}");
        // Asks for a version far above the build's own, and is written before PressPlay loads the
        // title, so the dialog appears.
        Files::Write("config-general.json", R"({"min_version": "99.0"})");
    }
    // The address is shared by the whole program. Left set, it would give the test without a store
    // page a button that it expects to be missing.
    void TearDown() override { globalconfig::storePageAddress.clear(); }

    void PressPlay() {
        LoadScene("main");
        RunFor(6);
        title_ui::Instance()->ClickPlay();
        ASSERT_TRUE(RunUntil([] { return Shows("update_panel/dialog"); }, 30));
        RunFor(0.5f);
    }
    static bool Shows(const char* name) {
        const Ref<Object> found = Scenes::FindByName(name, Inactive::Include);
        return found && found->IsActiveInHierarchy();
    }
    // Call this only while the dialog is showing, since the object found is used without a check.
    static std::string Message() {
        return Scenes::FindByName("update_panel/dialog/panel/content/message")->Find<Label>()->Text();
    }
};

TEST_F(ForceUpdateTest, WithoutAStorePageItOffersOnlyToQuit) {
    PressPlay();
    EXPECT_FALSE(Shows("update_panel/dialog/panel/content/update")) << "a button with nothing to open";
    EXPECT_TRUE(Shows("update_panel/dialog/panel/content/quit"));
}

TEST_F(ForceUpdateTest, AStorePageThatCannotBeOpenedHereIsNamedInTheDialog) {
    globalconfig::storePageAddress = "https://example.org/store/roam";
    PressPlay();
    ASSERT_TRUE(Shows("update_panel/dialog/panel/content/update"));
    // Looked at before the button is pressed, so that the address seen afterwards can only come
    // from the attempt to open it.
    EXPECT_FALSE(Contains(Message(), globalconfig::storePageAddress));
    Scenes::Find<forceupdatepanel>()->OnUpdatePressed();
    RunFor(0.5f);
    // A game without a window has no browser, as a machine without one has none.
    EXPECT_TRUE(Contains(Message(), globalconfig::storePageAddress));
    EXPECT_TRUE(Shows("update_panel/dialog")) << "and the dialog stays";
}

}  // namespace
}  // namespace roam
