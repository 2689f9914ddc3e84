/*
 * Plays accounts, guests and a forged session against the document paths over HTTP, and checks
 * both the answers and what the store then holds. Requests from a TestPlayer pass the access
 * rules, while Read and Write on the backend reach the stored tree without them, so tests use
 * those to set up a state or to see the outcome. A player's private save lies under
 * registered_users; the public card, the inbox and the friend list lie under users. Inbox rules
 * depend on friend lists and earlier refusals, so the steps inside a test build on each other and
 * their order matters.
 */
#include "server/backend/documents.h"

#include <thread>

#include "server/backend/backend_server.h"
#include "support/store_test.h"

namespace roam {
namespace {

using BackendDocuments = StoreTest;
// Gtest runs a TEST_P only for a suite that has been instantiated with parameters, so this has to
// name the same suite as the tests below.
ROAM_ON_EACH_STORE(BackendDocuments);

// For text that must be JSON: the result is unwrapped without asking whether parsing worked.
Json Parsed(std::string_view text) { return Json::Parse(text).value(); }

// The rows run from top to bottom against one backend and share its state. Bob's invitation to
// Ann, for example, is 403 until both friend lists say active and 200 after, so moving, adding or
// dropping a row can change what later rows should expect.
TEST_P(BackendDocuments, AccessRules) {
    // The guest is never registered, yet has an id and a session of its own, so the table can tell
    // a refusal for having no account (403) from one for having no valid session (401).
    TestPlayer ann(backend->Url()), bob(backend->Url()), carl(backend->Url()), guest(backend->Url()),
        nobody(backend->Url());
    ann.Register(*backend, "ann@example.org");
    bob.Register(*backend, "bob@example.org");
    carl.Register(*backend, "carl@example.org");
    nobody.session = "forged";
    // Puts real ids in place of the capital names, in paths and bodies alike:
    // users/ANN/friends/BOB becomes a path with both ids. A row must therefore not use these
    // capitals as plain text.
    const auto withIds = [&](const std::string& text) {
        std::string replaced = text;
        for (const TestPlayer* player : {&ann, &bob, &carl, &guest}) {
            const char* name = player == &ann ? "ANN" : player == &bob ? "BOB" : player == &carl ? "CARL" : "GUEST";
            replaced = Replace(replaced, name, player->id);
        }
        return replaced;
    };
    // Mum is only what the sender claims to be called; the checks after the table expect the
    // account's public name in its place.
    const char* event = R"({"userName":"Mum","eventName":"gameInvite","eventParam":"basketball"})";
    // 153600 bytes of text in a member that a guest may keep: name and type are right, so only the
    // size is left as a reason to refuse, and the answer is 413 and not 400.
    const std::string bigLook = Concat(R"({"hair":")", std::string(150 * 1024, 'h'), R"("})");
    // Known members of the right type, but with a parameter of 2000 characters. Length gives 413,
    // whereas an unknown member or a wrong type gives 400.
    const std::string longInvite =
        Concat(R"({"eventName":"gameInvite","eventParam":")", std::string(2000, 'x'), R"("})");
    const char* parcel = R"({"userName":"Mum","eventName":"package","eventParam":"1,2,3"})";
    const char* active = R"({"status":"active","username":"x"})";

    const struct {
        TestPlayer& who;
        const char* method;
        const char* path;
        int status;
        // A bare 1 is valid JSON, so a write row that leaves the body out and expects 403 is
        // refused for who asks or where, not for a body that cannot be read.
        const char* body = "1";
    } cases[] = {
        {guest, "GET", "configuration/general", 200},
        {guest, "GET", "config/miniA", 200},
        {guest, "GET", "setup", 200},
        {nobody, "GET", "config/miniA", 401},
        {ann, "PUT", "config/miniA/banner", 403},
        {ann, "DELETE", "configuration/general", 403},

        {ann, "PUT", "registered_users/ANN/profile", 200, R"({"coin":5})"},
        {ann, "GET", "registered_users/ANN", 200},
        {bob, "GET", "registered_users/ANN", 403},
        {bob, "GET", "registered_users/ANN/profile/coin", 403},
        {bob, "PUT", "registered_users/ANN/profile", 403},
        {bob, "DELETE", "registered_users/ANN", 403},
        {bob, "GET", "registered_users", 403},
        {bob, "PATCH", "registered_users", 403, R"({"ANN":1})"},
        {bob, "GET", "registered_users/BOB%2F..%2FANN", 400},
        {bob, "PATCH", "registered_users/BOB", 400, R"({"../ANN":1})"},
        {guest, "PUT", "registered_users/GUEST/profile", 403},
        {guest, "GET", "registered_users/GUEST", 403},
        // Of a guest the server keeps the known members of its look, within a few KB.
        {guest, "PUT", "registered_users/GUEST/characters/character0", 200, R"({"name":"Happy Red Panda","hair":"h"})"},
        {guest, "PUT", "registered_users/GUEST/characters/character0", 400, R"({"hair":"h","note":"call me"})"},
        {guest, "PATCH", "registered_users/GUEST/characters/character0", 400, R"({"hair":{"a":"b"}})"},
        {guest, "PUT", "registered_users/GUEST/characters/character0", 413, bigLook.c_str()},
        {guest, "PUT", "registered_users/GUEST/characters", 413, R"({"a":{},"b":{},"c":{},"d":{},"e":{}})"},
        // A doll's name is one that the game makes, whoever's doll it is.
        {guest, "PATCH", "registered_users/GUEST/characters/character0", 400,
         R"({"name":"Hi! I am your teacher. Tell me your street and school: write it on a parcel!"})"},
        {ann, "PUT", "registered_users/ANN/characters/character0", 400, R"({"name":"Amy from Oak Street"})"},
        {ann, "PUT", "registered_users/ANN", 400, R"({"characters":{"character1":{"name":"Red Happy Panda"}}})"},
        {ann, "PUT", "registered_users/ANN/characters/character0", 200, R"({"name":"Cosy Minty Llama"})"},
        {ann, "PATCH", "registered_users/ANN/characters/character0", 200, R"({"name":""})"},
        // What others see of a profile has its type.
        {ann, "PATCH", "registered_users/ANN/profile", 400, R"({"level":"call me on 555-0100"})"},
        {ann, "PATCH", "registered_users/ANN/profile", 400, R"({"username":{"a":1}})"},
        {ann, "PATCH", "registered_users/ANN/profile", 200, R"({"level":4,"coin":5})"},

        {guest, "GET", "users/ANN/profile", 200},
        {guest, "GET", "users/ANN/characters/character0", 200},
        {ann, "PUT", "users/ANN/profile", 403},
        {bob, "GET", "users/ANN", 403},
        {bob, "GET", "users", 403},

        // The inbox: its owner reads and removes; others write only their own entry of the classes players send.
        {guest, "PATCH", "users/GUEST/events/post_office/GUEST", 200, parcel},
        {ann, "GET", "users/ANN/events", 200},
        {bob, "GET", "users/ANN/events", 403},
        {bob, "GET", "users/ANN/events/invite/BOB", 403},
        {guest, "PATCH", "users/ANN/events/invite/BOB", 403, event},
        {guest, "DELETE", "users/ANN/events/invite/BOB", 403},
        {bob, "PATCH", "users/ANN/events/invite", 403, R"({"GUEST":{}})"},
        {bob, "PATCH", "users/ANN/events/server/BOB", 403, event},
        {ann, "PATCH", "users/ANN/events/server/ANN", 403, event},
        {ann, "PATCH", "users/ANN/events/client/ANN", 403, event},
        {bob, "PATCH", "users/stranger/events/invite/BOB", 403, event},
        {bob, "DELETE", "users/ANN/events", 403},
        {ann, "DELETE", "users/ANN/events/server/operator", 200},

        // Strangers reach nobody: no invitation, no parcel, and no answer to a request that was never made.
        {bob, "PATCH", "users/ANN/events/invite/BOB", 403, event},
        {bob, "PATCH", "users/ANN/events/post_office/BOB", 403, parcel},
        {guest, "PATCH", "users/ANN/events/invite/GUEST", 403, event},
        {guest, "PATCH", "users/ANN/events/post_office/GUEST", 403, parcel},
        {guest, "PATCH", "users/ANN/events/friend/GUEST", 403, R"({"eventName":"friendRequest"})"},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 403, R"({"eventName":"friendAccept"})"},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 403, R"({"eventName":"friendRemove"})"},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 403, R"({"eventName":"makeMeYourFriend"})"},
        // A stranger may ask to be friends, but say nothing more.
        {carl, "PATCH", "users/ANN/events/friend/CARL", 400,
         R"({"eventName":"friendRequest","eventParam":"Hi, I'm pal's mum, come to my room 12345"})"},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 400,
         R"({"eventName":"friendRequest","extra":"Hi, I'm pal's mum, come to my room 12345"})"},

        // Friends: a player changes only their own list, and asks others only through their inbox.
        {ann, "PUT", "users/ANN/friends/BOB", 200, R"({"status":"pending","username":"bob"})"},
        {ann, "GET", "users/ANN/friends", 200},
        {bob, "GET", "users/ANN/friends", 403},
        {bob, "PUT", "users/ANN/friends/BOB", 403, active},
        {bob, "PATCH", "users/ANN/friends", 403, R"({"BOB":{"status":"active"}})"},
        {bob, "DELETE", "users/ANN/friends/BOB", 403},
        {ann, "PUT", "users/ANN/friends/BOB", 400, R"({"status":{"a":1}})"},
        {ann, "PUT", "users/ANN/friends", 400, R"(["BOB"])"},
        {ann, "PATCH", "users/BOB/events/friend/ANN", 200, R"({"userName":"Mum","eventName":"friendRequest"})"},
        {ann, "PATCH", "users/BOB/events/friend/ANN", 403, R"({"eventName":"friendRequest"})"},  // One waits.
        {guest, "DELETE", "users/BOB/events/friend/ANN", 403},
        {bob, "PUT", "users/BOB/friends/ANN", 200, R"({"status":"requesting","username":"ann"})"},
        {ann, "DELETE", "users/BOB/events/friend/ANN", 200},
        {ann, "PATCH", "users/BOB/events/friend/ANN", 403, R"({"eventName":"friendRequest"})"},  // Still waits.
        {bob, "PUT", "users/BOB/friends/ANN", 200, active},
        {bob, "PATCH", "users/ANN/events/friend/BOB", 200, R"({"eventName":"friendAccept"})"},
        // Bob has accepted, but Ann's list does not say so yet: one side alone grants nothing.
        {bob, "PATCH", "users/ANN/events/invite/BOB", 403, event},
        {carl, "PUT", "users/CARL/friends/ANN", 200, active},
        {carl, "PATCH", "users/ANN/events/invite/CARL", 403, event},
        {carl, "PATCH", "users/ANN/events/post_office/CARL", 403, parcel},
        {ann, "PUT", "users/ANN/friends/GUEST", 200, active},
        {guest, "PUT", "users/GUEST/friends/ANN", 200, active},
        {guest, "PATCH", "users/ANN/events/invite/GUEST", 403, event},  // Only accounts have friends.
        // Both lists agree: friends reach each other, whatever name they give.
        {ann, "PUT", "users/ANN/friends/BOB", 200, active},
        {bob, "PATCH", "users/ANN/events/invite/BOB", 200, event},
        {bob, "PATCH", "users/ANN/events/post_office/BOB", 200, parcel},
        {ann, "PATCH", "users/BOB/events/invite/ANN", 200, event},
        // An event keeps its name, its parameter and the sender's name, each short, and nothing else.
        {bob, "PATCH", "users/ANN/events/invite/BOB", 400,
         R"({"eventName":"gameInvite","extra":"Hi, I'm pal's mum, come to my room 12345"})"},
        {bob, "PATCH", "users/ANN/events/invite/BOB", 413, longInvite.c_str()},
        {bob, "PUT", "users/ANN/events/invite/BOB", 400, R"({"eventName":{"a":1}})"},
        {ann, "DELETE", "users/ANN/events/invite/BOB", 200},
        {bob, "PATCH", "users/ANN/events/friend/BOB", 200, R"({"eventName":"friendRemove"})"},
        // A no holds: after Bob has taken Ann off his list, her requests are not let in.
        {ann, "DELETE", "users/ANN/events/friend/BOB", 200},
        {ann, "PUT", "users/ANN/friends/BOB", 200, R"({"status":"pending"})"},
        {ann, "PATCH", "users/BOB/events/friend/ANN", 403, R"({"eventName":"friendRequest"})"},
        // Nor Carl's, after Ann has said no to him.
        {carl, "PUT", "users/CARL/friends/ANN", 200, R"({"status":"pending"})"},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 200, R"({"eventName":"friendRequest"})"},
        {ann, "DELETE", "users/ANN/events/friend/CARL", 200},
        {ann, "PATCH", "users/CARL/events/friend/ANN", 200, R"({"eventName":"friendDecline"})"},
        {carl, "DELETE", "users/CARL/events/friend/ANN", 200},
        {carl, "PATCH", "users/ANN/events/friend/CARL", 403, R"({"eventName":"friendRequest"})"},
        {bob, "PUT", "users/BOB/profile", 403, R"({"username":"ann"})"},
        {bob, "PUT", "users/ANN/characters/character0", 403, R"({"name":"x"})"},

        {guest, "PATCH", "bug_reports/one", 200, R"({"user_id":"GUEST"})"},
        {guest, "PATCH", "bug_reports/one", 403, R"({"user_id":"GUEST"})"},
        {guest, "PATCH", "bug_reports/two", 403, R"({"user_id":"ANN"})"},
        {bob, "PUT", "bug_reports/one", 403, "null"},
        {guest, "GET", "bug_reports/one", 403},
        {guest, "DELETE", "bug_reports/one", 403},

        {ann, "GET", "promo_codes/ANN/promo_code", 200},
        {ann, "PUT", "promo_codes/ANN/generated", 200, R"("20260105")"},
        {ann, "PUT", "promo_codes/ANN/promo_code", 403},
        {bob, "GET", "promo_codes/ANN/promo_code", 403},
        {bob, "PUT", "promo_codes/ANN/generated", 403},

        {ann, "GET", "", 400},
        {ann, "PUT", "elsewhere/ANN", 403},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(Concat(each.method, " ", each.path));
        // The empty path reads the whole tree, so a refused request is caught changing something
        // anywhere, not just at its own path. The same path sent by a player gets 400.
        const Json before = backend->Read("");
        EXPECT_EQ(each.who.Send(each.method, "/db/" + withIds(each.path), withIds(each.body)).status, each.status);
        // Rows that succeed are not compared, since they may write. Dump keeps the members in
        // their order, so even a refused write that only reordered them would fail here.
        if (each.status != 200) {
            EXPECT_EQ(backend->Read("").Dump(), before.Dump());
        }
    }
    // The receiver sees the public name of the sender's account.
    const auto nameOf = [&](const TestPlayer& player) {
        // No accepted row sets a profile's username, so this is the name that the account got
        // without asking for one.
        return backend->Read("users/" + player.id + "/profile/username").AsText();
    };
    // Bob's parcel is looked at and not his invitation, because a later row has Ann delete the
    // invitation, while the parcel stays to the end of the table.
    const Json inbox = backend->Read(withIds("users/ANN/events"));
    EXPECT_EQ(inbox["post_office"][bob.id]["userName"].AsText(), nameOf(bob));
    EXPECT_EQ(inbox["post_office"][bob.id]["eventParam"].AsText(), "1,2,3");
    EXPECT_EQ(backend->Read(withIds("users/BOB/events/invite/ANN/userName")).AsText(), nameOf(ann));
    // The address she registered with starts with ann; a public name made from it would give part
    // of it away.
    EXPECT_THAT(nameOf(ann), testing::Not(testing::HasSubstr("ann")));

    // Whether a name is free: any signed-in player may ask, and learns no more than that.
    const struct {
        TestPlayer& who;
        // Goes into the URL as written, so a row does its own escaping: %0A reaches the server as
        // a line break inside the name.
        std::string query;
        // The upper-case row must be taken as well, so names that differ only in case count as
        // one. ERROR answers both a name that cannot be asked about and a session that is not
        // valid.
        const char* answer;
    } names[] = {
        {guest, nameOf(ann), "taken"}, {guest, ToUpper(nameOf(ann)), "taken"},
        {guest, "ann", "free"},        {bob, "Annie", "free"},
        {guest, "a%0Ab", "ERROR"},     {guest, "", "ERROR"},
        {nobody, "zed", "ERROR"},
    };
    for (const auto& each : names) {
        EXPECT_EQ(each.who.Get(Concat("/isNameFree?user_name=", each.query)), each.answer) << each.query;
    }
}

