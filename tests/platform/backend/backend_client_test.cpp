/*
 * Runs the game's sign-in, database, function, HTTP and analytics clients against a backend
 * started by the test itself. Requests are answered between frames, so most tests make one, step
 * the engine once and look at the reply. Restarting the engine on the same data folder stands for
 * quitting and starting the game again, which is how kept sessions and unsent writes are tested.
 * Callbacks belong to a component and end with it.
 */
#include <filesystem>
#include <fstream>
#include <latch>
#include <thread>

#include "platform/backend/analytics.h"
#include "platform/backend/auth.h"
#include "platform/backend/database.h"
#include "platform/backend/functions.h"
#include "platform/backend/http.h"
#include "platform/scene/type.h"
#include "platform/storage/files.h"
#include "platform/text.h"
#include "server/backend/http_listener.h"
#include "support/engine_test.h"
#include "support/test_backend.h"

namespace roam {
namespace {

constexpr char kAnn[] = "ann@example.org";

// Has no behaviour; it only gives callbacks an owner that can live or be destroyed.
class BackendListenerProbe : public Component {
public:
    static void Describe(Type<BackendListenerProbe>&) {}
};
ROAM_COMPONENT(BackendListenerProbe);

class BackendClientTest : public EngineTest {
protected:
    // Members are built before this body runs, so the backend can already give its settings.
    BackendClientTest() { Use(backend.Settings()); }

    // The settings are changed before the restart, so that the new run starts with them. The
    // listener is spawned after it, because it must belong to the new run; subscribe only after
    // calling this.
    void Use(BackendSettings which) {
        settings.backend = std::move(which);
        Restart();
        listener = Spawn("name: listener")->Add<BackendListenerProbe>();
    }

    // Demands that the request is still open when made and done after exactly one step. It
    // therefore does not suit requests that are meant to take longer, such as one to a silent
    // server.
    Reply Await(const Request& request) {
        EXPECT_FALSE(request.IsDone());
        Step();
        EXPECT_TRUE(request.IsDone());
        return request.Result();
    }

    // Proves the address in two calls: the first replies with a handle, the second takes that
    // handle with the code sent to the address. The reply reads "passed " and then the ticket, so
    // the prefix is cut off.
    std::string EarnTicket() {
        const std::string handle = Await(Functions::Call("sendToken", {{"user_email", kAnn}})).text;
        const Reply checked =
            Await(Functions::Call("checkToken", {{"token", backend.LastCode(kAnn)}, {"client_hash", handle}}));
        return Replace(checked.text, "passed ", "");
    }

    // Starts as an anonymous user and links the address to it. The ticket is an argument, so it is
    // earned before the link request is made.
    std::string Register() {
        Await(Auth::SignInAnonymously());
        EXPECT_TRUE(Await(Auth::Link(kAnn, EarnTicket())));
        return Auth::CurrentUser()->id;
    }

