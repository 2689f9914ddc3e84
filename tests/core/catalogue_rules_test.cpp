/*
 * Tests the rules by which the catalogue fills stores, reward boxes, gifts and the doll bar, along
 * with a few global helpers. The fixture spawns the catalogue beside the hub, the inventory and
 * the game data. A test keeps the packaged tables or replaces them through UseTables, then sets
 * owned items, clock or preferences and looks at what is offered.
 */
#include <gmock/gmock.h>

#include <set>

#include "backend/backend_hub.h"
#include "core/catalogue/catalogue.h"
#include "core/game_data_store.h"
#include "core/game_state.h"
#include "core/inventory_store.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// The catalogue with the player's real stores around it.
class CatalogueRulesTest : public EngineTest {
public:
    void SetUp() override {
        Spawn("{name: managers, LocalItemData: {}, BackendHub: {}, InventoryStore: {}, GameDataStore: {}}");
        Step(2);
        hub = BackendHub::Instance();
        hub->LoadSetupFromFile();
        catalogue = LocalItemData::Instance();
    }

    // The first table names the package `test`, whose rows are those given. A path outside the map
    // makes `at` throw, and a complaint about a row fails the test. Doll rows begin on the fourth
    // line, after three empty ones.
    void UseTables(const std::string& rows, const std::string& dolls = "") {
        const std::map<std::string, std::string> tables{{"packages/packages", "test"},
                                                        {"packages/test", rows},
                                                        {"packages/town", "park,1,0,Park,dollhouse,park_scene"},
                                                        {"packages/dolltiers", "\n\n\n" + dolls}};
        catalogue->ReadTables([&](const std::string& path) { return tables.at(path); },
                              [](auto&, int, const std::string& text) { ADD_FAILURE() << text; });
    }
    std::vector<std::string> Shelf(const std::string& store) {
        std::vector<std::string> ids;
        for (const ItemSlot& entry : catalogue->GetStoreSlots(store)) ids.push_back(entry.itemDesc->itemID);
        return ids;
    }
    static void Own(const std::string& id) { InventoryStore::Instance()->AddItemToInventory(id, 1, "", false); }

    Ref<BackendHub> hub;
    Ref<LocalItemData> catalogue;
};

// 5 January 2026 is a Monday. The shelf holds until Sunday 23:59 and changes a minute later. The
// set has the same size as the list only if no item is on the shelf twice.
TEST_F(CatalogueRulesTest, ThePackagedStoresAreStockedAndChangeOnMonday) {
    Clock::Simulate(DateTime(2026, 1, 5));
    const auto monday = Shelf("StoreClothing");
    EXPECT_GE(monday.size(), 9u);
    EXPECT_EQ(std::set(monday.begin(), monday.end()).size(), monday.size());
    EXPECT_GE(Shelf("StoreBeauty").size(), 6u);
    EXPECT_GE(Shelf("StoreCostume").size(), 6u);
    Clock::Simulate(DateTime(2026, 1, 11, 23, 59));
    EXPECT_EQ(Shelf("StoreClothing"), monday);
    Clock::Advance(60);
    EXPECT_NE(Shelf("StoreClothing"), monday);
}

// Five slots give one item at first: one slot has no choices, `cape` is for Winter and not
// Generic, and `crown` needs `cap` to be owned. `cap` fills one of the last two slots and is not
// repeated in the other.
TEST_F(CatalogueRulesTest, ASlotWithNothingToOfferGivesNoEntry) {
    UseTables("cap,,C,hat,Shop,1,0,,,,\ncrown,,K,hat,Shop,1,10,vip,,,,cap\ncape,,P,hat,Shop,2,0,Winter,,,");
    const auto slot = [](const char* theme, int tier) { return storeslot{1, {1, 0, 0}, {{theme, tier}}}; };
    hub->cfg.stores = {
        {"Shop", {{1, {1, 0, 0}, {}}, slot("Generic", 2), slot("VIP", 1), slot("Any", 1), slot("Generic", 1)}}};
    EXPECT_THAT(Shelf("Shop"), ElementsAre("cap"));
    Own("cap");
    EXPECT_THAT(Shelf("Shop"), ElementsAre("crown", "cap"));
    EXPECT_EQ(catalogue->GetPrice(catalogue->GetItemDescriptor("crown")), hub->cfg.prices.at(1).iPrice);
}

// The first two boxes give the two items of tier 1 in either order, the third comes although both
// are now owned, and the fourth is refused. The refused epic box does not use up any of the three.
TEST_F(CatalogueRulesTest, RewardBoxesPreferWhatIsNewAndStopAtTheDailyLimit) {
    UseTables("cap,,C,hat,Shop,1,0,,,,\nboot,,B,shoe,Shop,1,0,,,,\ncrown,,K,hat,Shop,2,0,,,,");
    hub->cfg.rewardboxes = {{0, 1, 0, {{.odds = 1, .sStoreName = "shop", .iTier = 1}}}};
    const auto open = [&](int rarity) { return catalogue->GetRewardBox("test", rarity); };
    EXPECT_FALSE(open(kRarityEpic));
    EXPECT_THAT((std::array{open(0)->itemID, open(0)->itemID}), UnorderedElementsAre("cap", "boot"));
    EXPECT_TRUE(open(0));
    EXPECT_FALSE(open(0));

    // A level beyond the reward list gets its last entry.
    hub->user.level = 99;
    EXPECT_EQ(catalogue->GetLevelupReward()->iCoins, hub->cfg.levelup_rewards.back().iCoins);
}

