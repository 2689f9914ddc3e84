/*
 * Plays out the life of accounts over HTTP, from guest to linked account to deletion. Each
 * TestPlayer carries its own id and session, while the backend object lets a test read and write
 * stored data, move the clock by minutes and look into the mails sent. A mailed code proves an
 * address and leads to a ticket, which the providers, link and sign-in actions then demand. The
 * tests share one fixture and are set up for each store.
 */
#include "platform/log.h"
#include "support/store_test.h"

namespace roam {
namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr char kAnn[] = "ann@example.org";
constexpr char kBob[] = "bob@example.org";

using BackendAccounts = StoreTest;
ROAM_ON_EACH_STORE(BackendAccounts);

TEST_P(BackendAccounts, LinksAGuestAndSignsInFromAnotherDevice) {
    TestPlayer first(backend->Url()), second(backend->Url());
    const std::string guestId = first.id;
    // Earned under mixed case and used below in lower case, so the case of an address must not
    // matter. The same ticket then serves both calls, because asking for the providers does not
    // use it up.
    std::string ticket = first.EarnTicket(*backend, "Ann@Example.org");
    EXPECT_EQ(first.Prove("providers", kAnn, ticket).text, "[]");
    EXPECT_EQ(first.Prove("link", kAnn, ticket).status, 200);
    // Linking keeps the guest's id, so what was stored under it stays with the account.
    EXPECT_EQ(first.id, guestId);

    ticket = second.EarnTicket(*backend, kAnn);
    EXPECT_EQ(second.Prove("providers", kAnn, ticket).text, R"(["email"])");
    EXPECT_EQ(second.Prove("sign-in", kAnn, ticket).status, 200);
    // Signing in swaps the second guest's id for that of the linked account.
    EXPECT_EQ(second.id, guestId);
    const std::string name = backend->Read("users/" + guestId + "/profile/username").AsText();
    EXPECT_EQ(second.Get("/getUserName?user_name=" + ToLower(name)), guestId);
    EXPECT_THAT(second.Get("/getUserName?user_name=ann"), StartsWith("Error "));

    second.Send("POST", "/auth/sign-out");
    EXPECT_EQ(second.Send("GET", "/db/setup").status, 401);
    // Signing out ends one session, not the others of the same account.
    EXPECT_EQ(first.Send("GET", "/db/setup").status, 200);
}

/// The name that the server gave the player, as any other player reads it on the card.
std::string PublicName(const TestBackend& backend, const TestPlayer& player) {
    return backend.Read("users/" + player.id + "/profile/username").AsText();
}

TEST_P(BackendAccounts, EachAccountHasAPublicNameOfItsOwnThatSaysNothingOfTheAddress) {
    // Both addresses have the same part before the @ apart from case, so names built from it would
    // clash or give it away.
    TestPlayer home(backend->Url()), evil(backend->Url()), elsewhere(backend->Url());
    home.Register(*backend, "hal6@home.org");
    evil.Register(*backend, "Hal6@evil.example");
    const std::string homeName = PublicName(*backend, home), evilName = PublicName(*backend, evil);
    EXPECT_NE(homeName, evilName);
    for (const std::string& name : {homeName, evilName}) {
        // Three capitalised words and a number, in the manner of BraveRedFox12.
        EXPECT_THAT(name, testing::MatchesRegex("[A-Z][a-z]+[A-Z][a-z]+[A-Z][a-z]+[0-9]+"));
        EXPECT_THAT(ToLower(name), Not(HasSubstr("hal")));
    }
    // Found by it however it is typed; never by the address.
    EXPECT_EQ(elsewhere.Get("/getUserName?user_name=" + homeName), home.id);
    EXPECT_EQ(elsewhere.Get("/getUserName?user_name=" + ToLower(evilName)), evil.id);
    for (const char* address : {"hal6", "Hal6", "hal6@home.org"}) {
        EXPECT_THAT(elsewhere.Get(Concat("/getUserName?user_name=", address)), StartsWith("Error ")) << address;
    }
    // The part before the @ is not reserved, as it is nobody's name. A real name counts as taken
    // in any case of letters.
    EXPECT_EQ(elsewhere.Get("/isNameFree?user_name=hal6"), "free");
    EXPECT_EQ(elsewhere.Get("/isNameFree?user_name=" + ToUpper(homeName)), "taken");

    // The name stays with the account on another device.
    TestPlayer again(backend->Url());
    again.Prove("sign-in", "hal6@home.org", again.EarnTicket(*backend, "hal6@home.org"));
    EXPECT_EQ(again.id, home.id);
    EXPECT_EQ(PublicName(*backend, home), homeName);
}

TEST_P(BackendAccounts, AnAccountNamedByItsAddressGetsANameOfItsOwnWhenItComesBack) {
    TestPlayer ann(backend->Url()), bob(backend->Url());
    ann.Register(*backend, kAnn);
    bob.Register(*backend, kBob);
    // As the server once named accounts, and as their friends' lists and inboxes still call them.
    server::Sql(backend->databaseUrl).Execute("update users set name = 'ann' where id = :1", {ann.id});
    backend->Write(Concat("users/", ann.id, "/friends/", bob.id), Json::Object({{"status", "active"}}));
    backend->Write(Concat("users/", bob.id, "/friends/", ann.id),
                   Json::Object({{"status", "active"}, {"username", "ann"}}));
    backend->Write(Concat("users/", bob.id, "/events/invite/", ann.id),
                   Json::Object({{"userName", "ann"}, {"eventName", "gameInvite"}}));
    backend->Write(Concat("users/", ann.id, "/profile/username"), "ann");

    // An ordinary request is enough to bring the new name. It has to reach Ann's profile, Bob's
    // friend entry and the invite in his inbox together, or Bob would go on seeing a name that the
    // look-up no longer finds.
    EXPECT_EQ(ann.Send("GET", "/db/setup").status, 200);
    const std::string name = PublicName(*backend, ann);
    EXPECT_THAT(name, testing::MatchesRegex("[A-Z][a-z]+[A-Z][a-z]+[A-Z][a-z]+[0-9]+"));
    EXPECT_EQ(backend->Read(Concat("users/", bob.id, "/friends/", ann.id, "/username")).AsText(), name);
    EXPECT_EQ(backend->Read(Concat("users/", bob.id, "/events/invite/", ann.id, "/userName")).AsText(), name);
    EXPECT_EQ(bob.Get("/getUserName?user_name=" + name), ann.id);
    EXPECT_THAT(bob.Get("/getUserName?user_name=ann"), StartsWith("Error "));
    ann.Send("GET", "/db/setup");
    EXPECT_EQ(PublicName(*backend, ann), name);  // Once.
}

TEST_P(BackendAccounts, NameLookUpsAreBoundedForEachUser) {
    TestPlayer ann(backend->Url()), guest(backend->Url()), other(backend->Url());
    ann.Register(*backend, kAnn);
    const std::string name = PublicName(*backend, ann);
    // A few dozen a minute, of both kinds together, and each answered in full.
    int answered = 0;
    // Even turns ask isNameFree and odd ones getUserName, so the count covers both. The bound of
    // 100 ends the loop even if no limit is in force, and the range check below then fails.
    for (; answered < 100; ++answered) {
        const char* function = answered % 2 ? "/getUserName" : "/isNameFree";
        const HttpResponse answer = guest.Send("GET", Concat(function, "?user_name=", name));
        if (answer.status != 200) break;
        EXPECT_EQ(answer.text, answered % 2 ? ann.id : "taken");
    }
    EXPECT_THAT(answered, testing::AllOf(testing::Ge(20), testing::Le(60)));
    // Both functions refuse once the shared allowance is spent, so switching between them gains
    // nothing. Another user is still answered, and a minute later so is this one.
    EXPECT_EQ(guest.Send("GET", "/getUserName?user_name=" + name).status, 429);
    EXPECT_EQ(guest.Send("GET", "/isNameFree?user_name=" + name).status, 429);
    EXPECT_EQ(other.Get("/getUserName?user_name=" + name), ann.id);
    backend->AdvanceClock(1);
    EXPECT_EQ(guest.Get("/getUserName?user_name=" + name), ann.id);
}

TEST_P(BackendAccounts, ACodeWorksOnceForItsUserInTimeAndNotAfterFiveWrongTries) {
    const struct {
        const char* name;
        int wrongTries = 0;
        int minutes = 0;
        bool otherUser = false;
        bool passes = false;
    } cases[] = {
        {.name = "last try, last minute", .wrongTries = 4, .minutes = 9, .passes = true},
        {.name = "five wrong tries", .wrongTries = 5},
        {.name = "too late", .minutes = 10},
        {.name = "another user", .otherUser = true},
    };
    // Each case has new players but mails the same address, and the clock moves only 9 + 10
    // minutes in all. An address gets five codes an hour, as a test below shows, so these four fit
    // but a sixth case would get no code unless the clock moved on.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        TestPlayer asker(backend->Url()), other(backend->Url());
        const std::string handle = asker.AskForCode(kAnn);
        const std::string code = backend->LastCode(kAnn);
        for (int i = 0; i < each.wrongTries; ++i) EXPECT_EQ(asker.CheckCode("x", handle), "failed");
        // A code is good for less than ten minutes: at 9 it still passes, at 10 it fails.
        backend->AdvanceClock(each.minutes);

        TestPlayer& typist = each.otherUser ? other : asker;
        EXPECT_EQ(typist.CheckCode(code, handle).starts_with("passed "), each.passes);
        // The right code fails the second time in every case, also where it has just passed,
        // because passing uses it up.
        EXPECT_EQ(typist.CheckCode(code, handle), "failed");
    }
}

