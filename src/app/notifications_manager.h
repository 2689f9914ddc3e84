#pragma once

#include "core/singleton.h"

namespace roam {

/// Reminders that the device shows while the game is closed.
class NotificationsManager : public Singleton<NotificationsManager> {
public:
    void SendDailyRewardNotification();
};

}  // namespace roam
