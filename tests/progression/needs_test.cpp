/*
 * Starts the game for each test, then drives the needs manager directly: it alters slots, serves
 * dolls, moves the clock or overwrites the save file. Results are read from the manager's slots,
 * the dolls' own NeedsObject, the user's token balance and the scene objects that announce a
 * reward.
 */
#include "items/doll_menu.h"
#include "platform/render/camera.h"
#include "platform/render/text_renderer.h"
#include "platform/storage/files.h"
#include "progression/needs/needs_manager.h"
#include "progression/needs/needs_object.h"
#include "progression/rewards_test.h"

namespace roam {
namespace {

using Task = NeedsManager::TaskType;

class NeedsTest : public RewardsTest {
protected:
    void SetUp() override { StartGame(); }

    static NeedsManager& Manager() { return *NeedsManager::Instance(); }
    static Ref<Object> DollOf(int slot) { return dollmenu::Instance()->FindDoll(Manager().needs[slot].dollID); }

    /// Each slot has its doll, and no other doll has a need.
    static void ExpectOneDollToEachSlot() {
        // Counting over all dolls finds a need left behind on a former doll, which the loop over
        // the slots would miss.
        int wanting = 0;
        for (const Ref<Object>& doll : dollmenu::Instance()->dolls) wanting += NeedsManager::TaskOf(doll) != nullptr;
        EXPECT_EQ(wanting, NeedsManager::kSlotCount);
        for (int slot = 0; slot < NeedsManager::kSlotCount; ++slot)
            EXPECT_EQ(DollOf(slot)->Find<NeedsObject>()->taskIndex, slot);
    }
};

TEST_F(NeedsTest, NeedsDrawnAnewFreeTheirFormerDollsAndNeverAskForABuildingWhenNoneIsOwned) {
    for (int hour = 0; hour < 20; ++hour) {
        Clock::Advance(3600);
        Manager().LoadNeedsManager();
        Manager().SaveNeedsManager();
        ExpectOneDollToEachSlot();
        for (const auto& task : Manager().needs) EXPECT_NE(task.type, Task::GOINTO);
    }
}

TEST_F(NeedsTest, WithinItsHourAPendingNeedKeepsItsTargetAndAServedOneStaysServed) {
    InventoryStore::Instance()->AddItemToInventory("dollhouse_hospital", 1, "", true);
    // The hospital is the building added above, while the pending need points at the school, so a
    // target picked again on load would show as a change.
    Manager().needs[0].type = Task::GOINTO;
    Manager().needs[0].targetScene = "dollhouse_school";
    Manager().CompleteNeeds(DollOf(1));
    Clock::Advance(58 * 60);
    Manager().LoadNeedsManager();
    EXPECT_EQ(Manager().needs[0].targetScene, "dollhouse_school");
    EXPECT_TRUE(Manager().needs[1].bDone);
    // The slot still names its doll, yet a served doll has no task.
    EXPECT_FALSE(NeedsManager::TaskOf(DollOf(1)));
}

TEST_F(NeedsTest, ABadFileStartsAfresh) {
    for (const char* bytes : {"", "not a save", "[{}]", "[{},{},{},{},{},{}]", R"([{"type":99},{},{},{},{}])"}) {
        SCOPED_TRACE(bytes);
        ASSERT_TRUE(Files::Write("needs_manager.dat", bytes));
        Manager().LoadNeedsManager();
        ExpectOneDollToEachSlot();
    }
}

TEST_F(NeedsTest, TokensPopUpOnlyWhenSomeWereGiven) {
    Manager().CompleteNeeds(DollOf(0));
    ASSERT_TRUE(Scenes::FindByName("rising/amount"));
    EXPECT_EQ(Scenes::FindByName("rising/amount")->Find<TextRenderer>()->text, "+40");
    // Gives the first pop-up time to go, or the check below would find it instead of a new one.
    RunFor(2);
    User().pass_token = 3000;
    Manager().CompleteNeeds(DollOf(1));
    EXPECT_FALSE(Scenes::FindByName("rising/amount"));
    EXPECT_EQ(User().pass_token, 3000);

    // After the season's end nothing is given, and nothing pops up.
    User().pass_token = 0;
    Clock::Simulate(DateTime::ParseIso("2028-02-01T10:00:00Z").value());
    Manager().CompleteNeeds(DollOf(2));
    EXPECT_FALSE(Scenes::FindByName("rising/amount"));
    EXPECT_EQ(User().pass_token, 0);
}

TEST_F(NeedsTest, TokensOfADollHighInTheViewRiseUnderTheHudsTopRow) {
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    // The size is half the view's height. With a size of 5, the doll stands 4 above the centre and
    // the token must be lower than 5 - 0.15 * 10 = 3.5, so it ends beneath the place of its own
    // doll.
    const float top = camera->object->Position().y + camera->size;
    DollOf(0)->SetPosition(camera->object->Position() + Vec3{0, camera->size - 1, 0});
    Manager().CompleteNeeds(DollOf(0));
    RunFor(1.7f);
    const Ref<Object> token = Scenes::FindByName("rising/token");
    ASSERT_TRUE(token);
    EXPECT_LT(token->Position().y, top - 0.15f * 2 * camera->size);
}

}  // namespace
}  // namespace roam