TEST_P(BackendAccounts, ATicketWorksOnceForItsOwnAddressAndUser) {
    TestPlayer ann(backend->Url()), bob(backend->Url()), thief(backend->Url()), other(backend->Url());
    ann.Register(*backend, kAnn);
    bob.Register(*backend, kBob);
    // Signing in replaces the session. Keeping the guest's allows the ticket to be tried again as
    // the user who earned it, so the refusal then comes from its being spent and not from a change
    // of user.
    const std::string guestSession = thief.session;
    const std::string ticket = thief.EarnTicket(*backend, kBob);

    // A ticket is bound to the address and the user it was earned for. None of these refusals uses
    // it up, since the sign-in after the loop succeeds with the same one.
    for (const char* action : {"providers", "sign-in", "link"}) {
        SCOPED_TRACE(action);
        EXPECT_EQ(thief.Prove(action, kAnn, ticket).status, 403);
        EXPECT_EQ(thief.Prove(action, "new@example.org", ticket).status, 403);
        EXPECT_EQ(thief.Prove(action, kBob, "guess").status, 403);
        EXPECT_EQ(other.Prove(action, kBob, ticket).status, 403);
    }
    EXPECT_EQ(thief.Prove("sign-in", kBob, ticket).status, 200);
    thief.session = guestSession;
    EXPECT_EQ(thief.Prove("sign-in", kBob, ticket).status, 403);

    // A valid ticket for an address does not let a second user link it once an account has it;
    // that user can sign in to the account instead.
    EXPECT_THAT(other.Prove("link", kAnn, other.EarnTicket(*backend, kAnn)).text, HasSubstr("already in use"));
    const std::string stale = other.EarnTicket(*backend, kAnn);
    // A ticket is shorter-lived than a code: five minutes already end it.
    backend->AdvanceClock(5);
    EXPECT_EQ(other.Prove("sign-in", kAnn, stale).status, 403);
}

