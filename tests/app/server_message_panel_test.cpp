/*
 * Checks that what an operator writes into a signed-in player's inbox is shown once, paid out if
 * it is coins, and gone from the backend afterwards. Send writes straight to the test backend, the
 * game notices it in its own time, and the tests let it run until the panel changes. The inbox
 * path contains the player's id, so nothing can be sent before SetUp has signed the player in.
 */
#include "app/server_message_panel.h"

#include "backend/backend_hub.h"
#include "core/game_state.h"
#include "platform/scene/scenes.h"
#include "platform/ui/label.h"
#include "support/engine_test.h"
#include "support/test_backend.h"

namespace roam {
namespace {

constexpr char kOperator[] = "operator-desk";
constexpr float kPollWait = 5;  ///< Seconds, enough for the inbox to see a change.

/// A signed-in player in a scene with the HUD, and an operator who writes into the player's inbox.
class ServerMessageTest : public EngineTest {
public:
    // The order counts: the backend's settings must be in place before Restart, the hub must exist
    // before LoadProgression is called on it, and the scene with the panel comes last.
    void SetUp() override {
        settings.backend = backend.Settings();
        Restart();
        Spawn("{use: backend/hub}");
        Spawn("{use: core/catalogue}");
        Step(10);
        BackendHub::Instance()->LoadProgression();
        AddContent("scenes/yard.yaml", R"(
- {name: camera, at: [0, 0, -20], Camera: {}}
- {name: tint, SceneConfig: {}}
- {use: app/hud})");
        LoadScene("yard");
        // Inbox() is built from this id, so without one the messages would go to a path that is no
        // player's.
        ASSERT_FALSE(gin::userID.empty());
        panel = Scenes::Find<servermessagepanel>();
        ASSERT_TRUE(panel);
    }
    // The backend is a member of this class and is destroyed before the base class's members.
    // Ending the engine here keeps it from running on without its backend.
    void TearDown() override { engine.reset(); }

    void Send(const std::string& eventName, const std::string& eventParam) const {
        backend.Write(
            Inbox(),
            Json::Object({{"userName", "Roam & Wonder"}, {"eventName", eventName}, {"eventParam", eventParam}}));
    }
    std::string Inbox() const { return "users/" + gin::userID + "/events/server/" + kOperator; }
    bool IsShown() const { return panel->pnlDialog->IsActive(); }
    int Coins() const { return BackendHub::Instance()->user.coin; }

    TestBackend backend;
    Ref<servermessagepanel> panel;
};

TEST_F(ServerMessageTest, AMessageIsShownOnceAndLeavesTheInbox) {
    EXPECT_FALSE(IsShown());
    Send("message", "The pool is open!");
    ASSERT_TRUE(RunUntil([&] { return IsShown(); }));
    EXPECT_EQ(panel->txtMessage->Text(), "The pool is open!");
    EXPECT_TRUE(panel->btnOK->IsActive());
    RunFor(kPollWait);
    EXPECT_TRUE(backend.Read(Inbox()).IsNull());

    // After the panel is closed, the wait leaves time for another look at the inbox, which must
    // not bring the same message back.
    panel->OnClosePressed();
    RunFor(kPollWait);
    EXPECT_FALSE(IsShown());
}

TEST_F(ServerMessageTest, CoinsFromTheOperatorArePaidOnce) {
    const int before = Coins();
    // The parameter carries the text and the amount, parted by a colon: the panel shows "A gift
    // for you" and 50 coins are paid.
    Send("coins", "A gift for you:50");
    ASSERT_TRUE(RunUntil([&] { return IsShown(); }));
    EXPECT_EQ(panel->txtMessage->Text(), "A gift for you");
    panel->OnClosePressed();
    RunFor(kPollWait);
    EXPECT_FALSE(IsShown());
    // Compared after a further wait, so a second payment would show up as 100 more instead of 50.
    EXPECT_EQ(Coins(), before + 50);
}

}  // namespace
}  // namespace roam
