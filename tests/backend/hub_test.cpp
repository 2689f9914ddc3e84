/*
 * Checks the hub from start to finish on a running engine: progress is made, the game is
 * restarted, and what comes back from the files or a test server is compared with what went in.
 * HubTest works without a server; AccountTest adds one, and a second data folder that plays
 * another device. Tests share the simulated clock in `now`, the engine and its settings, and
 * changed settings count from the next start. A usual path is StartGame, MakeProgress, then
 * StartGame again. Hearts begin at 50, so 5 more are expected as 55.
 */
#include "backend/backend_hub.h"

#include <limits>

#include "backend/event_inbox.h"
#include "core/game_data_store.h"
#include "core/inventory_store.h"
#include "platform/backend/analytics.h"
#include "platform/device/clock.h"
#include "platform/log.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/text.h"
#include "support/engine_test.h"
#include "support/test_backend.h"

namespace roam {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char kAddress[] = "parent@example.com";

class HubTest : public EngineTest {
public:
    /// Starts the game as far as the splash, when the hub is up and nothing is loaded.
    void StartHub() {
        // This also ends the engine of the start before, so a second call plays the part of
        // quitting the game.
        Restart();
        // An hour passes at each start, so two installations normally get different first-save
        // times: 01:00 for the first start, 02:00 for the next.
        Clock::Simulate(now += Duration::Hours(1));
        Spawn("{use: backend/hub}");
        Spawn("{use: core/catalogue}");
        Step(10);
    }
    void StartGame() {
        StartHub();
        // Loading is kept apart from StartHub because some tests need a running hub whose progress
        // is still unread.
        Hub().LoadProgression();
        Step(3);
    }
    static BackendHub& Hub() { return *BackendHub::Instance(); }
    static BackendUser& User() { return Hub().user; }
    static InventoryStore& Items() { return *InventoryStore::Instance(); }

    // Leaves a mark in each of the three stores: the profile, the inventory and the game data. A
    // lost file then shows by its own mark.
    static void MakeProgress() {
        User().AddCoin("test", 70);
        User().AddHeart("test", 5, false, false);
        Items().AddItemToInventory("crown_normal", 1, "", true);
        GameDataStore::Instance()->SetGameData("snap_xp", 7);
    }
    static std::string ReadFile(const std::string& name) {
        std::string bytes;
        Files::Read(name, bytes);
        return bytes;
    }

    /// The warnings that `run` logs, a line each. An error still fails the test.
    static std::string WarningsOf(const std::function<void()>& run) {
        std::string warnings;
        Log::Observe([&](Log::Level level, const std::string& line) {
            if (level == Log::Level::Warning) warnings += line + "\n";
            if (level == Log::Level::Error) ADD_FAILURE() << line;
        });
        run();
        // The observer refers to the local `warnings`, so it must be gone before this function
        // returns.
        Log::Observe({});
        return warnings;
    }

    DateTime now{2026, 3, 1};  ///< Of the last start. An installation is known by the time of its first save.
};

class AccountTest : public HubTest {
public:
    void SetUp() override { settings.backend = backend.Settings(); }
    // Members of a derived class are destroyed before those of its base. Without this the server
    // and the second folder would go while the engine is still there.
    void TearDown() override { engine.reset(); }

    /// The answer to the typed code: the mailed one, unless another is given.
    std::string SignInByMail(const std::string& code = "") {
        // Stays empty if no answer comes within the ten steps, and so fails a comparison with an
        // expected message.
        std::string answer;
        Hub().SendRegistrationToken(kAddress, {});
        Step(2);
        // The mailed code can be looked up only after the steps above, in which the request
        // reaches the server.
        Hub().RegisterUserWithToken(code.empty() ? backend.LastCode(kAddress) : code,
                                    [&](bool, const std::string& message) { answer = message; });
        Step(10);
        return answer;
    }
    void MoveToAnotherDevice() {
        // Only the folder changes: the new start finds no files of the first device but reaches
        // the same accounts.
        settings.dataFolder = otherDevice.Path();
        StartGame();
    }
    Json CloudProfile(const std::string& id) const { return backend.Read("registered_users/" + id + "/profile"); }

