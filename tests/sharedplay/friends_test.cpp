/*
 * Runs the game as Ann against a test backend, while Bob and Carl act from outside through plain
 * requests. A test puts an event into Ann's inbox, lets the engine run until her panels react, and
 * then reads the answer from the other player's inbox or from the friend lists. Changes reach the
 * game only while the engine runs, so tests wait with RunUntil for something that must appear, and
 * for a fixed time where nothing may. The fixture registers all three players and finds the panels
 * first.
 */
#include "avatar/character_renderer.h"
#include "backend/backend_hub.h"
#include "core/character_part.h"
#include "core/game_state.h"
#include "minigames/post_office/parcel_mark.h"
#include "platform/device/clock.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "sharedplay/friends/friends_panel.h"
#include "sharedplay/friends/game_invite.h"
#include "sharedplay/friends/user_card.h"
#include "support/engine_test.h"
#include "support/test_backend.h"

namespace roam {
namespace {

constexpr float kPollWait = 6;  ///< Seconds for a change to reach a watcher.

/// What a friend's game sends: the scene and the key of the room that it will make.
std::string Invitation(const std::string& scene, const std::string& key = std::string(32, 'a')) {
    // The default key is well formed, 32 hexadecimal digits, so a test that passes only a scene
    // gets an invitation that is refused for its key in no case.
    return Concat(scene, gameinvitepanel::kKeySeparator, key);
}

/// Ann plays; Bob and Carl are other players with accounts, who talk to the backend directly.
class FriendsTest : public EngineTest {
public:
    void SetUp() override {
        // Has to come before Restart, so that the engine starts with the test backend's address.
        settings.backend = backend.Settings();
        Restart();
        Spawn("{use: backend/hub}");
        Spawn("{use: core/catalogue}");
        Spawn("{use: avatar/managers}");
        Step(10);
        Hub().LoadProgression();
        // The code is made by this request, so the engine must step before LastCode can hand it
        // out for the registration.
        Hub().SendRegistrationToken("ann@example.org", {});
        Step(2);
        Hub().RegisterUserWithToken(backend.LastCode("ann@example.org"), {});
        Step(10);
        AddContent("scenes/yard.yaml", R"(
- {name: camera, at: [0, 0, -20], Camera: {}}
- {name: tint, SceneConfig: {}}
- {use: app/hud})");
        LoadScene("yard");
        // Taken after the registration, so it is the id of the registered account. The paths in
        // all helpers are built from it.
        ann = gin::userID;
        ASSERT_TRUE(Hub().IsUserRegistered());
        for (auto [player, name] : {std::pair{&bob, "bob"}, std::pair{&carl, "carl"}}) {
            player->Register(backend, Concat(name, "@example.org"));
            player->Send("PUT", Concat("/db/registered_users/", player->id, "/profile"),
                         Concat(R"({"username":")", name, R"("})"));
        }
        // The card is hidden until somebody is looked up, and a plain search could miss it.
        card = Scenes::Find<userinfopanel>(Inactive::Include);
        friendDialog = Scenes::Find<friendconfirmpanel>();
        invitations = Scenes::Find<gameinvitepanel>();
        ASSERT_TRUE(card && friendDialog && invitations);
    }
    // The engine belongs to the base class and would otherwise outlive the backend below, as
    // members of the derived class are destroyed first.
    void TearDown() override { engine.reset(); }

