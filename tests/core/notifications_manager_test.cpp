/*
 * Runs the notifications manager against a simulated local clock and checks when the gift reminder
 * and the reminder of the dolls are pending, shown or held back. The fixture sets the clock before
 * it loads a scene holding only the manager. Pass moves time on and steps a frame, and LeaveFor
 * does so while the engine is paused, since pausing is what schedules the reminder of the dolls
 * and coming back is what cancels it.
 */
#include "core/notifications_manager.h"

#include <cmath>

#include "platform/device/clock.h"
#include "platform/device/notifications.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {
namespace {

constexpr char kScene[] = "- {name: notifications, NotificationsManager: {}}\n";

class NotificationsManagerTest : public EngineTest {
protected:
    NotificationsManagerTest() { Begin(DateTime(2026, 1, 5, 10, 0)); }

    // Used again after a Restart, which needs the content, the scene and the manager anew.
    void Begin(DateTime localStart) {
        Clock::Simulate(localStart);
        AddContent("scenes/notify.yaml", kScene);
        LoadScene("notify");
        manager = NotificationsManager::Instance();
    }

    /// Moves the clock on and lets the manager see it.
    void Pass(Duration length) {
        Clock::Advance(length.TotalSeconds());
        Step();
    }

    static int ShownOf(int id) {
        int count = 0;
        for (const Notifications::Notice& notice : Notifications::Shown()) count += notice.id == id;
        return count;
    }

    /// The player puts the game aside for that long, then comes back.
    void LeaveFor(Duration length) {
        engine->SetPaused(true);
        Pass(length);
        engine->SetPaused(false);
        Step();
    }

    Ref<NotificationsManager> manager;
};

TEST_F(NotificationsManagerTest, ScheduledTwiceTheGiftReminderIsPendingOnceADayAfterTheSecond) {
    manager->SendDailyRewardNotification();
    Pass(Duration::Hours(3));
    manager->SendDailyRewardNotification();
    ASSERT_EQ(Notifications::Pending().size(), 1u);
    // Counted from the second call: 10:00 plus 3 hours, plus a day, is 13:00 on the 6th. Stepped
    // frames move the clock slightly, hence the second of leeway.
    EXPECT_LT(std::abs((Notifications::Pending()[0].fireTime - DateTime(2026, 1, 6, 13, 0)).TotalSeconds()), 1);
    EXPECT_EQ(Notifications::Pending()[0].channel, "dailyreward_channel");

    Pass(Duration::Hours(23));
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_REWARD), 0);
    Pass(Duration::Hours(1));
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_REWARD), 1);
    EXPECT_EQ(NotificationsManager::LastShownDay(NotificationsManager::DAILY_REWARD), "20260106");
}

TEST_F(NotificationsManagerTest, EachKindIsShownOnceADayEvenAcrossRuns) {
    LeaveFor(Duration::Hours(2.5));  // 10:00 to 12:30: shown.
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_WISHES), 1);
    LeaveFor(Duration::Hours(3));  // 12:30 to 15:30: not again today.
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_WISHES), 1);

    manager->SendDailyRewardNotification();
    Pass(Duration::Days(1));  // Tomorrow at 15:30 the gift, and a reminder of the dolls that day too.
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_REWARD), 1);
    LeaveFor(Duration::Hours(2.5));
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_WISHES), 2);

    // The day is kept in the data folder: a new run on the same day does not show it again.
    const DateTime now = Clock::LocalNow();
    Restart();
    Begin(now);
    // From about 18:00 to 20:30, still before the nine o'clock limit, so only the remembered day
    // can hold the reminder back.
    LeaveFor(Duration::Hours(2.5));
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_WISHES), 0);
    EXPECT_FALSE(Notifications::IsPending(NotificationsManager::DAILY_WISHES));
}

TEST_F(NotificationsManagerTest, LeavingAtNineInTheEveningSendsNoReminder) {
    const struct {
        int hour, minute;
        bool pending;
    } cases[] = {{20, 59, true}, {21, 0, false}, {23, 30, false}, {6, 0, true}};
    for (const auto& each : cases) {
        // Otherwise a reminder from the case before would still be pending.
        Notifications::CancelAll();
        Clock::Simulate(DateTime(2026, 1, 7, each.hour, each.minute));
        // The hour of leaving decides: 20:59 still schedules, 21:00 does not, and 6:00 does again.
        manager->SendDailyWishesNotification();
        EXPECT_EQ(Notifications::IsPending(NotificationsManager::DAILY_WISHES), each.pending)
            << each.hour << ":" << each.minute;
    }
}

TEST_F(NotificationsManagerTest, ComingBackBeforeTheReminderCancelsIt) {
    LeaveFor(Duration::Minutes(30));
    EXPECT_FALSE(Notifications::IsPending(NotificationsManager::DAILY_WISHES));
    // Long past the time the reminder would have come, to show that it was cancelled and not just
    // late.
    Pass(Duration::Hours(3));
    EXPECT_EQ(ShownOf(NotificationsManager::DAILY_WISHES), 0);
}

}  // namespace
}  // namespace roam