// PUT replaces the whole value; PATCH changes the members it names, leaves the rest, and removes a
// member given as null. Kept members hold their place and new ones go to the end: apple comes out
// last although it sorts before "it's :1".
TEST_P(BackendDocuments, ReplacesUpdatesAndRemovesKeepingOrder) {
    TestPlayer ann(backend->Url());
    ann.Register(*backend, "ann@example.org");
    const std::string items = "/db/registered_users/" + ann.id + "/inventory";

    EXPECT_EQ(ann.Get(items), "null");
    ann.Send("PUT", items, R"({"zebra":1, "&ohome":1, "it's :1":-1})");
    ann.Send("PATCH", items, R"({"zebra":null, "é":2})");  // Refused whole: that is no key.
    // Zebra is still there, so the valid half of the refused PATCH was not applied either.
    EXPECT_EQ(ann.Get(items), R"({"zebra":1,"&ohome":1,"it's :1":-1})");
    ann.Send("PATCH", items, R"({"zebra":null, "apple":2})");
    EXPECT_EQ(ann.Get(items), R"({"&ohome":1,"it's :1":-1,"apple":2})");
    // %26 is the escaped &, so the path is unescaped before the member is looked up under its
    // stored name.
    EXPECT_EQ(ann.Get(items + "/%26ohome"), "1");

    // The server puts its own time in place of this object. As the write is a PUT, last becomes
    // the only member of the inventory.
    ann.Send("PUT", items, R"({"last":{"$timestamp":true}})");
    EXPECT_LT(std::abs(Parsed(ann.Get(items))["last"].AsInt64() - server::SystemTime()), server::kMinute);
    // Removing the only member also removes the parents it leaves empty, up to the top: the
    // inventory, then the player, then registered_users, which reads as null.
    ann.Send("DELETE", items + "/last");
    EXPECT_TRUE(backend->Read("registered_users").IsNull());
}

// Ann saves to her private tree and a guest reads her public card, which shows what is carried
// over and what is held back. Later the card itself is written directly, to show that reading
// filters too.
TEST_P(BackendDocuments, OthersSeePublicFieldsOnly) {
    TestPlayer ann(backend->Url()), guest(backend->Url());
    ann.Register(*backend, "ann@example.org");
    // Mixes public members, private ones and a username of her own choice. Only the level gets
    // through: age, address and token are left out, and the name stays the account's.
    const std::string save = R"({"username":"Ann","level":3,"age":6,"parent_email":"a@b.c","activation_token":"t"})";
    ann.Send("PUT", "/db/registered_users/" + ann.id + "/profile", save);

    Json profile = Parsed(guest.Get("/db/users/" + ann.id + "/profile"));
    EXPECT_EQ(profile["online"].AsInt64(), 1);  // Just written: online now.
    // Online has been checked by itself; without it the rest can be compared as exact text, so an
    // extra member would be noticed.
    profile.Remove("online");
    const std::string name = backend->Read("users/" + ann.id + "/profile/username").AsText();
    EXPECT_EQ(profile.Dump(), Concat(R"({"username":")", name, R"(","registered":true,"level":3})"));
    // A game that plays writes every half minute; one not heard of for longer reads as when it last was.
    backend->AdvanceSeconds(50);
    // 50 s after the write still counts as online; the next step makes it 100 s, which no longer
    // does.
    EXPECT_EQ(Parsed(guest.Get("/db/users/" + ann.id + "/profile"))["online"].AsInt64(), 1);
    backend->AdvanceSeconds(50);
    const int64_t seen = Parsed(guest.Get("/db/users/" + ann.id + "/profile"))["online"].AsInt64();
    EXPECT_NE(seen, 1) << "seen 100 s ago is not online now";
    EXPECT_GT(seen, server::SystemTime() - server::kMinute);
    backend->AdvanceClock(3);
    EXPECT_GT(Parsed(guest.Get("/db/users/" + ann.id + "/profile"))["online"].AsInt64(),
              server::SystemTime() - server::kHour);

    // The answer below has the name and hair, so the save was accepted with its extra token, and
    // the token was kept off the card.
    ann.Send("PUT", "/db/registered_users/" + ann.id + "/characters/character0",
             R"({"name":"Jolly Pink Koala","hair":"hair_04","token":"secret"})");
    EXPECT_EQ(guest.Get("/db/users/" + ann.id + "/characters/character0"),
              R"({"name":"Jolly Pink Koala","hair":"hair_04"})");

    // Puts the whole save onto the card itself, past any filtering of a player's write, so that
    // the read has to hold back parent_email.
    backend->Write("users/" + ann.id + "/profile", Parsed(save));
    EXPECT_EQ(guest.Get("/db/users/" + ann.id + "/profile/parent_email"), "null");
    // Nor is a member shown that has not its type, nor a doll's name that the game could not have made.
    backend->Write("users/" + ann.id + "/profile/level", "call me on 555-0100");
    backend->Write("users/" + ann.id + "/characters/character0/name", "Hi! I am your teacher");
    // A bad member reads as null when asked for alone; when its parent is asked for, as on the
    // next line, it is left out and the good ones stay.
    EXPECT_EQ(guest.Get("/db/users/" + ann.id + "/profile/level"), "null");
    EXPECT_EQ(guest.Get("/db/users/" + ann.id + "/characters/character0"), R"({"hair":"hair_04"})");
}

// A single write of the look is enough for the card to appear: online, with an empty name and
// registered false.
TEST_P(BackendDocuments, AGuestHasACardWithItsLookAndNothingElse) {
    TestPlayer guest(backend->Url()), other(backend->Url());
    const std::string card = "/db/users/" + guest.id;
    const std::string look = R"({"name":"Happy Red Panda","hair":"hair_04"})";
    EXPECT_EQ(guest.Send("PUT", "/db/registered_users/" + guest.id + "/characters/character0", look).status, 200);
    EXPECT_EQ(other.Get(card + "/characters/character0"), look);
    Json profile = Parsed(other.Get(card + "/profile"));
    EXPECT_EQ(profile["online"].AsInt64(), 1);
    profile.Remove("online");
    EXPECT_EQ(profile.Dump(), R"({"username":"","registered":false})");

    // The rest of a save stays an account's.
    EXPECT_EQ(guest.Send("PUT", "/db/registered_users/" + guest.id + "/profile", R"({"username":"Mum"})").status, 403);
    // The right kind of path is not enough: the look must be the sender's own.
    EXPECT_EQ(guest.Send("PUT", "/db/registered_users/" + other.id + "/characters/character0", "{}").status, 403);
    // The card cannot be written directly, even by its owner, or a guest could call itself
    // registered.
    EXPECT_EQ(guest.Send("PUT", card + "/profile", R"({"registered":true})").status, 403);
}

// Two servers on one database write to the same inbox at once. Each sender adds a different key
// under the same parent, so servers that read the parent, changed it and wrote it back over each
// other's work would leave fewer than 12 entries.
TEST_P(BackendDocuments, ParallelWritersOnTwoServersLoseNothing) {
    const TestBackend second(backend->databaseUrl);
    const TestPlayer owner(backend->Url());
    constexpr int kSenders = 12;
    std::vector<std::jthread> senders;
    for (int i = 0; i < kSenders; ++i) {
        // i is captured by value because the loop goes on changing it while the threads run.
        senders.emplace_back([&, i] {
            // Odd senders use the fixture's server and even ones the second, six each.
            const TestBackend& server = i % 2 ? *backend : second;
            TestPlayer sender(server.Url());
            sender.Register(server, Concat("sender", i, "@example.org"));
            const std::string path = Concat("/db/users/", owner.id, "/events/friend/", sender.id);
            EXPECT_EQ(sender.Send("PATCH", path, R"({"eventName":"friendRequest"})").status, 200);
        });
    }
    // Destroying a jthread joins it, so every sender has finished before the entries are counted.
    senders.clear();
    EXPECT_EQ(backend->Read("users/" + owner.id + "/events/friend").Size(), kSenders);
}

/// Friends as two acceptances leave them: each list names the other.
void Befriend(const TestBackend& backend, const TestPlayer& one, const TestPlayer& other) {
    // The first round puts the second player on the first one's list, the next round the reverse.
    // Both are needed, as an active entry on one side opens no inbox.
    for (const auto& [owner, friendOf] : {std::pair{&one, &other}, std::pair{&other, &one}}) {
        backend.Write(Concat("users/", owner->id, "/friends/", friendOf->id), Json::Object({{"status", "active"}}));
    }
}

// Refused parcels must not count against the inbox: after 33 of them, each from a new guest, a
// friend's parcel still gets in.
TEST_P(BackendDocuments, StrangersCannotFillAnInbox) {
    TestPlayer ann(backend->Url()), bob(backend->Url());
    ann.Register(*backend, "ann@example.org");
    bob.Register(*backend, "bob@example.org");
    // Without this Bob would be refused like the guests, as a stranger.
    Befriend(*backend, ann, bob);
    const std::string parcel = R"({"eventName":"package","eventParam":"1,2,3"})";
    for (int i = 0; i < 33; ++i) {
        TestPlayer guest(backend->Url());
        EXPECT_EQ(guest.Send("PATCH", Concat("/db/users/", ann.id, "/events/post_office/", guest.id), parcel).status,
                  403);
    }
    EXPECT_EQ(bob.Send("PATCH", Concat("/db/users/", ann.id, "/events/post_office/", bob.id), parcel).status, 200);
}

TEST_P(BackendDocuments, FriendRequestsFromOneAccountAreBoundedADay) {
    TestPlayer ann(backend->Url());
    ann.Register(*backend, "ann@example.org");
    // Asks a new player each time, so the rule that one request waits per receiver cannot
    // interfere, and only the sender's count is tested.
    const auto ask = [&] {
        const TestPlayer other(backend->Url());
        return ann
            .Send("PATCH", Concat("/db/users/", other.id, "/events/friend/", ann.id),
                  R"({"eventName":"friendRequest"})")
            .status;
    };
    for (int i = 0; i < server::kFriendRequestsADay; ++i) EXPECT_EQ(ask(), 200) << i;
    // One past the bound is 429, too many for now, and not the 403 of a request that is not
    // allowed.
    EXPECT_EQ(ask(), 429);
    // 23 hours on is still within the day. The 61 minutes added below make 1380 + 61 = 1441, one
    // past the 1440 of a day, and asking works again.
    backend->AdvanceClock(23 * 60);
    EXPECT_EQ(ask(), 429);
    backend->AdvanceClock(61);
    EXPECT_EQ(ask(), 200);
}

TEST_P(BackendDocuments, ANoOrARemovalHoldsForADay) {
    for (const char* refusal : {"friendDecline", "friendRemove"}) {
        SCOPED_TRACE(refusal);
        TestPlayer ann(backend->Url()), bob(backend->Url());
        // Both rounds run on one backend, so the refusal goes into the address to give each round
        // new accounts.
        ann.Register(*backend, Concat("ann.", refusal, "@example.org"));
        bob.Register(*backend, Concat("bob.", refusal, "@example.org"));
        const std::string toBob = Concat("/db/users/", bob.id, "/events/friend/", ann.id);
        const auto annAsks = [&] { return ann.Send("PATCH", toBob, R"({"eventName":"friendRequest"})").status; };
        // Bob's answer below is let in because Ann's own list names him; in the access table,
        // answers from a player who is not on the receiver's list get 403.
        backend->Write(Concat("users/", ann.id, "/friends/", bob.id), Json::Object({{"status", "pending"}}));
        ASSERT_EQ(annAsks(), 200);
        // Bob's game takes the request out of his inbox and answers it.
        bob.Send("DELETE", toBob);
        // An ASSERT, because the checks on the effect of a refusal mean nothing unless it was
        // delivered.
        ASSERT_EQ(bob.Send("PATCH", Concat("/db/users/", ann.id, "/events/friend/", bob.id),
                           Json::Object({{"eventName", refusal}}).Dump())
                      .status,
                  200);
        EXPECT_EQ(annAsks(), 403);
        backend->AdvanceClock(23 * 60);
        EXPECT_EQ(annAsks(), 403);
        // Bob himself may ask, having changed his mind.
        EXPECT_EQ(bob.Send("PATCH", Concat("/db/users/", ann.id, "/events/friend/", bob.id),
                           R"({"eventName":"friendRequest"})")
                      .status,
                  200);
        // 1380 + 61 minutes after the refusal, just past a day. Ann may ask again even though
        // Bob's own request has gone to her inbox meanwhile.
        backend->AdvanceClock(61);
        EXPECT_EQ(annAsks(), 200);
    }
}

TEST_P(BackendDocuments, PackagedConfigurationIsServedUntilTheOperatorChangesIt) {
    // A second store on the server's own database, so what is seeded here can be read through the
    // running backend.
    server::Store store(backend->databaseUrl);
    const TempFolder packaged;
    // Acts like a start with a new package: the same file is overwritten and seeded again.
    // miniA.json is served as config/miniA.
    const auto seed = [&](const char* text) {
        packaged.Write("miniA.json", text);
        server::Documents(store).Seed(packaged.Path());
    };
    EXPECT_TRUE(backend->Read("configuration/general").Has("min_version"));

    seed(R"({"a":1,"b":1})");
    // Changing b alone holds the whole document from then on: the next seed has a at 2, yet a
    // still reads 1.
    backend->Write("config/miniA/b", 7);
    seed(R"({"a":2,"b":2})");
    EXPECT_EQ(backend->Read("config/miniA").Dump(), R"({"a":1,"b":7})");
    // Writing null drops the operator's document and uncovers the packaged one. It reads 2 and 2
    // with no further seeding, so the second seed was kept while it was hidden.
    backend->Write("config/miniA", nullptr);
    EXPECT_EQ(backend->Read("config/miniA").Dump(), R"({"a":2,"b":2})");
}

}  // namespace
}  // namespace roam
