#include "platform/device/notifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/clock.h"
#include "platform/log.h"

namespace roam {
namespace {

using namespace std::chrono_literals;

/// A session bus of the test's own, so that nothing reaches the desktop of whoever runs it.
class PrivateBus {
public:
    PrivateBus() {
        // The daemon prints its address on the first line and its process id on the second, in the
        // order they are read below. With --fork it goes on running after the command ends, so
        // pclose does not wait for it.
        FILE* output = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        if (!output) return;
        char line[512] = {};
        if (fgets(line, sizeof line, output)) address = Trimmed(line);
        if (fgets(line, sizeof line, output)) pid = std::atoi(line);
        pclose(output);
        // Must be set before anything in the test looks for the session bus, as this variable is
        // where clients find it.
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    }
    ~PrivateBus() {
        // The forked daemon outlives the command that started it, so it has to be ended by its id.
        // An id of 0 would signal the test's own process group.
        if (pid > 0) kill(pid, SIGTERM);
    }

    // Stays empty when the daemon could not be started, which the tests check first.
    std::string address;
    int pid = 0;

private:
    static std::string Trimmed(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }
};

/// Stands in for the desktop's notification service on the bus, and keeps the summary of every notice it is sent.
class StandInService {
public:
    // A context of its own keeps the service's callbacks on its thread, apart from GLib's default
    // context.
    explicit StandInService(const std::string& address) : context(g_main_context_new()) {
        loop = g_main_loop_new(context, false);
        // The address is captured by copy, since the caller's string need not live as long as the
        // thread.
        thread = std::thread([this, address] { Run(address); });
        // Waits at most five seconds. If the name is not acquired by then, `ready` stays false and
        // the test reports it.
        for (int i = 0; i < 500 && !ready; ++i) std::this_thread::sleep_for(10ms);
    }
    ~StandInService() {
        g_main_loop_quit(loop);
        // The thread uses the loop and the context until Run returns, so both are released only
        // after the join.
        thread.join();
        g_main_loop_unref(loop);
        g_main_context_unref(context);
    }

    std::vector<std::string> Summaries() {
        // OnCall adds to the list on the service's thread, hence the lock and the returned copy.
        const std::scoped_lock lock(mutex);
        return summaries;
    }

    std::atomic<bool> ready = false;

private:
    // GDBus checks incoming arguments against this description, so the types and their order must
    // match what a client sends to Notify.
    static constexpr char kInterface[] = R"(
<node><interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
</interface></node>)";

    void Run(const std::string& address) {
        // Pushed before connecting and registering, because GDBus delivers callbacks to the
        // context that is the thread's default at that time.
        g_main_context_push_thread_default(context);
        // Both flags are needed when connecting to a bus by address: one to authenticate as a
        // client, the other to be greeted and given a unique name.
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        GDBusConnection* bus =
            g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable calls = {&StandInService::OnCall, nullptr, nullptr, {}};
        if (bus && node) {
            // The object is registered before the name is requested, so a client that sees the
            // name finds something to call.
            g_dbus_connection_register_object(bus, "/org/freedesktop/Notifications", node->interfaces[0], &calls, this,
                                              nullptr, nullptr);
            g_bus_own_name_on_connection(bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
                                         &StandInService::OnName, nullptr, this, nullptr);
            // Blocks here, serving calls, until the destructor quits the loop.
            g_main_loop_run(loop);
        }
        if (node) g_dbus_node_info_unref(node);
        if (bus) g_object_unref(bus);
        g_main_context_pop_thread_default(context);
    }

    static void OnName(GDBusConnection*, const char*, gpointer self) {
        static_cast<StandInService*>(self)->ready = true;
    }

    static void OnCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* arguments,
                       GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<StandInService*>(data);
        const std::string name = method;
        if (name == "Notify") {
            const char* summary = nullptr;
            // Argument 3, counted from 0, is the summary. The "&s" format lends a pointer into
            // `arguments`, so the text is copied into the list.
            g_variant_get_child(arguments, 3, "&s", &summary);
            {
                const std::scoped_lock lock(self->mutex);
                self->summaries.emplace_back(summary ? summary : "");
            }
            // Every notice gets the id 1, since the callers here need no way to tell them apart.
            return g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 1u));
        }
        if (name == "GetCapabilities") {
            const char* capabilities[] = {"body", nullptr};
            return g_dbus_method_invocation_return_value(invocation,
                                                         g_variant_new("(^as)", const_cast<char**>(capabilities)));
        }
        if (name == "GetServerInformation") {
            return g_dbus_method_invocation_return_value(invocation,
                                                         g_variant_new("(ssss)", "stand-in", "roam", "1", "1.2"));
        }
        // CloseNotification is the method left over; it has no output, so its reply is empty.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    GMainContext* context;
    GMainLoop* loop;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> summaries;
};

/// Sends one notice due now and shows it.
void ShowOneNow(const std::string& title) {
    Clock::Simulate(DateTime(2026, 1, 5, 10, 0));
    Notifications::Reset();
    Notifications::UseDesktop(true);
    Notifications::RegisterChannel({"dailyreward_channel", "Daily rewards channel", "Daily rewards notifications"});
    Notifications::Send({.id = 0, .channel = "dailyreward_channel", .title = title, .text = "Come and play."});
    // ShowDue reports the notice whether or not a service is listening, so both tests can share
    // this check.
    EXPECT_EQ(Notifications::ShowDue(), std::vector<int>{0});
}

TEST(DesktopNotifications, ReachTheServiceOnTheSessionBus) {
    const PrivateBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no dbus-daemon";
    StandInService service(bus.address);
    ASSERT_TRUE(service.ready);
    ShowOneNow("A gift is waiting");
    // The notice travels through the bus to another thread, so allow it up to five seconds.
    for (int i = 0; i < 500 && service.Summaries().empty(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(service.Summaries(), std::vector<std::string>{"A gift is waiting"});
    Notifications::UseDesktop(false);
}

TEST(DesktopNotifications, AreSkippedWithoutAnErrorWhenNoServiceAnswers) {
    const PrivateBus bus;
    ASSERT_FALSE(bus.address.empty()) << "no dbus-daemon";
    int errors = 0;
    Log::Observe([&](Log::Level level, const std::string&) { errors += level == Log::Level::Error; });
    ShowOneNow("Nobody hears this");
    std::this_thread::sleep_for(300ms);  // Time for the service's thread to try.
    Notifications::UseDesktop(false);
    // The observer refers to the local `errors` and must be removed before that goes out of scope.
    Log::Observe(nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(Notifications::Shown().size(), 1u) << "the game counts it shown all the same";
}

}  // namespace
}  // namespace roam
