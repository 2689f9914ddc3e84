/*
 * Keeps reminders in `state` until they are due and then moves them from `pending` to `shown`. A
 * channel has to be registered before a notice is sent on it. `ShowDue` does the moving and, with
 * the desktop turned on, also hands a copy of each notice to `DesktopService`, whose worker thread
 * talks to libnotify. `state` has no lock, so its callers must share one thread; the worker gets
 * copies and does not touch it.
 */
#include "platform/device/notifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "platform/device/clock.h"
#include "platform/log.h"

namespace roam {
namespace {

constexpr char kAppName[] = "Roam & Wonder";
constexpr int kHighImportance = 4;

/// Hands notices to the desktop's service on a thread of its own, since the service answers over the session bus and
/// may take its time, or never answer at all.
class DesktopService {
public:
    // Notices still queued are dropped, but one being delivered is waited for. The flag is set
    // under the mutex so that the worker cannot miss it between testing its condition and going to
    // sleep.
    ~DesktopService() {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        if (worker.joinable()) worker.join();
    }

    void Show(Notifications::Notice notice, int importance) {
        {
            const std::scoped_lock lock(mutex);
            queue.push_back({std::move(notice), importance});
            // The thread starts with the first notice, so a game that shows none has no worker to
            // join.
            if (!worker.joinable()) worker = std::thread([this] { Run(); });
        }
        wake.notify_one();
    }

private:
    struct Job {
        Notifications::Notice notice;
        int importance;
    };

    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            if (stopping) break;
            Job job = std::move(queue.front());
            queue.pop_front();
            // Released while the service is asked, so that `Show` is not held up by a slow answer.
            lock.unlock();
            Deliver(job);
            lock.lock();
        }
        if (started) notify_uninit();
    }

    void Deliver(const Job& job) {
        // After a failed start `started` stays false, and the next notice tries again.
        if (!started && !(started = notify_init(kAppName))) return Log::Debug("No notification service");
        NotifyNotification* shown =
            notify_notification_new(job.notice.title.c_str(), job.notice.text.c_str(),
                                    job.notice.icon.empty() ? nullptr : job.notice.icon.c_str());
        notify_notification_set_urgency(
            shown, job.importance >= kHighImportance ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
        GError* error = nullptr;
        // Without a service on the session bus this fails, and the reminder is skipped: that is no fault.
        if (!notify_notification_show(shown, &error)) {
            Log::Debug("The desktop showed no notification: ", error ? error->message : "no reason given");
        }
        // Both the error and the notification object belong to the caller and are given back here.
        if (error) g_error_free(error);
        g_object_unref(G_OBJECT(shown));
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    bool stopping = false;
    bool started = false;  ///< Only the worker reads it.
    std::thread worker;
};

struct State {
    std::map<std::string, Notifications::Channel> channels;
    std::vector<Notifications::Notice> pending;  ///< In the order sent.
    std::vector<Notifications::Notice> shown;
};
State state;
std::atomic<bool> useDesktop = false;

// Made on the first call, so nothing is set up while the desktop is turned off.
DesktopService& Desktop() {
    static DesktopService service;
    return service;
}

}  // namespace

void Notifications::RegisterChannel(const Channel& channel) { state.channels[channel.id] = channel; }

void Notifications::Send(const Notice& notice) {
    if (!state.channels.contains(notice.channel)) {
        return Log::Error("The notification ", notice.id, " is sent on the unknown channel ", notice.channel);
    }
    // Keeps each id pending at most once; the replacement moves to the end of the order.
    Cancel(notice.id);
    state.pending.push_back(notice);
}

void Notifications::Cancel(int id) {
    std::erase_if(state.pending, [&](const Notice& each) { return each.id == id; });
}

void Notifications::CancelAll() { state.pending.clear(); }

bool Notifications::IsPending(int id) {
    return std::ranges::any_of(state.pending, [&](const Notice& each) { return each.id == id; });
}

std::vector<Notifications::Notice> Notifications::Pending() { return state.pending; }

// Takes due notices out first and then shows them in the order sent, not by fire time. At 10:00,
// notices for 9:59 and 10:00 are shown and one for 10:01 stays.
std::vector<int> Notifications::ShowDue() {
    std::vector<int> ids;
    if (state.pending.empty()) return ids;
    const DateTime now = Clock::LocalNow();
    std::vector<Notice> due;
    std::erase_if(state.pending, [&](const Notice& each) {
        if (each.fireTime > now) return false;
        due.push_back(each);
        return true;
    });
    for (Notice& notice : due) {
        ids.push_back(notice.id);
        Log::Debug("Notification ", notice.id, ": ", notice.title);
        // Has to come before the next line, which moves the notice away. The channel is known, as
        // `Send` turned unknown ones down.
        if (useDesktop) Desktop().Show(notice, state.channels[notice.channel].importance);
        state.shown.push_back(std::move(notice));
    }
    return ids;
}

const std::vector<Notifications::Notice>& Notifications::Shown() { return state.shown; }

void Notifications::UseDesktop(bool on) { useDesktop = on; }

// Forgets the channels too, so they must be registered again; `useDesktop` and the worker's queue
// stay as they are.
void Notifications::Reset() { state = {}; }

}  // namespace roam
