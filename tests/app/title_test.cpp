#include "app/title.h"

#include "core/game_state.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class TitleTest : public EngineTest {
protected:
    void SetUp() override {
        AddContent("scenes/dollhouse_town.yaml", "- {name: camera, Camera: {}}");
        LoadScene("main");
    }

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
    PressBackAfter(1.5f);
    EXPECT_TRUE(RunUntil(Device::IsQuitting));
}

TEST_F(TitleTest, PlayLeadsToTheTownAndRestartsAnUnfinishedTutorial) {
    gin::SetTreehouseTutorialState(TreehouseTutorialState::MULTI);
    RunFor(6);
    EXPECT_EQ(Scenes::ActiveName(), "main");
    title_ui::Instance()->ClickPlay();
    PressBackAfter(0);
    EXPECT_FALSE(Device::IsQuitting());
    EXPECT_TRUE(RunUntil([] { return Scenes::ActiveName() == "dollhouse_town"; }, 30));
    EXPECT_EQ(gin::GetTreehouseTutorialState(), TreehouseTutorialState::WELCOME);
}

}  // namespace
}  // namespace roam
