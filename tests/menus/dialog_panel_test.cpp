/*
 * Loads a scene with the hub and the system dialog, then checks how the hub's operations and
 * messages show up in the dialog. The hub is changed first and a frame is stepped after it, since
 * the dialog follows the hub's state from frame to frame.
 */
#include "menus/dialog_panel.h"

#include "backend/backend_hub.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class DialogPanelTest : public EngineTest {
protected:
    DialogPanelTest() {
        AddContent("scenes/dialog.yaml", R"(
- {use: core/catalogue}
- {use: backend/hub}
- {name: camera, at: [0, 0, -20], Camera: {}}
- {use: ui/canvas, children: [{use: app/system_dialog, name: system_dialog}]}
)");
        LoadScene("dialog");
        Step(2);
        hub = BackendHub::Instance();
    }

    // Hidden objects have to be included, or a dialog that is rightly hidden could not be looked
    // up.
    static bool Shows(const char* name) { return Scenes::FindByName(name, Inactive::Include)->IsActiveInHierarchy(); }

    Ref<BackendHub> hub;
};

TEST_F(DialogPanelTest, TheHourglassTurnsWhileAnOperationRunsAndGoesWhenItIsAnswered) {
    hub->BeginOperation();
    Step();
    ASSERT_TRUE(Shows("dialog_wait"));
    const auto hourglass = Scenes::FindByName("dialog_wait/hourglass");
    RunFor(0.55f);
    // The hand jumps by 36 degrees each tenth of a second: five jumps in 0.55 s, from 360 down to
    // 180.
    EXPECT_FLOAT_EQ(hourglass->LocalAngle(), 360 - 5 * 36);
    hub->EndOperation();
    Step();
    EXPECT_FALSE(Shows("dialog_wait")) << "an answer without a message ends the wait";
}

TEST_F(DialogPanelTest, AMessageWinsOverTheWaitAndOnlyTheLaterOfTwoIsShown) {
    hub->BeginOperation();
    hub->SetSystemMessage("First", "one", true);
    hub->SetSystemMessage("Error", "two", false);
    // Both messages arrive before this frame, so the second has replaced the first by the time the
    // dialog looks.
    Step();
    EXPECT_FALSE(Shows("dialog_wait"));
    EXPECT_TRUE(Shows("system_dialog/dialog"));
    EXPECT_EQ(Scenes::FindByName("dialog/panel/content/message")->Find<Label>()->Text(), "two");
    EXPECT_TRUE(Shows("dialog/panel/content/quit"));
    EXPECT_FALSE(Shows("dialog/panel/content/ok"));
}

}  // namespace
}  // namespace roam
