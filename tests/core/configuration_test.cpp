/*
 * Checks how the remote configuration is filled from packaged documents, local copies and
 * downloads, and what it does with unusable ones. A small host component supplies the overrides
 * that RemoteConfiguration asks for and records where errors were reported. Offline tests write a
 * local file and call LoadCopies; the download tests sign in to a TestBackend first, write
 * documents there, start a sync and step the engine so that the answers arrive. The last test
 * needs no engine and feeds spreadsheet text straight to BackendConfiguration.
 */
#include "core/config/configuration.h"

#include <gmock/gmock.h>

#include "core/game_state.h"
#include "platform/backend/auth.h"
#include "platform/device/clock.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "support/engine_test.h"
#include "support/test_backend.h"

namespace roam {
namespace {

using testing::ElementsAre;

class ConfigurationHost : public Component, public RemoteConfiguration {
public:
    // Sources in the order reported; the other two arguments are dropped.
    std::vector<std::string> errorSources;

private:
    // Fixed, so that whatever is derived from the seed is the same in every run.
    int PlayerSeed() const override { return 7; }
    void RecheckServerTime() override {}
    void Analytics_LogError(const std::string& source, const std::string&, const std::string&) override {
        errorSources.push_back(source);
    }
};
ROAM_COMPONENT(ConfigurationHost);

class ConfigurationTest : public EngineTest {
public:
    void SetUp() override { MakeHost(); }

    // Also called after a Restart, so that a test goes on with a host made in the new run.
    void MakeHost() {
        host = Object::Create("host")->Add<ConfigurationHost>();
        host->ResetConfiguration();
    }
    void LoadCopies() {
        host->LoadGeneralConfigFromFile();
        host->LoadSetupFromFile();
    }
    // The backend has to be in the settings before Restart, which starts the run that signs in.
    // The two frames let the sign-in finish before the host is made.
    void SignIn(const TestBackend& backend) {
        settings.backend = backend.Settings();
        Restart();
        Auth::SignInAnonymously();
        Step(2);
        MakeHost();
    }

