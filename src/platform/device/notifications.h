#pragma once

#include <string>
#include <vector>

#include "platform/device/date_time.h"

namespace roam {

/// Reminders on the desktop, through its notification service. The desktop shows a notice at once, so one that is
/// meant for later waits here, in the running game, until its local fire time; what is pending when the game ends is
/// dropped. A machine without the service shows nothing and reports no error.
class Notifications {
public:
    /// 4 is high; 3 is the service's usual level.
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;
    };

    struct Notice {
        int id = 0;  ///< A new notice replaces a pending one of the same id.
        std::string channel;
        std::string title;
        std::string text;
        std::string icon;   ///< A picture of the packaged content, by name.
        DateTime fireTime;  ///< Local time.
    };

    static void RegisterChannel(const Channel& channel);
    static void Send(const Notice& notice);
    static void Cancel(int id);
    static void CancelAll();
    static bool IsPending(int id);
    static std::vector<Notice> Pending();

    /// Shows each pending notice whose time has come, and answers their ids. The caller runs it every frame.
    static std::vector<int> ShowDue();

    /// What was shown since the start, in order, whether or not a service took it: for tests and for the log.
    static const std::vector<Notice>& Shown();

    /// Hands what falls due to the desktop's service as well. Off by default, so that a game without a window, as in
    /// tests, keeps its reminders to itself; the window turns it on.
    static void UseDesktop(bool on);

    /// Forgets what is pending and what was shown. Called by the engine.
    static void Reset();
};

}  // namespace roam