    TestBackend backend;
    Ref<Component> listener;
};

TEST_F(BackendClientTest, KeepsTheSignInBetweenRunsForEachBackend) {
    const std::string id = Register();
    const TestBackend other;
    Use(other.Settings());
    EXPECT_FALSE(Auth::CurrentUser());
    // Signing in here must not replace the session kept for the first backend, which is checked
    // next.
    Await(Auth::SignInAnonymously());

    Use(backend.Settings());
    EXPECT_EQ(Auth::CurrentUser().value().email, kAnn);
    EXPECT_TRUE(Await(Database::Read("registered_users/" + id)));

    // Cut off in the middle of a string, so it cannot be parsed. The game must then start signed
    // out instead of failing.
    dataFolder.Write("sessions.json", "{\"noise");
    Use(backend.Settings());
    EXPECT_FALSE(Auth::CurrentUser());
}

TEST_F(BackendClientTest, SignsOutInAgainAndDeletes) {
    const std::string id = Register();
    Auth::SignOut();
    EXPECT_FALSE(Auth::CurrentUser());
    Await(Auth::SignInAnonymously());
    EXPECT_FALSE(Await(Auth::SignIn(kAnn, "guess")));
    // A refused sign-in leaves the current user in place.
    EXPECT_TRUE(Auth::CurrentUser().value().IsAnonymous());

    const std::string ticket = EarnTicket();
    // Looking up the providers does not use up the ticket: the same one signs in below.
    EXPECT_EQ(Await(Auth::FindProviders(kAnn, ticket)).value.Size(), 1);
    EXPECT_TRUE(Await(Auth::SignIn(kAnn, ticket)));
    EXPECT_EQ(Auth::CurrentUser().value().id, id);
    EXPECT_TRUE(Await(Auth::DeleteCurrentUser()));
    EXPECT_FALSE(Auth::CurrentUser());
}

TEST_F(BackendClientTest, NoticesDeletionOnAnotherDevice) {
    const std::string id = Register();
    // A second client on the same account, which deletes it without the game being told.
    TestPlayer tablet(backend.Url());
    tablet.Prove("sign-in", kAnn, tablet.EarnTicket(backend, kAnn));
    tablet.Send("POST", "/auth/delete");

    int ended = 0;
    Auth::SessionEnded().Subscribe(listener, [&] { ++ended; });
    // Left unawaited on purpose: two requests are under way when the session ends, yet its end
    // must be announced once.
    Database::Read("config/miniA");
    EXPECT_FALSE(Await(Database::Read("registered_users/" + id)));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Auth::CurrentUser());
}

TEST_F(BackendClientTest, WritesStayInOrderBelongToTheirUserAndOutlastQuitting) {
    // The last part of the path holds characters with a meaning of their own in a URL, so it
    // arrives intact only if they are escaped.
    const std::string path = "registered_users/" + Register() + "/inventory/&ohome ?#%";
    // None of the ten writes is awaited, so some may still be waiting at sign-out. They must go
    // out under the user who made them, and in order, or the final value would not be 10.
    for (int i = 1; i <= 10; ++i) Database::Replace(path, i);
    Auth::SignOut();
    Restart();
    EXPECT_EQ(backend.Read(path).AsInt(), 10);
}

TEST_F(BackendClientTest, CallsBackBetweenFramesAndOnlyTheLiving) {
    Await(Auth::SignInAnonymously());
    const Ref<Component> doomed = Spawn("name: doomed")->Add<BackendListenerProbe>();
    std::string heard;
    Database::Read("configuration/general").Then(listener, [&](const Reply& reply) {
        heard += reply.value.Has("min_version") ? "config " : reply.error;
        // Its owner is destroyed before the reply can arrive, so "ghost " must never be heard.
        Database::Read("setup").Then(doomed, [&](const Reply&) { heard += "ghost "; });
        doomed->object->Destroy();
    });
    Database::Read("users/../setup").Then(listener, [&](const Reply& reply) { heard += reply ? "" : "refused "; });
    // Even a path that is refused outright calls back only once a frame is stepped.
    EXPECT_EQ(heard, "");
    Step(3);
    EXPECT_EQ(heard, "config refused ");
}

TEST_F(BackendClientTest, WatchesAPath) {
    Await(Auth::SignInAnonymously());
    const std::string inbox = "users/" + Auth::CurrentUser()->id + "/events";
    int changes = 0;
    Database::Watch(inbox, listener, [&] { ++changes; });
    RunFor(5);
    // The first call comes without any change, to report the state at the start; the rest of the
    // five seconds adds none.
    EXPECT_EQ(changes, 1);
    // Written three levels below the watched path, which still counts as a change to it.
    backend.Write(inbox + "/server/operator/eventName", "message");
    RunFor(3);
    EXPECT_EQ(changes, 2);
    Database::Unwatch(inbox, listener);
    backend.Write(inbox, nullptr);
    RunFor(3);
    EXPECT_EQ(changes, 2);
}

TEST_F(BackendClientTest, TellsWhenTheConnectionGoesAndReturns) {
    std::vector<bool> states;
    Database::ConnectionChanged().Subscribe(listener, [&](bool connected) { states.push_back(connected); });
    Await(Auth::SignInAnonymously());
    backend.Stop();
    EXPECT_FALSE(Await(Database::Read("config/miniA")));
    // Long enough for repeated failures, but the loss may be reported only once.
    RunFor(12);
    backend.Start();
    RunFor(6);
    // The last entry comes without a request from the test: the client finds the returned server
    // by itself.
    EXPECT_THAT(states, testing::ElementsAre(true, false, true));
    // A lost connection, unlike a deleted account, does not end the session.
    EXPECT_TRUE(Auth::CurrentUser());
}

TEST_F(BackendClientTest, OfflineAndUnprotectedAddressesFailEveryRequest) {
    EXPECT_TRUE(ParseInt64(Await(Http::Get(backend.Url() + "/getServerTime", 5)).text));
    EXPECT_EQ(Await(Http::Get(backend.Url() + "/nothing", 5)).error, "HTTP status 404");
    EXPECT_FALSE(Await(Http::Get(Http::CountryLookupAddress() + "/csv/", 1)));

    // An empty address means offline. The others are unencrypted and lead to another machine: what
    // stands before an @ is user information, and the last one merely begins with "localhost". A
    // check of the address's beginning alone would let both through.
    for (const char* url : {"", "http://example.org", "http://127.0.0.1@example.org", "http://localhost.example.org"}) {
        Use({.url = url});
        EXPECT_EQ(Await(Auth::SignInAnonymously()).error, "The game is offline") << url;
        // This server is running, but an offline game must not reach even that.
        EXPECT_FALSE(Await(Http::Get(backend.Url() + "/getServerTime", 5)));
    }
}

TEST_F(BackendClientTest, ASilentServerTimesOutWhileFramesGoOn) {
    // Declared before the listener, so it outlives the handler that waits on it.
    std::latch release(1);
    const server::HttpListener silent({}, [&](const server::Call&) {
        release.wait();
        return server::Answer{};
    });
    Use({.url = Concat("http://127.0.0.1:", silent.Port())});

    const Request request = Functions::Call("getServerTime", {}, 0.5f);
    int frames = 0;
    for (; !request.IsDone(); ++frames) {
        Step();
        // The timeout runs in real time, so the loop gives it some between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Lets the blocked handler return before the listener is destroyed at the end of the test.
    release.count_down();
    EXPECT_FALSE(request.Result());
    // Had a step blocked until the timeout, the request would have ended within a frame or two.
    EXPECT_GT(frames, 2);
}

TEST_F(BackendClientTest, AnalyticsGoToALocalFile) {
    Analytics::SetUserId("u1");
    Analytics::LogEvent("level_up", {{"level", 3}, {"name", "a\nb"}, {"seconds", 1.5}});
    std::string line;
    std::getline(std::ifstream(Files::Path(Analytics::kFileName)), line);
    // The line break inside the name is written as an escape, which keeps each event on one line
    // of the file.
    EXPECT_THAT(line, testing::EndsWith(
                          R"("user":"u1","event":"level_up","parameters":{"level":3,"name":"a\nb","seconds":1.5}})"));
}

TEST_F(BackendClientTest, OnlyThePlayersOwnUserReadsTheAnalytics) {
    // Also a file that an older game left readable by all.
    const std::string path = Files::Path(Analytics::kFileName);
    std::ofstream(path) << "{}\n";
    // Set outright, because the rights of a new file depend on the process's umask.
    std::filesystem::permissions(path, std::filesystem::perms::others_read | std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    Analytics::LogEvent("level_up", {{"level", 3}});
    // Compares the whole set of rights, so access for the group would fail this as well.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace roam