    Ref<ConfigurationHost> host;
};

TEST_F(ConfigurationTest, ThePackagedDocumentsOpenTheGateAndFillTheEconomy) {
    LoadCopies();
    EXPECT_TRUE(host->bVersionChecked && host->bConfigLoaded && host->bMiniConfigLoaded && host->bPrefixMessagesLoaded);
    EXPECT_FALSE(host->bTesterDetected);
    EXPECT_EQ(host->cfg.PrefixMessages.size(), 18u);
    EXPECT_EQ(host->cfg.xpPerLevel.size(), 30u);
    EXPECT_EQ(host->cfg.levelup_rewards.back().reward_box->iTier, 7);
    int delay, unlock, cooldown;
    std::string buildings;
    EXPECT_TRUE(host->GetMailSystemConfig(delay, unlock, cooldown, buildings));
    EXPECT_EQ(delay, 60);
}

TEST_F(ConfigurationTest, ThePackagedSeasonRunsForAYearFromTheRelease) {
    LoadCopies();
    const struct {
        const char* now;
        bool over;
    } cases[] = {
        {"2026-12-29T10:00:00Z", false},  // The release.
        {"2027-07-01T12:00:00Z", false},
        {"2027-12-29T00:00:00Z", false},
        {"2027-12-29T00:00:02Z", true},
    };
    // The end in force is one second past midnight on 29 December 2027, so 00:00:00 is still
    // inside the season and 00:00:02 is past it.
    for (const auto& c : cases) {
        Clock::Simulate(DateTime::ParseIso(c.now).value());
        EXPECT_EQ(gin::IsPassFinished(), c.over) << c.now;
    }
    // An end that does not read leaves the one in force.
    RemoteConfiguration::ApplyPassEnd("next summer");
    EXPECT_EQ(gin::passEndTime, "2027##12##29 00*00*01");
    // Takes the error logged for the unreadable end, which would otherwise fail the test.
    TakeErrors();
}

TEST_F(ConfigurationTest, AnUnusableLocalCopyIsSetAsideForThePackagedOne) {
    // Cut short, not text, and two that are valid JSON but no object: each must be refused.
    for (const char* damage : {"{\"min_ver", "\xff\x01", "null", "[]"}) {
        Files::Write("config-general.json", damage);
        Files::Write("config-miniA.json", damage);
        // Clears the flags of the round before, so that true below comes from this load.
        host->ResetConfiguration();
        LoadCopies();
        EXPECT_TRUE(host->bVersionChecked && host->bMiniConfigLoaded) << damage;
        EXPECT_FALSE(Files::Exists("config-general.json") || Files::Exists("config-miniA.json")) << damage;
    }
    EXPECT_TRUE(Files::Exists("config-miniA.json.damaged-1"));

    // Numbers where texts belong were written by nothing of ours: 99 would ask for an update at every start.
    for (const char* damage : {R"({"min_version": 99, "released_version": 1})",
                               R"({"min_version": "1.0", "close_test": 1, "news": "none"})"}) {
        // The second document has a proper min_version, so the wrong kinds in its other fields are
        // enough to have it refused.
        Files::Write("config-general.json", damage);
        host->ResetConfiguration();
        LoadCopies();
        EXPECT_TRUE(host->bVersionChecked && !host->bShowForceUpdateDialog) << damage;
        EXPECT_FALSE(Files::Exists("config-general.json")) << damage;
    }
}

TEST(VersionTest, ComparesPartByPart) {
    // Allowed means equal or newer, tester means strictly newer. Parts compare as numbers, so
    // 1.2.10 is above 1.2.9; a missing part counts as 0, so 1.3 equals 1.3.0. Against the
    // unreadable "one" a build is allowed but is no tester.
    const std::tuple<const char*, const char*, bool, bool> cases[] = {
        {"1.2.10", "1.2.9", true, true}, {"1.2.8", "1.2.9", false, false},   {"1.3", "1.2.9", true, true},
        {"1.3", "1.3.0", true, false},   {"1.2.9.1", "1.3.0", false, false}, {"1.0.0", "one", true, false}};
    for (const auto& [running, other, allowed, tester] : cases) {
        EXPECT_EQ(RemoteConfiguration::VersionCheck(running, other), allowed) << running << " " << other;
        EXPECT_EQ(RemoteConfiguration::TesterCheck(running, other), tester) << running << " " << other;
    }
}

TEST_F(ConfigurationTest, OutdatedAndClosedBuildsAreStoppedOncePlayIsPressed) {
    Files::Write("config-general.json", R"({"min_version": "99.0"})");
    LoadCopies();
    EXPECT_FALSE(host->bVersionChecked || host->NeedForceUpdateDialog());
    // The outdated version was known before this, but the dialog is held back until the button is
    // pressed.
    host->bPlayButtonPressed = true;
    EXPECT_TRUE(host->NeedForceUpdateDialog());
    EXPECT_EQ(host->sRequiredVersion, "99.0");

    // The running version must lie above 0.2 and below 99.0 for both halves of this test. The flag
    // is read despite its leading space and capitals.
    Files::Write("config-general.json", R"({"min_version": "0.1", "released_version": "0.2", "close_test": " TRUE"})");
    LoadCopies();
    EXPECT_TRUE(host->bVersionChecked && host->bTesterDetected && host->bTestPeriodFinished);
}

TEST_F(ConfigurationTest, TuningFollowsTheGroupAndFailsSoft) {
    host->ReadMiniFromJson(R"({"split": "3;5", "half": "4;", "plain": 7,
        "coming_soon": {"zoo": {"date_start": "2020012418", "date_end": "2020013100"}, "bad": {"date_start": "x"}}})");
    EXPECT_EQ(host->GetConfigValueInt("split", 0), 3);
    // With this seed the second group is chosen, so "3;5" turns from 3 to 5. The empty second half
    // of "4;" gives the caller's default, 9, and a plain number is the same for both groups.
    host->default_seed = 11;
    host->PrepareABTesting();
    EXPECT_EQ(host->GetConfigValueInt("split", 0), 5);
    EXPECT_EQ(host->GetConfigValueInt("half", 9), 9);
    EXPECT_EQ(host->GetConfigValueInt("plain", 0), 7);
    // The first entry is 1, yet flag 0 is false, so flags are not simply read by position; flag 2
    // has no entry and is false.
    host->ab_flags = "1;0;0;1";
    EXPECT_THAT((std::array{host->GetGeneralABFlag(0), host->GetGeneralABFlag(1), host->GetGeneralABFlag(2)}),
                ElementsAre(false, true, false));

