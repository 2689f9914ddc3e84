/*
 * Schedules two local reminders and keeps each from being shown twice on one local day. Schedule
 * puts a reminder in the queue, Update shows what has fallen due and writes the day to the
 * preferences, and that stored day makes Update drop another of the same kind. The values of Kind
 * serve both as notification ids and as indexes into Reminders, so the enum and the array must
 * keep the same order.
 */
#include "core/notifications_manager.h"

#include <array>

#include "platform/device/clock.h"
#include "platform/device/notifications.h"
#include "platform/device/terms.h"
#include "platform/log.h"
#include "platform/scene/type.h"
#include "platform/storage/preferences.h"

namespace roam {
namespace {

constexpr char kTitle[] = "Quillory Harborworks";
constexpr char kIcon[] = "icon_0";
constexpr char kDayPattern[] = "yyyyMMdd";
constexpr double kTestDelaySeconds = 5;

struct Reminder {
    Notifications::Channel channel;
    const char* text;
    // This is the key in the preferences, not the day itself; under a changed key the stored day
    // is no longer found.
    const char* shownPreference;  ///< The local day it was last shown.
};

const std::array<Reminder, 2>& Reminders() {
    static const std::array<Reminder, 2> reminders{
        Reminder{{"dailyreward_channel", "Daily rewards channel", "Daily rewards notifications"},
                 "Don't miss out on your daily reward. Claim your free doll right now!",
                 "notified_dailyreward"},
        Reminder{{"dailywishes_channel", "Daily wishes channel", "Daily wishes notifications"},
                 "Your dolls are waiting for you! Let's play.",
                 "notified_dailywishes"},
    };
    return reminders;
}

std::string Today() { return Clock::LocalNow().Format(kDayPattern); }

void Schedule(NotificationsManager::Kind kind, Duration fromNow) {
    const Reminder& reminder = Reminders()[kind];
    Notifications::RegisterChannel(reminder.channel);
    // The kind is the id, so cancelling first leaves one pending reminder of a kind, timed from
    // the latest call.
    Notifications::Cancel(kind);
    Notifications::Send({.id = kind,
                         .channel = reminder.channel.id,
                         .title = kTitle,
                         .text = reminder.text,
                         .icon = kIcon,
                         .fireTime = Clock::LocalNow() + fromNow});
}

}  // namespace

ROAM_COMPONENT(NotificationsManager);

void NotificationsManager::Describe(Type<NotificationsManager>& type) {
    type.Method("SendTestNotification", &NotificationsManager::SendTestNotification);
}

void NotificationsManager::Wake() {
    Singleton::Wake();
    // Only an instance that is not a duplicate is marked to outlive its scene.
    if (!IsDuplicate()) object->KeepAcrossScenes();
}

void NotificationsManager::InitializeDailyRewardChannel() {
    Notifications::RegisterChannel(Reminders()[DAILY_REWARD].channel);
}

void NotificationsManager::InitializeDailyWishesChannel() {
    Notifications::RegisterChannel(Reminders()[DAILY_WISHES].channel);
}

void NotificationsManager::SendDailyRewardNotification() { Schedule(DAILY_REWARD, Duration::Days(1)); }

void NotificationsManager::SendDailyWishesNotification() {
    // At 20:59 a reminder is still set, for 22:59; from 21:00 on nothing is set, and one already
    // pending is left as it is.
    if (Clock::LocalNow().Hour() > kLastHourForWishes) return;
    Schedule(DAILY_WISHES, Duration::Minutes(120));
}

void NotificationsManager::SendTestNotification() {
    Log::Info("Send test notification!");
    Notifications::CancelAll();
    InitializeDailyRewardChannel();
    // This id lies outside Kind, so Update shows the notice without recording a day, and a test
    // does not use up the day's real reminder.
    Notifications::Send({.id = kTestNotificationId,
                         .channel = Reminders()[DAILY_REWARD].channel.id,
                         .title = Terms::Get("NOTIFICATION_DAILYGIFT_TITLE"),
                         .text = Terms::Get("NOTIFICATION_DAILYGIFT_MESSAGE"),
                         .icon = kIcon,
                         .fireTime = Clock::LocalNow() + Duration::Seconds(kTestDelaySeconds)});
}

std::string NotificationsManager::LastShownDay(Kind kind) {
    return Preferences::GetString(Reminders()[kind].shownPreference);
}

void NotificationsManager::Update() {
    // A reminder that was already shown today waits for no one: drop it before it falls due.
    const DateTime now = Clock::LocalNow();
    for (const Notifications::Notice& notice : Notifications::Pending()) {
        // Only notices already due are weighed against the stored day. One set today for tomorrow
        // stays pending, though its kind was shown today.
        if (notice.fireTime <= now && (notice.id == DAILY_REWARD || notice.id == DAILY_WISHES) &&
            LastShownDay(static_cast<Kind>(notice.id)) == Today()) {
            Log::Debug("Notification ", notice.id, " was shown today already");
            Notifications::Cancel(notice.id);
        }
    }
    // This has to follow the loop above, or a reminder already shown today would be shown again.
    for (const int id : Notifications::ShowDue()) {
        // The test id has no entry in Reminders, so this condition also keeps the index in range.
        if (id == DAILY_REWARD || id == DAILY_WISHES) Preferences::SetString(Reminders()[id].shownPreference, Today());
    }
}

void NotificationsManager::OnPause(bool paused) {
    // The desktop keeps no reminder for a game that has ended, so the one for leaving is set when the game is put
    // aside, and a player who comes back needs it no more.
    if (paused) return SendDailyWishesNotification();
    // The daily gift's reminder stays pending, since coming back does not settle it.
    Notifications::Cancel(DAILY_WISHES);
}

}  // namespace roam