TEST_F(CatalogueRulesTest, AHeartGiftAlwaysHasThreeChoices) {
    // The choice is random, so a single draw would prove little.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(catalogue->GetRandomGiftItemSelection().size(), 3u);
    UseTables("cap,,C,hat,HeartGift,1,0,,,,\ncrown,,K,hat,HeartGift,1,10,VIP,,,");
    // Two items must still fill three places, and the last goes to the VIP one.
    for (int i = 0; i < 100; ++i) {
        const ItemList choice = catalogue->GetRandomGiftItemSelection();
        ASSERT_EQ(choice.size(), 3u);
        EXPECT_EQ(choice[2]->itemID, "crown");
    }
    catalogue->GiftItemSelected(catalogue->GetItemDescriptor("cap"));
    EXPECT_TRUE(catalogue->AreThereNewInType("hat"));
    EXPECT_EQ(catalogue->GetRemainingGiftCount(), 0);
}

// `unseen` is missing because the farm was not visited and the doll is not owned, `second` because
// its login day has not come.
TEST_F(CatalogueRulesTest, TheBarListsDollsInTheOrderInWhichTheyAreEarned) {
    std::string dolls;
    for (const char* start : {"here,park,4", "seen,zoo,0", "unseen,farm,0", "owned,farm,0", "second,day_2,0",
                              "first,day_1,0", "family,any,0"}) {
        dolls += Concat(start, ",doll,0,0,,0,0,3,,\n");
    }
    UseTables("", dolls);
    Own("owned");
    gin::VisitLocation("zoo");
    Preferences::SetInt("login_reward", 1);
    // The first call uses up the day's answer, so the same call then returns false.
    EXPECT_TRUE(catalogue->IsDailyGiftReceived());
    EXPECT_FALSE(catalogue->IsDailyGiftReceived());
    EXPECT_THAT(catalogue->GetDolls("park"), ElementsAre("family", "first", "owned", "seen", "here", "kidsis_email"));

    for (const auto& [xp, unlocked] : {std::pair(6, false), std::pair(7, true)}) {
        GameDataStore::Instance()->SetGameData("park_scene_xp", xp);
        EXPECT_EQ(catalogue->IsDollUnlocked("here"), unlocked);
    }
}

// The code is the third field and must be two letters in an answer that reports success, in
// capitals or not.
TEST_F(CatalogueRulesTest, ACountryComesOnlyFromAWholeAnswer) {
    EXPECT_EQ(LocalItemData::ParseCountryAnswer("SUCCESS,Iraq,IQ,Baghdad"), "IQ");
    for (const char* answer : {"", "success", "success,X", "success,X,<b>", "success,X,1A", "fail,X,DE"}) {
        EXPECT_FALSE(LocalItemData::ParseCountryAnswer(answer)) << answer;
    }
    Preferences::SetString("countrycode", "NZ");
    catalogue->StartRoutine(catalogue->GetLocation());
    EXPECT_TRUE(RunUntil([] { return gin::countryCode == "NZ"; }));
}

TEST_F(CatalogueRulesTest, TheTutorialTakesTheFurtherOfItsTwoStates) {
    EXPECT_EQ(gin::GetTutorialState(), TutorialState::INIT);
    gin::SetTutorialState(TutorialState::EXITSTORE);
    hub->user.tutorial_state = static_cast<int>(TutorialState::BBQOK);
    EXPECT_EQ(gin::GetTutorialState(), TutorialState::BBQOK);
}

TEST_F(CatalogueRulesTest, HeartsComeSoonerInASceneWithoutExperience) {
    hub->user.daily_hearts = 25;
    // Calls are counted, so order matters: the same argument gives 80 or more first and exactly 49
    // next.
    EXPECT_GE(gin::UseActivityCounter(3), 80);
    EXPECT_EQ(gin::UseActivityCounter(3), 49);
}

TEST_F(CatalogueRulesTest, LocalTimeUsesWholeHoursWithHalvesToEven) {
    for (const auto& [offset, hours] : {std::pair(5.5, 6), std::pair(4.5, 4), std::pair(-3.5, -4)}) {
        Clock::Simulate(DateTime(2026, 1, 5, 12), Duration::Hours(offset));
        EXPECT_EQ(gin::GetServerBasedLocalTime().Hour(), 12 + hours);
    }
}

}  // namespace
}  // namespace roam