    DateTime start, end;
    EXPECT_TRUE(host->GetComingSoonConfig("zoo", start, end));
    // The digits are year, month, day and hour: 2020012418 is 18:00 on 24 January 2020.
    EXPECT_EQ(start, DateTime(2020, 1, 24, 18));
    EXPECT_FALSE(host->GetComingSoonConfig("bad", start, end) || host->GetComingSoonConfig("none", start, end));
    host->LoadMiniConfigDefaults();
    EXPECT_TRUE(host->GetComingSoonConfig("dogpark", start, end));
}

TEST_F(ConfigurationTest, ABalanceDocumentIsReadUpToItsFirstFault) {
    EXPECT_FALSE(host->ReadConfigurationFromJson(R"({
        "level_rewards": {"z": {"Coins": 5, "BoxTier": 1, "BoxRarity": 0}, "a": {"Coins": "many"}},
        "xplevels": {"Levels": [{"XP": 0}, {}, {"XP": "9"}]},
        "event_filter": {"kept": "TRUE", "dropped": false},
        "reward_boxes": {"b": {"BoxTier": 1, "BoxRarity": 0, "items": {
            "x": {"Odds": 2, "Rarity": 0, "Tier": 1, "StoreName": "S", "Type": "any"},
            "y": {"Odds": "6", "Rarity": 0, "Tier": 1, "StoreName": "S", "Type": "Any"}}}}})"));
    EXPECT_FALSE(host->bConfigLoaded);
    // The level without XP takes no place: the 9, accepted as text, moves up to second and a 0
    // fills the end.
    EXPECT_THAT(host->cfg.xpPerLevel, ElementsAre(0, 9, 0));
    // The filter lists the events that are switched off.
    EXPECT_THAT(host->cfg.event_filter, ElementsAre("dropped"));
    // Reward z was read before the fault in a, and keeps its place.
    ASSERT_EQ(host->cfg.levelup_rewards.size(), 1u);
    const auto& entries = host->cfg.levelup_rewards[0].reward_box->items;
    // Odds become shares of their sum: 2 / (2 + 6) = 0.25. Only the lower-case "any" turns into an
    // empty type.
    EXPECT_EQ(entries[0].odds, 0.25f);
    EXPECT_EQ(entries[0].sType + "|" + entries[1].sType, "|Any");
}

TEST_F(ConfigurationTest, DownloadsAreKeptOnlyWhenUsable) {
    TestBackend backend;
    SignIn(backend);
    backend.Write("configuration/general", Json::Object({{"min_version", "99"}}));
    backend.Write("config/miniA", Json::Object({{"banner", 1}}));
    host->SyncConfigFromDatabase();
    Step(3);
    EXPECT_EQ(host->GetConfigValueInt("banner", 0), 1);
    EXPECT_FALSE(host->bShowForceUpdateDialog);

    // Without min_version this document must not replace the kept one, nor may a bare string
    // replace the mini configuration.
    backend.Write("configuration/general", Json::Object({{"ab_flags", "1;1"}}));
    backend.Write("config/miniA", "nonsense");
    host->SyncConfigFromDatabase();
    Step(3);
    // Reads back the copies on disk, which must still be those of the first sync.
    LoadCopies();
    EXPECT_EQ(host->sRequiredVersion, "99");
    EXPECT_EQ(host->GetConfigValueInt("banner", 0), 1);
}

TEST_F(ConfigurationTest, TheSetupRouteReplacesTheBalanceOnlyWithADocument) {
    TestBackend backend;
    SignIn(backend);
    LoadCopies();
    const auto takeRoute = [&](const char* name) {
        backend.Write("setup/ab_groups", Json::Object({{"a", "unused"}, {"b", name}}));
        host->DatabaseReadSetup();
        // Enough frames for the route and then for the document it names.
        Step(6);
    };
    takeRoute("../config/configurationA");
    takeRoute("config/missing");
    // The two bad routes leave a single report, and the packaged balance stays in force.
    EXPECT_THAT(host->errorSources, ElementsAre("configuration_read"));
    EXPECT_FALSE(host->cfg.stores.empty());

    backend.Write("config/b", *Json::Parse(R"({"general": {"level_limit": 12}, "prefixmessages": ["Hello"]})"));
    takeRoute("config/b");
    EXPECT_EQ(host->cfg.level_limit, 12);
    // The list is replaced, not added to the packaged messages.
    EXPECT_THAT(host->cfg.PrefixMessages, ElementsAre("Hello"));
    EXPECT_TRUE(Files::Exists("config-b.json"));
}

TEST(BalanceSheetTest, ReadsEachTable) {
    BackendConfiguration cfg;
    cfg.LoadStoreSlotsFromCSV("Slot 0,,1,1,A_Tier1\r\nBare,\r\nShop,\r\nSlot 1,,3,0.7/x,Generic_Tier2,,\r\nLast,\r\n");
    ASSERT_EQ(cfg.stores.size(), 2u);
    // Three odds are filled whatever the cell holds: the unreadable x and the absent third become
    // 0.
    EXPECT_THAT(cfg.stores[1].slots.at(0).odds, ElementsAre(0.7f, 0, 0));
    EXPECT_EQ(cfg.stores[1].slots[0].items.at(0).iTier, 2);

    cfg.LoadItemCostFromCSV("1,20,Rare\n,,\n2,30,Odd\nx,1,Epic\n3,40,Epic");
    // The blank row is passed over and "Odd" counts as rarity 0, but the x ends the reading, so
    // the row for 3 is never reached.
    ASSERT_EQ(cfg.prices.size(), 2u);
    EXPECT_EQ(cfg.prices[0].iRarity, 1);
    EXPECT_EQ(cfg.prices[1].iRarity, 0);

    cfg.LoadLevelsXPFromCSV("Level,,XP\r1,,0\rx,,8");
    // One unreadable XP makes the whole table fail, and the levels loaded before it stay.
    cfg.LoadLevelsXPFromCSV("1,,0\n2,,lots");
    EXPECT_THAT(cfg.xpPerLevel, ElementsAre(0, 8));

    cfg.LoadRewardBoxesFromCSV(
        "TIER 2,\n,ODDS,ITEM\n,\"0,5\",Clothing_x_2(hats)epic,,1,Treehouse_x_1-rare,,3,Costume_x_1-vip\n"
        ",1.5,Hairstyle_x_1\n,,\nTIER 3,");
    // Each tier makes three boxes, side by side in the sheet, even when TIER 3 has no rows.
    ASSERT_EQ(cfg.rewardboxes.size(), 6u);
    const rewardboxitem& hat = cfg.rewardboxes[0].items.at(0);
    // The quoted "0,5" is a decimal comma: 0.5 / (0.5 + 1.5) = 0.25.
    EXPECT_EQ(std::tie(hat.odds, hat.sStoreName, hat.sType, hat.iTier, hat.iRarity),
              std::tuple(0.25f, "StoreClothing", "hat", 2, 2));
    EXPECT_TRUE(cfg.rewardboxes[1].items.empty());
    EXPECT_EQ(cfg.rewardboxes[2].items.at(0).iRarity, 10);

    cfg.LoadLevelUpRewardsFromCSV(",Level,Coins,Box\n,1,10,Tier 2\n,2,20,Tier 3 Epic");
    EXPECT_EQ(cfg.levelup_rewards.at(0).reward_box->iBoxID, 0);
    // Boxes are numbered through the tiers: Tier 2 has 0 to 2, Tier 3 has 3 to 5, and Epic is the
    // third of its tier.
    EXPECT_EQ(cfg.levelup_rewards.at(1).reward_box->iBoxID, 5);
}

}  // namespace
}  // namespace roam
