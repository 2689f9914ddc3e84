/*
 * Checks that the cheat for the player's level clamps what is asked and stores a valid experience
 * with it.
 */
#include "app/cheat_panel.h"

#include "backend/backend_hub.h"
#include "support/engine_test.h"

namespace roam {
namespace {

class CheatPanelTest : public EngineTest {
protected:
    CheatPanelTest() {
        AddContent("scenes/hub.yaml", "- {use: core/catalogue}\n- {use: backend/hub}\n");
        LoadScene("hub");
        Step(2);
        hub = BackendHub::Instance();
    }

    Ref<BackendHub> hub;
};

TEST_F(CheatPanelTest, SetLevelKeepsToTheRangeAndNeverSavesAnExperienceOfMinusOne) {
    // Finds the last level with a threshold, as the table answers with a negative number beyond
    // it.
    int last = 1;
    while (hub->GetXPForNextLevel(last + 1) >= 0) ++last;
    ASSERT_LT(last, cheatpanel::kHighestLevel) << "the table ends before the highest level";
    const struct {
        int asked, level, thresholdOf;
    } cases[] = {{0, 1, 1}, {-5, 1, 1}, {3, 3, 3}, {last, last, last}, {last + 1, last + 1, last}, {250, 100, last}};
    for (const auto& each : cases) {
        cheatpanel::SetLevel(each.asked);
        EXPECT_EQ(hub->user.level, each.level) << each.asked;
        EXPECT_EQ(hub->user.xp, hub->GetXPForNextLevel(each.thresholdOf)) << each.asked;
    }
}

}  // namespace
}  // namespace roam
