/*
 * Starts the real server binary as a child process and checks what only a whole process can show:
 * stored data that outlives a kill, exit statuses, and TLS. The tests talk to it over its pipe and
 * its backend port. The output is read strictly in order, first the process id and then the
 * backend address.
 */
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>

#include "support/store_test.h"

namespace roam {
namespace {

/// roam-server as a process of its own.
class ServerProcess {
public:
    explicit ServerProcess(const std::string& arguments) {
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe").replace_filename("roam-server");
        // The shell prints its own id and then becomes the server through exec, which keeps that
        // id, so signals reach the server and not a shell around it. Port 0 lets the system choose
        // free ports.
        output = popen(
            Concat("echo $$; exec '", program.string(), "' --backend-port 0 --rooms-port 0 ", arguments).c_str(), "r");
        id = ParseInt(ReadLine()).value();
    }
    ~ServerProcess() {
        // End leaves output null, so a process that a test has already ended is not signalled or
        // waited for again.
        if (output) End(SIGKILL);
    }

    std::string ReadLine() {
        char line[4096];
        return fgets(line, sizeof line, output) ? Trim(line) : "";
    }
    // Consumes the next line of output, so it gives the address only on the first call.
    std::string BackendUrl() { return Replace(ReadLine(), "backend ", ""); }

    /// Sends a signal, unless it is 0, and returns the wait status.
    int End(int signal = 0) {
        // Signal 0 delivers nothing, and pclose then waits until the child exits by itself, as the
        // operator's commands do.
        kill(id, signal);
        return pclose(std::exchange(output, nullptr));
    }

private:
    FILE* output;
    int id;
};

class ServerProgram : public StoreTest {
protected:
    std::string Database() const { return "--database '" + backend->databaseUrl + "' "; }
};
ROAM_ON_EACH_STORE(ServerProgram);

TEST_P(ServerProgram, AnAcknowledgedWriteSurvivesBeingKilled) {
    TestPlayer ann(backend->Url());
    ann.Register(*backend, "ann@example.org");
    backend->Stop();
    const std::string coin = "/db/registered_users/" + ann.id + "/profile/coin";

    for (int round = 0; round < 3; ++round) {
        ServerProcess server(Database());
        ann.url = server.BackendUrl();
        // Round 1 must find the 0 of round 0, and round 2 the 1. The kill follows the 200
        // directly, so the write has to be stored before it is acknowledged.
        EXPECT_EQ(ann.Get(coin), round == 0 ? "null" : Concat(round - 1));
        ASSERT_EQ(ann.Send("PUT", coin, Concat(round)).status, 200);
        server.End(SIGKILL);
    }
}

TEST_P(ServerProgram, TheOperatorWritesWhileItServesAndItStopsCleanly) {
    ServerProcess server(Database());
    TestPlayer guest(server.BackendUrl());
    const std::string path = "users/" + guest.id + "/events/server/operator";

    EXPECT_EQ(ServerProcess(Database() + "set " + path + R"( '{"eventName":"message"}')").End(), 0);
    EXPECT_NE(ServerProcess(Database() + "set " + path + " '{' 2>/dev/null").End(), 0);
    EXPECT_EQ(guest.Get("/db/" + path), R"({"eventName":"message"})");
    EXPECT_EQ(ServerProcess(Database() + "get " + path + "/eventName").ReadLine(), R"("message")");
    // A process that the signal itself killed would give a status other than 0, so the server has
    // to catch SIGTERM and exit normally.
    EXPECT_EQ(server.End(SIGTERM), 0);
}

TEST(ServerProgramTls, ServesOnlyThoseWhoTrustItsCertificate) {
    const TempFolder folder;
    const std::string certificate = folder.Path() + "/cert.pem", key = folder.Path() + "/key.pem";
    ASSERT_EQ(std::system(Concat("openssl req -x509 -newkey ed25519 -nodes -subj /CN=roam -addext "
                                 "subjectAltName=IP:127.0.0.1 -out ",
                                 certificate, " -keyout ", key, " 2>/dev/null")
                              .c_str()),
              0);
    ServerProcess server(
        Concat("--database sqlite3://", folder.Path(), "/db --tls-certificate ", certificate, " --tls-key ", key));
    const std::string url = server.BackendUrl();

    EXPECT_EQ(TestPlayer(url, certificate).Send("GET", "/db/config/miniA").status, 200);
    EXPECT_EQ(TestPlayer(url).Send("GET", "/getServerTime").status, 0);
    EXPECT_EQ(TestPlayer(Replace(url, "https", "http")).Send("GET", "/getServerTime").status, 0);
}

}  // namespace
}  // namespace roam