TEST_P(BackendAccounts, CodesAreRationedAndGoToPlainAddressesOnly) {
    TestPlayer asker(backend->Url());
    // A line break could start a further mail header and a comma could add a recipient, so both
    // are refused, as are a host without a dot and an address in angle brackets.
    for (const char* bad :
         {"", "ann", "ann@host", "a@b.org\r\nBcc: c@d.org", "a@b.org\n", "a@b.org,c@d.org", "<a@b.org>"}) {
        EXPECT_EQ(asker.AskForCode(bad), "Mail ERROR") << bad;
    }
    // A new player asks each time, so the limit counts by address and not by user. The sixth
    // request, from yet another user, is refused and sends no mail.
    for (int i = 0; i < 5; ++i) EXPECT_NE(TestPlayer(backend->Url()).AskForCode(kAnn), "Mail ERROR");
    EXPECT_EQ(asker.AskForCode(kAnn), "Mail ERROR");
    EXPECT_EQ(backend->MailsTo(kAnn).size(), 5u);
    backend->AdvanceClock(60);
    EXPECT_NE(asker.AskForCode(kAnn), "Mail ERROR");

    // Without a session the status is still 200 and the refusal is in the text, unlike /db/setup,
    // which answers 401.
    asker.session = "";
    const HttpResponse refusal = asker.Send("GET", "/sendToken?user_email=bob@example.org");
    EXPECT_EQ(refusal.status, 200);
    EXPECT_EQ(refusal.text, "Mail ERROR");
}

TEST_P(BackendAccounts, MailFunctionsTakeTheUserFromTheSession) {
    TestPlayer ann(backend->Url()), bob(backend->Url());
    ann.Register(*backend, kAnn);
    bob.Register(*backend, kBob);

    // The address and id in the query are Bob's, yet the mail goes to Ann, whose session sends the
    // request.
    EXPECT_EQ(ann.Get("/sendMail?address=bob@example.org&userid=" + bob.id), "OK");
    EXPECT_EQ(ann.Get("/sendPasswordReset?user_name=bob"), "ERROR");
    EXPECT_EQ(ann.Get("/sendPasswordReset?user_name=ann"), "OK");
    EXPECT_EQ(ann.Get("/sendFeedback?userid=" + bob.id + "&email=bob@example.org&reporttext=fish%20%26%20chips"), "OK");
    // Her code from registering, the mail and the password reset. The refused reset for Bob adds
    // nothing to either box.
    EXPECT_EQ(backend->MailsTo(kAnn).size(), 3u);
    EXPECT_EQ(backend->MailsTo(kBob).size(), 1u);  // His own code.
    EXPECT_THAT(backend->MailsTo("feedback@localhost.localdomain").at(0),
                AllOf(HasSubstr(ann.id), Not(HasSubstr(bob.id)), HasSubstr("fish & chips")));

    bob.Send("PUT", "/db/bug_reports/r", Json::Object({{"user_id", bob.id}}).Dump());
    EXPECT_EQ(bob.Get("/refreshReportCounter"), "1");
    // Bob's id in the query is ignored: Ann gets the count of her own reports, which is 0.
    EXPECT_EQ(ann.Get("/refreshReportCounter?userid=" + bob.id), "0");
}