    static BackendHub& Hub() { return *BackendHub::Instance(); }
    /// What another player writes into Ann's inbox.
    void Tell(TestPlayer& from, const std::string& eventClass, const std::string& eventName,
              const std::string& param = "") {
        // The request is sent as the player itself, so the server's rules apply to it, unlike in
        // Slip. An inbox has one place for each class and sender: a second event of the same class
        // overwrites the first.
        const std::string name = from.id == bob.id ? "bob" : "carl";
        from.Send("PATCH", Concat("/db/users/", ann, "/events/", eventClass, "/", from.id),
                  Json::Object({{"userName", name}, {"eventName", eventName}, {"eventParam", param}}).Dump());
    }
    /// The event that Ann left in another player's inbox.
    std::string HeardBy(const TestPlayer& to, const std::string& eventClass) const {
        // Reads the same kind of place in the other direction: the path ends in Ann's id, and only
        // her latest event of that class is there.
        return backend.Read(Concat("users/", to.id, "/events/", eventClass, "/", ann))["eventName"].AsText();
    }
    /// Friends on both sides, as two acceptances leave them, and known as such to Ann's game.
    void Befriend(const TestPlayer& other) {
        backend.Write(Concat("users/", ann, "/friends/", other.id), Json::Object({{"status", "active"}}));
        backend.Write(Concat("users/", other.id, "/friends/", ann), Json::Object({{"status", "active"}}));
        // The lists are written behind the game's back, so a test may go on only when Ann's hub
        // has noticed. Before that, Bob would still be treated as a stranger.
        ASSERT_TRUE(RunUntil([&] { return Hub().IsFriend(other.id); }, 20));
    }
    /// What only a server that lets anyone in would store: an event in Ann's inbox, whoever sent it.
    void Slip(const TestPlayer& from, const std::string& eventClass, const std::string& eventName,
              const std::string& param) const {
        // "Mum" is the name of neither player, so a dialog that shows it took the name from the
        // event as written.
        backend.Write(Concat("users/", ann, "/events/", eventClass, "/", from.id),
                      Json::Object({{"userName", "Mum"}, {"eventName", eventName}, {"eventParam", param}}));
    }
    /// The public name that the server gave the player.
    std::string NameOf(const TestPlayer& player) const {
        return backend.Read(Concat("users/", player.id, "/profile/username")).AsText();
    }
    std::string AnnsEntryFor(const TestPlayer& other) const {
        return backend.Read(Concat("users/", ann, "/friends/", other.id))["status"].AsText();
    }

