/*
 * Checks the garbage truck's round from the bins it lights to the bags it collects and the truck
 * it gives as a reward. The fixture builds a round's controller out of generated YAML, with as
 * many bins as a test asks for, and the fixtures for thrown bags and for the reward menu derive
 * from it. Bags are counted by the round's controller, so the tests that throw them create a round
 * first although they light no bins. The test of picture sizes is plain arithmetic and needs no
 * scene.
 */
#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/inventory_store.h"
#include "platform/math/random.h"
#include "platform/scene/scenes.h"
#include "progression/missions/mission_menu.h"
#include "progression/missions/town_mission_system.h"
#include "support/engine_test.h"

namespace roam {
namespace {

/// The garbage truck's round, in a bare scene with the game's managers.
class GarbageRound : public EngineTest {
protected:
    // The main scene is loaded first for its managers, which are still there once the empty scene
    // has taken its place.
    void SetUp() override {
        LoadScene("main");
        LoadScene("empty");
    }

    /// A round's controller with so many bins.
    Ref<TownMissionSystem> Round(int bins) {
        // The child list is left open here. The loop adds the bins to it and at the same time
        // collects their paths for the garbageBins field, so the names in both must match. Bin i
        // stands at x 20 + 10 * i.
        std::string yaml =
            "{name: round, children: [{name: start, at: [0, 0]}, {name: view}, "
            "{name: fader, Animator: {controller: {switch: {on: {}}}}}";
        std::string list;
        for (int i = 0; i < bins; ++i) {
            yaml += ", {use: missions/bin, name: bin_" + std::to_string(i) + ", at: [" + std::to_string(20 + 10 * i) +
                    ", 20]}";
            list += (i ? ", " : "") + std::string("round/bin_") + std::to_string(i);
        }
        yaml +=
            "], TownMissionSystem: {cinematicFader: fader, missionStartPositions: [round/start], "
            "camRefPositions: [round/view], garbageBins: [" +
            list + "]}}";
        return Spawn(yaml)->Find<TownMissionSystem>();
    }

