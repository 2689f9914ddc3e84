#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/backend_settings.h"
#include "platform/backend/http_lane.h"
#include "platform/storage/json.h"
#include "support/temp_folder.h"

namespace roam {

namespace server {
class BackendServer;
}

/// A real backend on a free port of this machine, with a fresh database and the packaged configuration.
///
///   TestBackend backend;
///   settings.backend = backend.Settings();  // in an EngineTest
///   Restart();
class TestBackend {
public:
    /// SQLite in a temporary folder, unless another database is named.
    explicit TestBackend(std::string databaseUrl = "");
    ~TestBackend();

    std::string Url() const;
    /// For an engine whose requests are all answered by its next frame.
    BackendSettings Settings() const;

    /// Takes the server away, and brings it back at the same address.
    void Stop();
    void Start();
    void AdvanceClock(int minutes) { clockOffsetSeconds += minutes * 60; }
    void AdvanceSeconds(int seconds) { clockOffsetSeconds += seconds; }

    /// As the operator. Writing null removes.
    Json Read(const std::string& path) const;
    void Write(const std::string& path, const Json& value) const;

    /// Whole messages, oldest first.
    std::vector<std::string> MailsTo(const std::string& address) const;
    /// The code in the last mail to that address; "" when there is none.
    std::string LastCode(const std::string& address) const;

    const TempFolder folder;
    const std::string databaseUrl;
    int port = 0;

private:
    std::atomic<int> clockOffsetSeconds = 0;
    std::unique_ptr<server::BackendServer> running;
};

/// Another player, who talks to a backend directly and waits for each answer. Starts as a new guest.
class TestPlayer {
public:
    explicit TestPlayer(std::string url, std::string trustedCertificate = "");

    HttpResponse Send(const std::string& method, const std::string& path, const std::string& body = "");
    /// The text of the answer.
    std::string Get(const std::string& path) { return Send("GET", path).text; }

    std::string AskForCode(const std::string& address);
    std::string CheckCode(const std::string& code, const std::string& handle);
    /// Asks for a code, reads the mail and types the code.
    std::string EarnTicket(const TestBackend& backend, const std::string& address);
    /// "providers", "sign-in" or "link". Takes on the session that the answer holds, if any.
    HttpResponse Prove(const std::string& action, const std::string& address, const std::string& ticket);
    void Register(const TestBackend& backend, const std::string& address);

    std::string url;
    std::string id;
    std::string session;

private:
    void Adopt(const HttpResponse& answer);

    std::string trustedCertificate;
    HttpLane lane;
};

}  // namespace roam