TEST_P(BackendAccounts, DeletionDropsTheUsersDataAndNobodyElses) {
    TestPlayer ann(backend->Url()), bob(backend->Url());
    ann.Register(*backend, kAnn);
    bob.Register(*backend, kBob);
    for (TestPlayer* each : {&ann, &bob}) {
        each->Send("PUT", "/db/registered_users/" + each->id + "/profile", R"({"level":2})");
        each->Send("PUT", "/db/promo_codes/" + each->id + "/generated", "1");
        // The report's key is random, so deletion has to find it by the user_id inside it and not
        // by its path.
        each->Send("PUT", "/db/bug_reports/" + server::RandomToken(), Json::Object({{"user_id", each->id}}).Dump());
    }

    for (TestPlayer* each : {&ann, &bob}) EXPECT_EQ(each->Get("/sendFeedback?reporttext=hello"), "OK");
    // Feedback from all users lands in one mailbox, so a player's mails are told apart by the id
    // in their text.
    const auto feedbackFrom = [&](const TestPlayer& player) {
        const auto mails = backend->MailsTo("feedback@localhost.localdomain");
        return std::ranges::count_if(mails, [&](const std::string& mail) { return Contains(mail, player.id); });
    };
    // Shows that there is something to delete, without which the empty results below would prove
    // nothing.
    ASSERT_EQ(feedbackFrom(ann), 1);
    ASSERT_FALSE(backend->MailsTo(kAnn).empty());

    EXPECT_EQ(ann.Send("POST", "/auth/delete").status, 200);
    EXPECT_EQ(ann.Send("GET", "/db/setup").status, 401);
    // Nor do its mails stay: its codes, and what was sent on its behalf.
    EXPECT_TRUE(backend->MailsTo(kAnn).empty());
    EXPECT_EQ(feedbackFrom(ann), 0);
    EXPECT_EQ(feedbackFrom(bob), 1);
    EXPECT_FALSE(backend->MailsTo(kBob).empty());
    // Reads the whole tree, so that her id is found wherever it remains, as a key or inside a
    // value. One entry left under each heading is then Bob's.
    const Json all = backend->Read("");
    EXPECT_THAT(all.Dump(), Not(HasSubstr(ann.id)));
    for (const char* kept : {"registered_users", "users", "promo_codes", "bug_reports"}) EXPECT_EQ(all[kept].Size(), 1);
    // The address is free again and has no account. This has to come after the check of Ann's
    // mailbox, because earning the ticket mails a new code there.
    EXPECT_EQ(bob.Prove("providers", kAnn, bob.EarnTicket(*backend, kAnn)).text, "[]");
}

TEST_P(BackendAccounts, NoSecretIsStoredOrLogged) {
    std::string kept;
    // The observer writes to a local string, so it is taken off again below before that string
    // goes out of scope.
    Log::Observe([&](Log::Level, const std::string& line) { kept += line; });
    TestPlayer ann(backend->Url());
    const std::string ticket = ann.EarnTicket(*backend, kAnn);
    // Asks for a second code and leaves it unused, so that a row for a pending code is there to be
    // read below.
    const std::string handle = ann.AskForCode(kAnn);
    Log::Observe({});

    server::Sql sql(backend->databaseUrl);
    const auto rows = sql.Select(1,
                                 "select hash from sessions union select hash from tickets"
                                 " union select handle_hash from codes union select code_hash from codes");
    // One session, one ticket, and the handle and code of the pending request. The union drops
    // equal values, so four rows also mean four different hashes.
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) {
        EXPECT_NE(row[0], backend->LastCode(kAnn));
        kept += row[0];
    }
    // By now the string holds both the log lines and the stored hashes, so one search covers the
    // two.
    for (const std::string& secret : {ticket, handle, ann.session}) EXPECT_THAT(kept, Not(HasSubstr(secret)));
}

}  // namespace
}  // namespace roam