    static int Lit(const TownMissionSystem& round) {
        return static_cast<int>(std::ranges::count_if(
            round.garbageBins, [](const Ref<Object>& bin) { return bin->Find<MissionItem>()->bActive; }));
    }
};

TEST_F(GarbageRound, ARoundLightsTwoBinsUpToTwoFewerThanThereAre) {
    // The most is the number of bins less two, and the fewest is two. Four bins therefore leave no
    // choice, while six give 2, 3 or 4.
    const struct { int bins, fewest, most; } cases[] = {{4, 2, 2}, {6, 2, 4}};
    for (const auto& c : cases) {
        const Ref<TownMissionSystem> round = Round(c.bins);
        LocalItemData::Instance()->missionsData.isFirstGarbageMission = true;
        // Start values outside the possible range, so the first seed replaces both.
        int fewest = 99, most = 0;
        for (int seed = 1; seed <= 30; ++seed) {
            Random::Seed(seed);
            // Bins lit by the seed before would otherwise be counted into this one.
            for (const Ref<Object>& bin : round->garbageBins) bin->Find<MissionItem>()->bActive = false;
            round->SpawnMissionCar();
            const int lit = Lit(*round);
            EXPECT_EQ(lit, round->targetItemCollectCount);
            // On the first round ever the scene's first bin is always among them.
            EXPECT_TRUE(round->garbageBins.front()->Find<MissionItem>()->bActive) << seed;
            fewest = std::min(fewest, lit);
            most = std::max(most, lit);
            round->EndMission();
            // Set again so that each seed plays as the first round ever, which is what the check
            // on the front bin relies on.
            LocalItemData::Instance()->missionsData.isFirstGarbageMission = true;
        }
        EXPECT_EQ(fewest, c.fewest) << c.bins;
        EXPECT_EQ(most, c.most) << c.bins;
        // The old round has to go before the next is made, because both use the same object names.
        round->object->Destroy();
        Step();
    }
}

/// A bag thrown from `from` to a drop point at `to`: the highest it gets above the straight line, and whether it lands.
struct Flight {
    float peakAboveLine = 0;
    float peakAtX = 0;
    bool landed = false;
    int frames = 0;
};

class BagFlight : public GarbageRound {
protected:
    // Steps the bag until it arrives or 600 frames have passed, so a bag that never lands gives
    // landed as false and does not hang the test. The height is compared with the straight line at
    // the bag's present x, not at the time elapsed.
    Flight Throw(Vec3 from, Vec3 to) {
        const Ref<Object> target = Spawn("{name: drop}");
        target->SetPosition(to);
        const Ref<Object> bag = Spawn("{use: missions/bag, name: bag}");
        bag->SetPosition(from);
        bag->Find<CollectItem>()->Setup(target);
        Flight flight;
        for (; flight.frames < 600 && !bag->Find<CollectItem>()->bArrived; ++flight.frames) {
            Step();
            const Vec3 at = bag->Position();
            const float span = to.x - from.x;
            // A throw straight up has no span to divide by, so its height is measured from the end
            // point.
            const float t = span == 0 ? 1 : (at.x - from.x) / span;
            const float above = at.y - (from.y + (to.y - from.y) * t);
            // Only a strictly higher point replaces the peak, so peakAtX is where the top was
            // first reached.
            if (above > flight.peakAboveLine) {
                flight.peakAboveLine = above;
                flight.peakAtX = at.x;
            }
        }
        flight.landed = bag->Find<CollectItem>()->bArrived;
        return flight;
    }
};

TEST_F(BagFlight, ABagPeaksItsArcHeightAboveTheLineHalfwayEitherWay) {
    const Ref<TownMissionSystem> round = Round(4);
    for (const float direction : {1.0f, -1.0f}) {
        // The right hand throw ends at (18, 3). Halfway, at x 14, the line is at 1.5 and the bag
        // should be at 4.5. The left hand throw ends at x 2 and peaks at x 6.
        const Vec3 from(10, 0, 0), to(10 + 8 * direction, 3, 0);
        const Flight flight = Throw(from, to);
        ASSERT_TRUE(flight.landed) << direction;
        EXPECT_NEAR(flight.peakAboveLine, 3, 0.05f) << direction;  // The template's arc height.
        EXPECT_NEAR(flight.peakAtX, 10 + 4 * direction, 0.2f) << direction;
    }
    EXPECT_EQ(round->itemCollectedCount, 2);
}

TEST_F(BagFlight, ABagThrownStraightUpOrAtAnotherDepthStillLands) {
    const Ref<TownMissionSystem> round = Round(4);
    EXPECT_TRUE(Throw({10, 0, 0}, {10, 4, 0}).landed);
    const Flight deeper = Throw({10, 0, 0}, {14, 2, 0.5f});
    EXPECT_TRUE(deeper.landed);
    // Far below the 600 frames at which Throw gives up: a difference in depth must not hold the
    // bag back near its target.
    EXPECT_LT(deeper.frames, 120);
    EXPECT_EQ(round->itemCollectedCount, 2);
}

TEST(MissionPicture, SmallPicturesGrowPartWayToTheFullSide) {
    const struct {
        Vec2 pixels, expected;
    } cases[] = {{{256, 256}, {358.4f, 358.4f}}, {{600, 300}, {564.8f, 384.8f}}, {{512, 512}, {100, 200}}};
    for (const auto& c : cases) {
        const Vec2 size = MissionMenu::PictureSize(c.pixels, {100, 200});
        EXPECT_NEAR(size.x, c.expected.x, 0.01f) << c.pixels.x;
        EXPECT_NEAR(size.y, c.expected.y, 0.01f) << c.pixels.y;
    }
}

class MissionReward : public GarbageRound {
protected:
    void SetUp() override {
        GarbageRound::SetUp();
        menu = Spawn("{use: missions/garbage_ui, name: garbage_ui}")->Find<MissionMenu>();
        Step();
    }

    // Adds up the quantities of all entries with this id, so a reward given twice shows whether it
    // made a second entry or raised the first one's quantity.
    static int Owned(const std::string& id) {
        const auto& items = InventoryStore::Instance()->inventory.items;
        int count = 0;
        for (const auto& item : items) count += item.itemID == id ? item.qty : 0;
        return count;
    }

    Ref<MissionMenu> menu;
};

TEST_F(MissionReward, TheNextTruckIsTheRewardAndItIsGivenOnceAShowing) {
    InventoryStore::Instance()->AddItemToInventory("garbage_truck_01", 1, "", true);  // Everyone starts with it.
    menu->ShowRewardScreen();
    ASSERT_TRUE(menu->rewardItem);
    EXPECT_EQ(menu->rewardItem->itemID, "garbage_truck_02");
    // Tapped many times, and opened by its button too.
    menu->TapOnBox();
    menu->TapOnBox();
    menu->OpenGift();
    menu->TapOnBox();
    EXPECT_EQ(Owned("garbage_truck_02"), 1);

    menu->ShowRewardScreen();
    // The second truck is owned by now, so a new showing moves on to the third and may be opened
    // once more.
    EXPECT_EQ(menu->rewardItem->itemID, "garbage_truck_03");
    menu->OpenGift();
    EXPECT_TRUE(InventoryStore::Instance()->HaveItem("garbage_truck_03"));

    // With every truck owned, the reward comes from a gift selection.
    menu->ShowRewardScreen();
    ASSERT_TRUE(menu->rewardItem);
    EXPECT_NE(menu->rewardItem->type, "mission");
}

}  // namespace
}  // namespace roam
