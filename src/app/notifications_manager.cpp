/*
 * Only writes a log line where a reminder would be scheduled; nothing else happens.
 */
#include "app/notifications_manager.h"

#include "platform/log.h"

namespace roam {

void NotificationsManager::SendDailyRewardNotification() {
    Log::Info("This device shows no notifications, so nothing will tell of tomorrow's gift.");
}

}  // namespace roam
