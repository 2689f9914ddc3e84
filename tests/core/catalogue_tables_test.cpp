/*
 * Feeds the item catalogue small tables from memory, the packaged tables or damaged save files,
 * and checks which rows and fields come through. The fixture's Read hands ReadTables two
 * callbacks, one returning a table's text by path and one noting a refused row as path and line,
 * so tests compare complaints as strings. Tests of saved state go through the data folder instead:
 * they save or write a file, spoil the state in memory, then call ReadData, so that what they find
 * must come from that call.
 */
#include <gmock/gmock.h>

#include "core/catalogue/catalogue.h"
#include "platform/storage/files.h"
#include "platform/storage/json.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using testing::ElementsAre;

/// A catalogue that never starts, so that a test can hand it its own tables.
class CatalogueTablesTest : public EngineTest {
public:
    void Read(const std::string& rows, const std::string& town = "", const std::string& dolls = "") {
        const std::map<std::string, std::string> tables{{"packages/packages", "test"},
                                                        {"packages/test", rows},
                                                        {"packages/town", town},
                                                        {"packages/dolltiers", "\n\n\n" + dolls}};
        catalogue->ReadTables(
            [&](const std::string& path) { return tables.at(path); },
            [&](const std::string& path, int line, auto&) { complaints.push_back(Concat(path, ":", line)); });
    }
    static std::vector<std::string> IDs(const ItemList& items) {
        std::vector<std::string> ids;
        for (const ItemDescriptor* item : items) ids.push_back(item->itemID);
        return ids;
    }

    Ref<LocalItemData> catalogue = Spawn("{name: catalogue, active: false, LocalItemData: {}}")->Find<LocalItemData>();
    std::vector<std::string> complaints;
};

TEST_F(CatalogueTablesTest, ThePackagedTablesHoldTheCastAndTheTown) {
    catalogue->ReadData();
    for (const char* doll : {"dad", "mom", "teenbro", "teensis", "kidbro", "kidsis", "baby", "kidsis_email"}) {
        EXPECT_TRUE(catalogue->GetDollTierDescriptor(doll)) << doll;
    }
    // The baby flag is tested before the name, and "kid" before "teen": kidsis_email must have age
    // 1, dad age 3.
    for (const auto& [id, doll] : catalogue->dolltiers) {
        EXPECT_EQ(doll.age, doll.isBaby ? 0 : Contains(id, "kid") ? 1 : Contains(id, "teen") ? 2 : 3) << id;
    }
    EXPECT_EQ(catalogue->TownItemIDForScene("store_pet_shop"), "store_petshop");
    EXPECT_GT(catalogue->GetItemDescriptor("dollhouse_hospital")->price, 0);
}

TEST_F(CatalogueTablesTest, HairRowsBecomeColoursOfWhichAFewAreOnOffer) {
    Read("a,,A,hair,Shop,1,0,,,,\nvip,,V,hair,Shop,1,10,,,,\nvip,,V,hair,Shop,1,0,,,,\nb,,B,hair,Shop,1,1,,,,");
    EXPECT_EQ(catalogue->items.size(), 41u);
    EXPECT_THAT(IDs(catalogue->GetExactItems(-1, 0, "Shop")),
                ElementsAre("a_common3", "a_common7", "b_common0", "b_common4", "b_common8"));
    EXPECT_FALSE(catalogue->GetItemDescriptor("a"));
    EXPECT_EQ(catalogue->GetItemDescriptor("b_epic9")->PicturePath(), "packages/images/b");
    EXPECT_THAT(complaints, ElementsAre("packages/test:3"));
}

TEST_F(CatalogueTablesTest, BadRowsAreReportedByLineAndSkipped) {
    Read(
        "ID,,,Type,Availability,Tier,Rarity,Theme,,,\n"
        "specs,,S,eyeglasses,NA,,odd,,,,Boy or Girl\n"
        "short,,S,hat,NA,1,0,,,\n"
        "thing,,S,gadget,NA,1,0,,,,\n"
        "specs,,S,doll_hat,NA,1,0,,,,zoe\n"
        "hut,,dear,building,Coins,1,0,,,,\n",
        "Location,Level\nzoo,x,0,Zoo,store,zoo\npark,2,0,Park,store,park", "amy,any,0,,1,2,,0,1,3,,\nbob,any");
    // The order counts too: town rows are reported before doll tiers, and those before the
    // package's own rows. Neither header line draws a complaint.
    EXPECT_THAT(complaints, ElementsAre("packages/town:2", "packages/dolltiers:5", "packages/test:3", "packages/test:4",
                                        "packages/test:5", "packages/test:6"));
    // Must stop the test on failure, since items[0] is dereferenced next.
    ASSERT_THAT(IDs(catalogue->items), ElementsAre("specs"));
    const ItemDescriptor& specs = *catalogue->items[0];
    // An empty tier reads as 1 and the word "odd" as rarity 0, so neither costs the row.
    EXPECT_EQ(std::tie(specs.tier, specs.rarity, specs.gender), std::tuple(1, 0, ItemDescriptor::Gender::GIRL));
    // Only the repeated specs row names zoe: it is refused as an item, yet its doll is listed.
    EXPECT_THAT(catalogue->dolls, ElementsAre("amy", "zoe"));
}