    TestBackend backend;
    // Declared after backend, since both are built from its address.
    TestPlayer bob{backend.Url()}, carl{backend.Url()};
    std::string ann;
    Ref<userinfopanel> card;
    Ref<friendconfirmpanel> friendDialog;
    Ref<gameinvitepanel> invitations;
};

TEST_F(FriendsTest, ARequestIsAskedInADialogAndItsAnswerReachesTheAsker) {
    // As Bob's game does, his list says that he asked, so that the server lets Ann's answer through.
    bob.Send("PUT", Concat("/db/users/", bob.id, "/friends/", ann), R"({"status":"pending","username":"ann"})");
    Tell(bob, "friend", "friendRequest");
    ASSERT_TRUE(RunUntil([&] { return friendDialog->dialog->IsActive(); }, 20));
    EXPECT_EQ(friendDialog->txtMessage->Text(), Concat("User ", NameOf(bob), " wants to be your friend.\nAccept?"));
    // A request needs a decision, so the dialog offers to accept and hides the plain OK.
    EXPECT_TRUE(friendDialog->btnAccept->IsActive());
    EXPECT_FALSE(friendDialog->btnOK->IsActive());

    friendDialog->onAcceptClicked();
    // One tap has to change both sides: Ann's list, what her hub knows, and Bob's inbox. The
    // request itself must be gone from her inbox as well, as it has been dealt with.
    RunFor(kPollWait);
    EXPECT_EQ(AnnsEntryFor(bob), "active");
    EXPECT_TRUE(Hub().IsFriend(bob.id));
    EXPECT_EQ(HeardBy(bob, "friend"), "friendAccept");
    EXPECT_TRUE(backend.Read(Concat("users/", ann, "/events/friend/", bob.id)).IsNull());

    // A removal by the other side needs no consent: Bob also disappears from Ann's stored list.
    Tell(bob, "friend", "friendRemove");
    RunFor(kPollWait);
    EXPECT_FALSE(Hub().IsFriend(bob.id));
    EXPECT_TRUE(backend.Read(Concat("users/", ann, "/friends/", bob.id)).IsNull());
}

TEST_F(FriendsTest, OnlyAnAnswerToAnAskedRequestMakesAFriend) {
    Tell(carl, "friend", "friendAccept");  // Carl was never asked.
    RunFor(kPollWait);
    EXPECT_EQ(Hub().GetFriendStatus(carl.id), "notfriend");
    EXPECT_FALSE(friendDialog->dialog->IsActive());

    // Once Ann has asked, her list says "pending", and that is what makes Carl's next answer
    // count.
    Hub().SendFriendRequest(carl.id, "carl");
    RunFor(kPollWait);
    EXPECT_EQ(AnnsEntryFor(carl), "pending");
    EXPECT_EQ(HeardBy(carl, "friend"), "friendRequest");
    Tell(carl, "friend", "friendDecline");
    ASSERT_TRUE(RunUntil([&] { return friendDialog->dialog->IsActive(); }, 20));
    EXPECT_EQ(friendDialog->txtMessage->Text(), "User carl declined your friend request.");
    // With the notice dismissed, no trace of the request may be left on Ann's list.
    friendDialog->onDeleteClicked();
    RunFor(kPollWait);
    EXPECT_EQ(Hub().GetFriendStatus(carl.id), "notfriend");
    EXPECT_TRUE(backend.Read(Concat("users/", ann, "/friends/", carl.id)).IsNull());
}

TEST_F(FriendsTest, ACardShownForOnePlayerAfterAnotherNeverShowsTheFirst) {
    card->object->SetActive(true);
    // Bob's data may still be on its way when the card is closed and opened for Carl, and a late
    // answer must not fill in the wrong name. Repeating it gives that more chances to happen.
    for (int round = 0; round < 3; ++round) {
        card->LoadUser(bob.id, "", "");
        card->onCloseClick();
        card->object->SetActive(true);
        card->LoadUser(carl.id, "", "");
        bool sawBob = false;
        ASSERT_TRUE(RunUntil([&] {
            // Looked at on every check and not just at the end, so that even a brief glimpse of
            // Bob's name counts.
            sawBob |= card->txtUserName->Text() == NameOf(bob);
            return card->bIsUserDataReceived;
        }));
        // Leaves time for an answer to Bob's request that comes in after Carl's.
        RunFor(1);
        EXPECT_FALSE(sawBob || card->txtUserName->Text() == NameOf(bob));
        EXPECT_EQ(card->txtUserName->Text(), NameOf(carl));
        EXPECT_EQ(card->current_userName, NameOf(carl));
        EXPECT_EQ(card->txtLastSeen->Text(), "Online");
    }
}

TEST_F(FriendsTest, ACardShowsItsOwnPlayersLookAndNeverTheLastOnes) {
    // Supplies the names of parts that really exist, so the looks below can be drawn.
    const Ref<CharacterRenderer> sample = Spawn("{use: avatar/preview}")->Find<CharacterRenderer>();
    Step(2);
    const auto skin = [&](CharacterPart part, int index) {
        return sample->characterPartList.at(PartNumber(part)).at(index);
    };
    // As a game saves a look: a body and hair end in two digits of colour.
    const auto look = [&](int hair, const std::string& hat) {
        return Json::Object({{"name", "Happy Red Panda"},
                             {"body", skin(CharacterPart::BODY, 0) + "00"},
                             {"face", skin(CharacterPart::FACE, 0)},
                             {"hair", skin(CharacterPart::HAIR, hair) + "03"},
                             {"clothing", skin(CharacterPart::CLOTHING, hair)},
                             {"hat", hat}})
            .Dump();
    };
    const std::string bobsHat = skin(CharacterPart::HAT, 1);
    bob.Send("PUT", Concat("/db/registered_users/", bob.id, "/characters/character0"), look(1, bobsHat));
    // Carl wears no hat. A card that only replaced the parts it was given would leave Bob's on his
    // head.
    carl.Send("PUT", Concat("/db/registered_users/", carl.id, "/characters/character0"), look(2, ""));
    const auto figureShown = [&] { return card->characterObject->IsActive(); };

    card->object->SetActive(true);
    card->LoadUser(bob.id, "", "");
    ASSERT_TRUE(RunUntil(figureShown));
    EXPECT_EQ(card->characterRenderer->GetPart(CharacterPart::HAT), bobsHat);
    card->onCloseClick();
    card->object->SetActive(true);
    card->LoadUser(carl.id, "", "");
    const Ref<Camera> camera = card->characterRenderer->object->Find<Camera>();
    // The expectations run inside the condition, at the first moment the figure is visible.
    // Checked afterwards, a look that was wrong at first and then corrected would pass unnoticed.
    ASSERT_TRUE(RunUntil([&] {
        if (!figureShown()) return false;
        // The stored hair ended in the colour digits 03, and GetPart gives the part without them.
        EXPECT_EQ(card->characterRenderer->GetPart(CharacterPart::HAIR), skin(CharacterPart::HAIR, 2));
        EXPECT_EQ(card->characterRenderer->GetPart(CharacterPart::HAT), kNothingWorn);
        EXPECT_TRUE(camera->IsEnabled());  // Else the picture is the one taken of Bob.
        return true;
    }));
}

TEST_F(FriendsTest, AGuestsCardShowsItsLookAndCannotBeAskedToBeAFriend) {
    TestPlayer guest{backend.Url()};
    const std::string look = R"({"name":"Happy Red Panda","body":"b","face":"f","hair":"h","clothing":"c"})";
    // A guest may store a look without an account. The test needs it only for the character's name
    // and for the figure to appear.
    ASSERT_EQ(guest.Send("PUT", Concat("/db/registered_users/", guest.id, "/characters/character0"), look).status, 200);
    card->object->SetActive(true);
    card->LoadUser(guest.id, "", "Happy Red Panda");
    ASSERT_TRUE(RunUntil([&] { return card->bIsUserDataReceived && card->characterObject->IsActive(); }));
    EXPECT_TRUE(card->bGuestUser);
    EXPECT_EQ(card->txtUserName->Text(), "Guest");
    EXPECT_EQ(card->txtLastSeen->Text(), "Online");
    EXPECT_EQ(card->txtCharName->Text(), "Happy Red Panda");
    // The tap must have no effect at either end: no status in Ann's game and no event in the
    // guest's inbox.
    card->onAddFriendClick();
    RunFor(1);
    EXPECT_EQ(Hub().GetFriendStatus(guest.id), "notfriend");
    EXPECT_TRUE(backend.Read(Concat("users/", guest.id, "/events/friend/", ann)).IsNull());
}

TEST_F(FriendsTest, OneTapOnReportOnlyAsks) {
    card->object->SetActive(true);
    card->LoadUser(bob.id, "", "");
    ASSERT_TRUE(RunUntil([&] { return card->bIsUserDataReceived; }));
    card->onReportUserClick();
    RunFor(2);
    // The question is hidden until it is needed, so the search has to include inactive objects.
    const Ref<Object> confirm = Scenes::FindByName("report_confirm", Inactive::Include);
    EXPECT_TRUE(confirm && confirm->IsActive()) << "the card asks whether the child means it";
    EXPECT_TRUE(backend.Read("bug_reports").Members().empty()) << "and sends nothing yet";
}

TEST_F(FriendsTest, AReportNamesThePlayerShownAndIsSentOncePerCard) {
    // Reads the backend anew on each call, so every check sees what has been stored by then.
    const auto reports = [&] {
        const Json all = backend.Read("bug_reports");
        std::vector<Json> sent;
        for (const auto& [id, report] : all.Members()) sent.push_back(report);
        return sent;
    };
    const Ref<Object> confirm = Scenes::FindByName("report_confirm", Inactive::Include);
    card->object->SetActive(true);
    card->onReportUserClick();  // Before the profile: nobody to name yet.
    EXPECT_FALSE(confirm->IsActive());
    card->LoadUser(bob.id, "", "");
    ASSERT_TRUE(RunUntil([&] { return card->bIsUserDataReceived; }));
    // Refusing must not use up the one report that this card may send: the next round on the same
    // card still goes through.
    card->onReportUserClick();
    card->onReportCancelled();
    RunFor(2);
    EXPECT_FALSE(confirm->IsActive());
    EXPECT_TRUE(reports().empty()) << "a no sends nothing";

    card->onReportUserClick();
    card->onReportConfirmed();
    // The second round is complete, with tap and confirmation, yet only one report may be stored.
    card->onReportUserClick();
    card->onReportConfirmed();
    RunFor(2);
    EXPECT_FALSE(confirm->IsActive());
    // Stops the test if the count is wrong, as the lines after it read the first report.
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_EQ(reports()[0]["user_id"].AsText(), ann);
    EXPECT_EQ(reports()[0]["report_text"].AsText(), Concat("Player report: ", NameOf(bob), " (", bob.id, ")"));
}

TEST_F(FriendsTest, ACardShowsNoButtonThatDoesNothing) {
    card->object->SetActive(true);
    card->LoadUser(bob.id, "", "");
    ASSERT_TRUE(RunUntil([&] { return card->bIsUserDataReceived; }));
    // A button may be absent altogether or merely hidden, by itself or by a parent. Both are fine,
    // as the player can't tap it.
    for (const char* idle : {"actions/mail", "actions/visit", "actions/block"}) {
        const Ref<Object> button = Scenes::FindByName(idle, Inactive::Include);
        EXPECT_TRUE(!button || !button->IsActiveInHierarchy()) << idle;
    }
    for (const char* shown : {"actions/add", "actions/invite", "actions/report"}) {
        EXPECT_TRUE(Scenes::FindByName(shown)->IsActiveInHierarchy()) << shown;
    }
}

TEST_F(FriendsTest, LastSeen) {
    const DateTime now{2026, 3, 1, 12};
    const struct {
        Duration ago;
        const char* shown;
    } cases[] = {
        {Duration::Hours(25), "Last seen: 1 days ago"},
        {Duration::Minutes(59), "Last seen: 59 minutes ago"},
        {Duration::Hours(3) + Duration::Minutes(5), "Last seen: 3 hours ago"},
        {Duration::Seconds(30), "Last seen: 1 minute ago"},
        {Duration::Seconds(100), "Last seen: 1 minute ago"},
        {-Duration::Hours(2), "Last seen: 1 minute ago"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(userinfopanel::LastSeenText((now - each.ago).UnixMilliseconds(), now), each.shown);
    }
    // Two values are not times: 0 gives no text at all, and 1 stands for a player who is online.
    EXPECT_EQ(userinfopanel::LastSeenText(0, now), "");
    EXPECT_EQ(userinfopanel::LastSeenText(1, now), "Online");
}

TEST_F(FriendsTest, AnInvitationIsShownAndItsRefusalReachesTheSender) {
    // Both have to be friends, or their invitations would be dropped without an answer and the
    // dialog would stay closed.
    Befriend(bob);
    Befriend(carl);
    Tell(bob, "invite", "gameInvite", Invitation("basketball"));
    ASSERT_TRUE(RunUntil([&] { return invitations->dialog->IsActive(); }, 20));
    EXPECT_EQ(invitations->txtMessage->Text(), Concat("User ", NameOf(bob), " wants to play basketball with you!"));

    Tell(carl, "invite", "gameInvite", Invitation("match4"));  // Busy: refused at once.
    RunFor(kPollWait);
    EXPECT_EQ(HeardBy(carl, "invite"), "gameDecline");
    // Refusing Carl must leave the open dialog as it was, because Ann's own answer goes to the
    // opponent kept here.
    EXPECT_EQ(invitations->opponent_userID, bob.id);

    invitations->onDeclineInviteClicked();
    RunFor(kPollWait);
    EXPECT_FALSE(invitations->dialog->IsActive());
    EXPECT_EQ(HeardBy(bob, "invite"), "gameDecline");
}

TEST_F(FriendsTest, AnInvitationToAnythingButAGameOnOfferIsRefused) {
    Befriend(bob);
    // The first three have a good key and fail by their scene alone; the rest name a game on offer
    // and fail by their key, which must be 32 hexadecimal digits.
    for (const std::string& scene :
         {Invitation("main"), Invitation("../splash"), Invitation("dollhouse_home"),
          // With no key, or one that is short or not of hexadecimal digits.
          std::string("basketball"), Invitation("basketball", ""), Invitation("basketball", "0123"),
          Invitation("basketball", std::string(32, 'z'))}) {
        Tell(bob, "invite", "gameInvite", scene);
        RunFor(kPollWait);
        EXPECT_FALSE(invitations->dialog->IsActive()) << scene;
        EXPECT_EQ(HeardBy(bob, "invite"), "gameDecline") << scene;
    }
}

TEST_F(FriendsTest, AnUnansweredInvitationIsWithdrawnAndAnAcceptedOneStartsTheGame) {
    Befriend(bob);
    Befriend(carl);
    invitations->SendInvite(bob.id, "bob", "basketball");
    RunFor(kPollWait);
    EXPECT_EQ(HeardBy(bob, "invite"), "gameInvite");
    EXPECT_TRUE(invitations->dialogWait->IsActive());
    // The wait above has already used up part of the timeout, so by the end of this one it has
    // surely passed.
    RunFor(gameinvitepanel::kAnswerTimeout);
    EXPECT_FALSE(invitations->dialogWait->IsActive());
    // A withdrawal is sent as a decline and takes the place of the invitation in Bob's inbox.
    EXPECT_EQ(HeardBy(bob, "invite"), "gameDecline");

    Tell(carl, "invite", "gameAccept");  // Nobody asked Carl.
    RunFor(kPollWait);
    EXPECT_EQ(HeardBy(carl, "invite"), "gameDecline");

    // Asked again, because the first invitation has expired. An acceptance is answered with
    // gameStart only while Ann is waiting for that player, and with a decline otherwise, as Carl
    // was.
    invitations->SendInvite(bob.id, "bob", "basketball");
    RunFor(kPollWait);
    Tell(bob, "invite", "gameAccept");
    ASSERT_TRUE(RunUntil([&] { return HeardBy(bob, "invite") == "gameStart"; }, 20));
    EXPECT_FALSE(invitations->dialogWait->IsActive());
}

TEST_F(FriendsTest, AnInvitationsRoomIsNamedByAKeyThatOnlyTheInvitedFriendIsSent) {
    Befriend(bob);
    std::vector<std::string> keys;
    // Two invitations to the same friend for the same game, so that only chance can make their
    // keys differ. Each is cancelled before the next is sent.
    for (int i = 0; i < 2; ++i) {
        invitations->SendInvite(bob.id, "bob", "basketball");
        RunFor(kPollWait);
        const std::string sent = backend.Read(Concat("users/", bob.id, "/events/invite/", ann))["eventParam"].AsText();
        // With an empty key, Invitation gives just the scene and the separator, which is the part
        // known in advance.
        ASSERT_TRUE(sent.starts_with(Invitation("basketball", ""))) << sent;
        keys.push_back(sent.substr(sent.find(gameinvitepanel::kKeySeparator) + 1));
        EXPECT_EQ(keys.back().size(), 32u) << "128 bits";
        invitations->onCancelInviteClicked();
    }
    EXPECT_NE(keys[0], keys[1]);
    // The room leaves out the ids that every card shows.
    const std::string room = gameinvitepanel::RoomName(keys[0]);
    EXPECT_EQ(room.find(bob.id), std::string::npos);
    EXPECT_EQ(room.find(ann), std::string::npos);
    EXPECT_NE(room.find(keys[0]), std::string::npos);

    // The invited friend meets in the room of the key it was sent.
    const std::string key(32, 'b');
    Tell(bob, "invite", "gameInvite", Invitation("basketball", key));
    ASSERT_TRUE(RunUntil([&] { return invitations->dialog->IsActive(); }, 20));
    EXPECT_EQ(invitations->roomKey, key);
}

TEST_F(FriendsTest, AnInvitationOrAParcelFromAnyoneButAFriendIsDroppedUnseen) {
    Befriend(bob);
    Slip(carl, "post_office", "package", "1,2,3");
    Slip(carl, "invite", "gameInvite", Invitation("basketball"));
    // An emptied inbox is the sign that the game has handled the invitation. Checking the dialog
    // sooner would prove nothing.
    ASSERT_TRUE(RunUntil([&] { return backend.Read(Concat("users/", ann, "/events/invite")).IsNull(); }, 20));
    EXPECT_FALSE(invitations->dialog->IsActive());
    EXPECT_FALSE(ParcelMark::ParcelWaits());
    // Further time for a dialog that opens late, and for the parcel to be cleared away too.
    RunFor(kPollWait);
    EXPECT_FALSE(invitations->dialog->IsActive());
    EXPECT_TRUE(backend.Read(Concat("users/", ann, "/events/post_office")).IsNull());
    EXPECT_TRUE(backend.Read(Concat("users/", carl.id, "/events")).IsNull());  // Not even told no.

    // A friend's, written the same way, is shown.
    Slip(bob, "post_office", "package", "1,2,3");
    // The same events as Carl's apart from the sender, so it is the friendship alone that decides
    // whether they are shown.
    Slip(bob, "invite", "gameInvite", Invitation("basketball"));
    ASSERT_TRUE(RunUntil([&] { return invitations->dialog->IsActive(); }, 20));
    EXPECT_EQ(invitations->txtMessage->Text(), "User Mum wants to play basketball with you!");
    EXPECT_TRUE(ParcelMark::ParcelWaits());
}

}  // namespace
}  // namespace roam