    TestBackend backend;
    TempFolder otherDevice;
};

// Loading opens the gate at once, with no step in between and nobody signed in.
TEST_F(HubTest, OfflineTheGateOpensAndProgressSurvivesARestart) {
    StartHub();
    EXPECT_FALSE(Hub().IsLoadingFinished());
    Hub().LoadProgression();
    EXPECT_TRUE(Hub().IsLoadingFinished());
    EXPECT_FALSE(Hub().IsUserSignedIn());
    MakeProgress();

    StartGame();
    EXPECT_EQ(User().coin, 70);
    EXPECT_EQ(User().hearts, 55);
    EXPECT_TRUE(Items().HaveItem("crown_normal"));
    EXPECT_EQ(GameDataStore::Instance()->GetGameDataInt("snap_xp"), 7);
}

// Twenty cases: five files, each cut in half, emptied, filled with noise, or replaced by valid
// JSON that is not an object. Only the mark kept in the damaged file may be lost, and with the two
// config files none is.
TEST_F(AccountTest, OneDamagedFileIsSetAsideAndCostsNothingElse) {
    const std::string profile = BackendHub::kProfileFile, items = InventoryStore::kFileName;
    const std::string data = GameDataStore::kFileName;
    for (const std::string& name :
         {profile, items, data, std::string("config-general.json"), std::string("config-miniA.json")}) {
        for (const std::string damage : {"cut", "", "\x01\xFF noise", "[1]"}) {
            SCOPED_TRACE(name + " as " + damage);
            // Lives inside the loop so that each case starts with an empty folder. The reset at
            // the end of the body ends the engine before the folder is removed.
            const TempFolder device;
            settings.dataFolder = device.Path();
            StartGame();
            MakeProgress();
            // The engine must be gone before the file is damaged, or a later save could write over
            // the damage.
            engine.reset();
            const std::string whole = ReadFile(name);
            ASSERT_FALSE(whole.empty());
            Files::Write(name, damage == "cut" ? whole.substr(0, whole.size() / 2) : damage);

            // The second start is offline, or the cloud's copy could bring back what the file lost
            // and hide the loss.
            const BackendSettings online = std::exchange(settings.backend, {});
            StartGame();
            settings.backend = online;
            EXPECT_TRUE(Hub().IsLoadingFinished());
            // A copy is not demanded for an empty file, which has no contents to keep.
            EXPECT_TRUE(damage.empty() || Files::Exists(name + ".damaged-1"));
            // Compares two booleans: the 70 coins are there exactly when the damaged file is
            // another one.
            EXPECT_EQ(User().coin == 70, name != profile);
            EXPECT_EQ(Items().HaveItem("crown_normal"), name != items);
            EXPECT_EQ(GameDataStore::Instance()->GetGameDataInt("snap_xp") == 7, name != data);
            engine.reset();
        }
    }
}

// A profile without `pass_token` is read differently: its level of 4 is kept, while its 70 coins
// become 0.
TEST_F(HubTest, AnOlderProfileKeepsItsLevel) {
    StartGame();
    User().level = 4;
    MakeProgress();
    Json profile = *Json::Parse(ReadFile(BackendHub::kProfileFile));
    profile.Remove("pass_token");
    Files::Write(BackendHub::kProfileFile, profile.Dump());
    Hub().LoadProfileFromFile();
    EXPECT_EQ(User().level, 4);
    EXPECT_EQ(User().coin, 0);
}

// The bad value falls to an end or a default and the others stay. A level of -2 gives 0, but a
// missing level gives 1; coins of 1e308 give 0, not the largest number.
TEST_F(HubTest, OneBadValueInTheProfileCostsOnlyThatValue) {
    const struct {
        const char* key;
        const char* value;  ///< As written in the file; none to leave the key out.
        std::tuple<int, int, int, int> levelXpCoinHearts;
    } cases[] = {
        {"coin", "1e308", {4, 30, 0, 55}},       {"coin", "-500", {4, 30, 0, 55}},
        {"hearts", "-5", {4, 30, 70, 0}},        {"level", "-2", {0, 30, 70, 55}},
        {"xp", "\"many\"", {4, 0, 70, 55}},      {"level", nullptr, {1, 30, 70, 55}},
        {"boy", "\"perhaps\"", {4, 30, 70, 55}}, {"username", nullptr, {4, 30, 70, 55}},
        {"xp", "-30", {4, 0, 70, 55}},
    };
    StartGame();
    User().level = 4;
    User().xp = 30;
    User().username = "Ada";
    User().keys = 3;
    MakeProgress();
    // Each case starts from this intact text, so damage does not add up from one to the next.
    const std::string whole = ReadFile(BackendHub::kProfileFile);
    int copies = 0;
    for (const auto& [key, value, expected] : cases) {
        SCOPED_TRACE(Concat(key, " as ", value ? value : "none"));
        Json profile = *Json::Parse(whole);
        // Taken out first, or the key would stand in the text twice.
        profile.Remove(key);
        std::string text = profile.Dump();
        // Goes in as raw text just behind the opening brace, so that 1e308 reaches the file
        // exactly as written. The comma relies on other keys following.
        if (value) text.insert(1, Concat("\"", key, "\":", value, ","));
        Files::Write(BackendHub::kProfileFile, text);

        const std::string warnings = WarningsOf([] { Hub().LoadProfileFromFile(); });
        EXPECT_EQ(std::tuple(User().level, User().xp, User().coin, User().hearts), expected);
        EXPECT_EQ(User().username, key == std::string("username") ? "Guest" : "Ada");
        EXPECT_EQ(User().keys, 3);
        EXPECT_THAT(warnings, HasSubstr(Concat("\"", key, "\"")));
        // Kept as it was, and in its place what was understood of it, which the next start finds whole.
        EXPECT_EQ(ReadFile(Concat(BackendHub::kProfileFile, ".damaged-", ++copies)), text);
        // A silent second load that leaves no further copy shows that the first one already wrote
        // the mended profile back.
        EXPECT_EQ(WarningsOf([] { Hub().LoadProfileFromFile(); }), "");
        EXPECT_EQ(std::tuple(User().level, User().xp, User().coin, User().hearts), expected);
        EXPECT_EQ(std::ssize(Files::List(Concat(BackendHub::kProfileFile, ".damaged"))), copies);
    }
}

// Sums stop at the ends of their range. Coins go from max - 47 to max - 12; the next 35 would pass
// the end by 23, so they stay at max. Experience of 20 less 50 gives 0, not -30.
TEST_F(HubTest, BalancesStopAtTheirEndsInsteadOfWrappingRound) {
    constexpr int kTop = std::numeric_limits<int>::max();
    StartGame();
    // Keeps the daily ration from interfering with the experience below.
    Hub().cfg.daily_xp_limit = kTop;
    User().coin = kTop - 47;
    User().AddCoin("test", 35);
    User().AddCoin("test", 35);
    User().hearts = kTop - 1;
    User().AddHeart("test", 5, false, false);
    User().keys = kTop;
    User().AddKey("test", "", false, 2);
    User().xp = 20;
    User().AddXP("test", -50);
    EXPECT_EQ(std::tuple(User().coin, User().hearts, User().keys, User().xp), std::tuple(kTop, kTop, kTop, 0));

    // The largest values must also survive the file, without being taken for damage.
    StartGame();
    EXPECT_EQ(std::tuple(User().coin, User().hearts, User().keys), std::tuple(kTop, kTop, kTop));
    User().AddCoin("test", -kTop);
    EXPECT_EQ(User().coin, 0);
}

TEST_F(HubTest, AnItemThatTheCatalogueDoesNotKnowIsKeptAndNamed) {
    StartGame();
    MakeProgress();
    Json saved = *Json::Parse(ReadFile(InventoryStore::kFileName));
    const std::string unknown = InventoryStore::GetRealItemID("moon_boots_gold", "");
    saved.Set(unknown, Json::Object({{"qty", 1}}));
    Files::Write(InventoryStore::kFileName, saved.Dump());

    const std::string warnings = WarningsOf([] { Items().LoadInventoryFromFile(); });
    EXPECT_THAT(warnings, HasSubstr("\"moon_boots_gold\""));
    // If only known items were written back, the unknown entry would be lost at a change like this
    // one.
    Items().AddItemToInventory("pink_dress", 1, "", true);
    EXPECT_TRUE(Json::Parse(ReadFile(InventoryStore::kFileName))->Has(unknown));
    EXPECT_TRUE(Items().HaveItem("crown_normal"));
}

// These awards do not write the profile themselves, so three other moments must: a new load at the
// title, a pause and a quit.
TEST_F(HubTest, AwardsThatDoNotSaveAreKeptAtPauseQuitAndTheTitle) {
    StartGame();
    User().AddXP("test", 1);
    Hub().LoadProgression();
    EXPECT_EQ(User().xp, 1);
    User().AddXP("test", 1);
    Hub().OnPause(true);
    // Reading the file again proves that the pause wrote it; a value held only in memory would be
    // replaced by the older one.
    Hub().LoadProfileFromFile();
    EXPECT_EQ(User().xp, 2);
    User().AddHeart("test", 3, false, true);
    StartGame();
    EXPECT_EQ(User().hearts, 53);
}

// The start in the middle does not load. If quitting it saved the still empty profile, the 70
// coins would be gone.
TEST_F(HubTest, QuittingBeforeTheLoadLeavesTheProfileAlone) {
    StartGame();
    MakeProgress();
    StartHub();
    StartGame();
    EXPECT_EQ(User().coin, 70);
}

// With a limit of 40, awards of 30, 30 and 5 end at 40. A single award of 100 counts in full, and
// the 10 after it adds nothing but takes nothing back either.
TEST_F(HubTest, ExperienceIsRationedByTheDayAndNeverTakenAway) {
    const struct {
        std::vector<int> awards;
        int expected;
    } cases[] = {{{30, 30, 5}, 40}, {{100, 10}, 100}, {{10, 10}, 20}};
    StartGame();
    Hub().cfg.daily_xp_limit = 40;
    for (const auto& [awards, expected] : cases) {
        // A new day for each case, or the ration used in the one before would still count.
        Clock::Advance(24 * 3600);
        User().xp = 0;
        for (const int award : awards) User().AddXP("test", award);
        EXPECT_EQ(User().xp, expected);
    }
}

// The day turns at local midnight. Nine hours ahead, 20:00 UTC on 1 March is already 05:00 on 2
// March.
TEST_F(HubTest, ThereIsOneGiftInEachLocalDay) {
    StartGame();
    Clock::Simulate(DateTime(2026, 3, 1, 20), Duration::Hours(9));
    // True means that the gift is due now; after the award below the answer is false for the rest
    // of the local day.
    EXPECT_TRUE(User().IsDailyGiftReceived());
    User().AddXP("test", 1);
    EXPECT_FALSE(User().IsDailyGiftReceived());
    // Local time is now 10:00, still on 2 March.
    Clock::Advance(5 * 3600);  // Past midnight in UTC only.
    EXPECT_FALSE(User().IsDailyGiftReceived());
    // Fifteen hours later it is 01:00 on 3 March locally, so a gift is due again.
    Clock::Advance(15 * 3600);
    EXPECT_TRUE(User().IsDailyGiftReceived());
}

// Common parts shrink to a mark: `accessory_` to &a, `_normal` to &n and `dollhouse_` to &o, while
// &p comes before the parameter. Changing a mark would make ids written earlier unreadable.
TEST(InventoryIdTest, CompressedIdsReadBack) {
    const std::array<std::string, 3> cases[] = {
        {"accessory_hat_normal", "", "&ahat&n"}, {"dollhouse_home", "", "&ohome"}, {"coat", "red", "coat&pred"}};
    for (const auto& [item, param, compressed] : cases) {
        EXPECT_EQ(InventoryStore::GetDBID(item, param), compressed);
        EXPECT_EQ(InventoryStore::GetItemIDFromDBID(compressed), item);
        EXPECT_EQ(InventoryStore::GetParamFromDBID(compressed), param);
    }
}

TEST_F(HubTest, EventsCarryTheCommonParametersAndCanBeSwitchedOff) {
    StartGame();
    // Events named here are the ones left out of the log.
    Hub().cfg.event_filter = {"coins_earned"};
    User().AddCoin("test", 1);
    Hub().Analytics_LogMinigameStart("snap", 1, true, 0);
    RunFor(2.1f);
    Hub().OnPause(true);
    // These 100 seconds fall into the pause and must not count: 2.1 seconds of play are reported
    // as 2.
    Clock::Advance(100);
    Hub().OnPause(false);
    Hub().Analytics_LogMinigameStop("snap");
    const std::string events = ReadFile(Analytics::kFileName);
    EXPECT_THAT(events, Not(HasSubstr("coins_earned")));
    // The comma behind the 2 belongs to the check, since 2.1 or 20 would match without it.
    for (const char* value :
         {R"("reg_state":"guest")", R"("minigame_status":"cancelled")", R"("minigame_duration_sec":2,)"}) {
        EXPECT_THAT(events, HasSubstr(value));
    }
}

// The merge mixes both sides: 70 coins and level 5 come from the account, 2 keys from the second
// device. Hearts end at the second device's 50, not the first one's 55.
TEST_F(AccountTest, ASecondDeviceMergesWithTheAccount) {
    StartGame();
    EXPECT_TRUE(Hub().IsLoadingFinished());
    User().level = 5;
    MakeProgress();
    const std::string id = gin::userID;
    EXPECT_TRUE(CloudProfile(id).IsNull());
    // A wrong code must leave the guest unchanged, so that the right one can still register him
    // under the same id.
    EXPECT_EQ(SignInByMail("wrong"), "Token check failed!");
    EXPECT_EQ(SignInByMail(), "Registered successfully");
    EXPECT_EQ(gin::userID, id);
    EXPECT_FALSE(Preferences::Has("login_token_hash"));

    MoveToAnotherDevice();
    User().AddKey("test", "", false, 2);
    EXPECT_EQ(SignInByMail(), "SignedIn successfully");
    Hub().LoadProgression();  // As at a return to the title.
    EXPECT_EQ(std::tuple(User().coin, User().level, User().keys, User().hearts), std::tuple(70, 5, 2, 50));
    EXPECT_TRUE(Items().HaveItem("crown_normal"));
    // The merged result has to reach the cloud too, not just this device.
    EXPECT_EQ(CloudProfile(id)["keys"], 2);
}

// With equal first-save times, the account's save could pass for the second device's own and the
// merge be skipped.
TEST_F(AccountTest, TwoDevicesFirstStartedInOneSecondAreToldApart) {
    StartGame();
    MakeProgress();
    SignInByMail();
    const std::string id = gin::userID;
    const std::string stamp = CloudProfile(id)["save_id"].AsText();

    // StartHub adds the hour again, which puts the clock back at the first start.
    now = now - Duration::Hours(1);  // The other device's first save falls in the same second.
    MoveToAnotherDevice();
    EXPECT_EQ(Preferences::GetString("first_timestamp"), stamp);
    User().AddKey("test", "", false, 2);
    EXPECT_EQ(SignInByMail(), "SignedIn successfully");
    EXPECT_EQ(std::tuple(User().coin, User().keys), std::tuple(70, 2));
    EXPECT_EQ(CloudProfile(id)["coin"], 70);
}

// With no installation id on either side, the first-save time still marks the cloud save as this
// device's own. The local 70 coins therefore stay, and the 500 in the cloud are not taken.
TEST_F(AccountTest, AnInstallationOlderThanItsIdStillKnowsItsOwnCloudSave) {
    StartGame();
    MakeProgress();
    SignInByMail();
    Preferences::Delete("installation_id");
    Preferences::Flush();
    engine.reset();
    Json older = CloudProfile(gin::userID);
    older.Remove("installation_id");
    older.Set("coin", 500);
    backend.Write("registered_users/" + gin::userID + "/profile", older);
    StartGame();
    Step(3);
    EXPECT_EQ(User().coin, 70);
}

// The cloud save must wait until the profile is loaded. Handled earlier, it would meet an empty
// profile, and the 70 coins could be lost on both sides.
TEST_F(AccountTest, AServerThatAnswersBeforeTheLoadCostsNoProgress) {
    StartGame();
    MakeProgress();
    SignInByMail();
    StartHub();
    EXPECT_FALSE(Hub().bCloudProcessed);
    Hub().LoadProgression();
    Step(3);
    EXPECT_TRUE(Hub().bCloudProcessed);
    EXPECT_EQ(User().coin, 70);
    EXPECT_EQ(CloudProfile(gin::userID)["coin"], 70);
}

// A profile that is plain text cannot be merged, so it must stay as it is even when there is new
// progress to save.
TEST_F(AccountTest, ACloudSaveThatIsNotUnderstoodIsNotWrittenOver) {
    StartGame();
    SignInByMail();
    engine.reset();
    backend.Write("registered_users/" + gin::userID + "/profile", "a later format");
    StartGame();
    MakeProgress();
    Step(3);
    EXPECT_EQ(CloudProfile(gin::userID), "a later format");
}

TEST_F(AccountTest, LogoutAndDeletionLeaveAGuestWithTheProgress) {
    StartGame();
    MakeProgress();
    SignInByMail();
    const std::string id = gin::userID;
    Hub().Logout();
    Step(3);
    EXPECT_FALSE(Hub().bCloudProcessed);
    EXPECT_NE(gin::userID, id);

    std::string answer;
    const auto note = [&](bool, const std::string& message) { answer = message; };
    // A guest is refused at once, without a request, so no step is needed before the check.
    Hub().DeleteAccount(note);
    EXPECT_EQ(answer, "User not registered!");
    SignInByMail();
    Hub().DeleteAccount(note);
    Step(4);
    EXPECT_EQ(answer, "Success");
    EXPECT_EQ(Hub().signin_event, SignInEvent::NewGuest);
    EXPECT_EQ(User().coin, 70);
}

TEST_F(AccountTest, RequestsFailAloudAndTheGuestSignsInWhenTheServerReturns) {
    backend.Stop();
    StartGame();
    EXPECT_EQ(Hub().signin_event, SignInEvent::Error);
    // Tells a failure from no answer at all: an empty optional does not equal false.
    std::optional<bool> sent;
    Hub().SendRegistrationToken(kAddress, [&](bool success, const std::string&) { sent = success; });
    Step(2);
    EXPECT_EQ(sent, false);
    backend.Start();
    // The test asks for no sign-in here; the hub has to try again by itself.
    EXPECT_TRUE(RunUntil([] { return Hub().IsUserSignedIn() && Hub().bInternetAccess; }));
}

// One user is both sender and receiver. The second event replaces the first, so a single entry
// remains.
TEST_F(AccountTest, TheInboxDeliversTheLastEventOfEachSender) {
    StartGame();
    EventInbox& inbox = *EventInbox::Instance();
    inbox.SetEventListener(gin::userID);
    inbox.SendEvent(gin::userID, "invite", "gameInvite", "snap");
    inbox.SendEvent(gin::userID, "invite", "gameStart", "");
    ASSERT_TRUE(RunUntil([&] { return inbox.IsEventsDataChanged("invite"); }));
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(inbox.GetEvents("invite")->event_list.size(), 1u);
    EXPECT_EQ(inbox.GetEvents("invite")->event_list[0].eventName, "gameStart");
    inbox.DeleteEventsByUserID(gin::userID, gin::userID, "invite");
    EXPECT_TRUE(RunUntil([&] { return !inbox.GetEvents("invite"); }));
}

// The stored record also holds coins and a parent's address. Name and level are passed on, while
// coins stay at 0 and the address stays empty.
TEST_F(AccountTest, AnotherPlayersCardShowsOnlyWhatIsPublic) {
    StartGame();
    const TestPlayer other(backend.Url());
    backend.Write(
        "users/" + other.id + "/profile",
        Json::Object({{"username", "mia"}, {"level", 4}, {"coin", 999}, {"parent_email", "mum@example.com"}}));
    backend.Write("users/" + other.id + "/characters/character0",
                  Json::Object({{"name", "Jolly Pink Koala"}, {"clothing", "green_hoodie"}}));

    std::optional<BackendUser> profile;
    std::optional<BackendCharacter> character;
    Hub().GetUserProfileByUserID(other.id, [&](const BackendUser& read) { profile = read; });
    Hub().GetCharacterByUserID(other.id, 0, [&](const BackendCharacter& read) { character = read; });
    ASSERT_TRUE(RunUntil([&] { return profile && character; }, 2));
    EXPECT_EQ(std::tuple(profile->username, profile->level, profile->coin, profile->parent_email),
              std::tuple("mia", 4, 0, ""));
    EXPECT_EQ(std::tie(character->name, character->clothing), std::tuple("Jolly Pink Koala", "green_hoodie"));

    // Nobody's card, and what is not a player's id, is never asked for.
    bool answered = false;
    for (const std::string& id : {std::string("nobody_at_all_0000000000000"), std::string("../registered_users")}) {
        Hub().GetUserProfileByUserID(id, [&](const BackendUser&) { answered = true; });
    }
    // No callback is expected, so there is nothing to wait for but a stretch of time.
    RunFor(1);
    EXPECT_FALSE(answered);
    EXPECT_EQ(Hub().GetFriendStatus(other.id), "notfriend");
}

}  // namespace
}  // namespace roam