TEST_F(CatalogueTablesTest, OverridesReplaceInPlaceAndMalformedOnesChangeNothing) {
    Read("cap,,C,hat,NA,1,0,,,,\nboot,,B,shoe,NA,1,0,,,,", "park,2,0,Park,store,park");
    for (const char* row : {"cap,,C,hat,NA,4,0,,,,", "bob,,H,hair,NA,1,0,,,,", "boot,,B,shoe,NA,x,0,,,,", "boot", ""}) {
        catalogue->OverrideItem(row);
    }
    // The replaced cap keeps its first place, and bob, though hair, is appended as one item
    // without colours.
    EXPECT_THAT(IDs(catalogue->items), ElementsAre("cap", "boot", "bob"));
    EXPECT_EQ(catalogue->GetItemDescriptor("cap")->tier, 4);
    for (const char* row : {"park,5,0,Park,store,park", "park,soon,0,Park,store,park", "park,1", ""}) {
        catalogue->OverrideTownDesc(row);
    }
    EXPECT_EQ(catalogue->town_levels.size(), 1u);
    // The good row comes first, so 5 also shows that the three malformed ones after it did not
    // reset the level.
    EXPECT_EQ(catalogue->GetTownItemDescriptor("park")->level, 5);
}

TEST_F(CatalogueTablesTest, ATimedUnlockLapsesAtTheFirstStartAfterADay) {
    Clock::Simulate(DateTime(2026, 1, 5));
    catalogue->UnlockItemTimed("cap");
    catalogue->SetNewState("cap", true);
    catalogue->SetNewState("boot", false);
    catalogue->SaveUsageStatistics();
    EXPECT_FALSE(catalogue->GetUsageStats("boot"));
    // The advances add up: 23 hours after the unlock the record is kept, at 25 it has lapsed.
    for (const auto& [hours, kept] : {std::pair(23, true), std::pair(2, false)}) {
        Clock::Advance(hours * 3600);
        catalogue->ReadData();
        EXPECT_EQ(catalogue->GetUsageStats("cap") != nullptr, kept);
    }
}

TEST_F(CatalogueTablesTest, OneDamagedSaveFileCostsOnlyItself) {
    catalogue->missionsData.isFirstGarbageMission = false;
    catalogue->SaveMissionsData();
    for (const char* damage : {"", "{\"mailSt", "[1]"}) {
        Files::Write("mailsystem.dat", damage);
        // A value other than 0, so that the check below fails if ReadData merely leaves the old
        // state alone.
        catalogue->mailSystemState.waitingTimer = 5;
        catalogue->ReadData();
        EXPECT_EQ(catalogue->mailSystemState.waitingTimer, 0);
        EXPECT_FALSE(catalogue->missionsData.isFirstGarbageMission);
    }
    EXPECT_TRUE(Files::Exists("mailsystem.dat.damaged-2"));
}

TEST_F(CatalogueTablesTest, AMailFieldOutOfRangeCostsOnlyItself) {
    // A reference into the catalogue, so assigning to it changes what SaveMailSystem writes, and
    // ReadData's results show through it.
    MailSystemState& mail = catalogue->mailSystemState;
    mail = {.mailState = MailSystemState::MailState::ARRIVED,
            .waitingTimer = 12.5f,
            .unlockedBuilding = "zoo",
            .unlockedAt = DateTime(2026, 1, 5, 10),
            .freeScratches = 1,
            .openedScratches = 3};
    catalogue->SaveMailSystem();
    std::string text;
    Files::Read("mailsystem.dat", text);
    Json saved = *Json::Parse(text);
    saved.Set("mailState", 99);
    Files::Write("mailsystem.dat", saved.Dump());

    mail = {};
    catalogue->ReadData();
    EXPECT_EQ(mail.mailState, MailSystemState::MailState::WAITING);
    EXPECT_EQ(mail.waitingTimer, 12.5f);
    EXPECT_EQ(mail.unlockedBuilding, "zoo");
    EXPECT_EQ(mail.unlockedAt, DateTime(2026, 1, 5, 10));
    EXPECT_EQ(mail.freeScratches, 1);
    EXPECT_EQ(mail.openedScratches, 3);
    // Kept as it was, and in its place what was understood of it, which the next start finds whole.
    std::string kept;
    Files::Read("mailsystem.dat.damaged-1", kept);
    EXPECT_EQ(kept, saved.Dump());
    // Cleared again so that 12.5 can only come from the rewritten file.
    mail.waitingTimer = 0;
    catalogue->ReadData();
    EXPECT_EQ(mail.waitingTimer, 12.5f);
    EXPECT_FALSE(Files::Exists("mailsystem.dat.damaged-2"));
}

TEST(StoreRandomTest, ItsDrawsNeverChange) {
    // Doubles of this size are about 1.1e-16 apart, so the tolerance forgives a few last-digit
    // steps but no change of algorithm or seeding.
    EXPECT_NEAR(StoreRandom(0).Real(), 0.7262432699679598, 1e-15);
    EXPECT_NEAR(StoreRandom(42).Real(), 0.6681064659115423, 1e-15);
}

}  // namespace
}  // namespace roam
