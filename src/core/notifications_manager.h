#pragma once

#include "core/singleton.h"

namespace roam {

/// The reminders that bring a player back: tomorrow's daily gift, and the dolls that wait when the game was left
/// during the day. Each kind is shown at most once a local day; the day it was last shown is kept with the player's
/// preferences, so that a new run does not repeat it.
class NotificationsManager : public Singleton<NotificationsManager> {
public:
    enum Kind { DAILY_REWARD = 0, DAILY_WISHES = 1 };

    static constexpr int kTestNotificationId = 2;
    static constexpr int kLastHourForWishes = 20;  ///< Leaving at 21:00 or later sends no reminder.

    static void Describe(Type<NotificationsManager>& type);
    void Wake() override;
    void Update() override;
    void OnPause(bool paused) override;

    /// Reminds of the daily gift a day from now.
    void SendDailyRewardNotification();
    /// Reminds of the dolls two hours from now, unless it is late in the day.
    void SendDailyWishesNotification();
    /// For developers: drops all that is pending and shows one reminder five seconds from now.
    void SendTestNotification();

    void InitializeDailyRewardChannel();
    void InitializeDailyWishesChannel();

    /// The local day, "yyyyMMdd", on which that kind was last shown; "" for never.
    static std::string LastShownDay(Kind kind);
};

}  // namespace roam
