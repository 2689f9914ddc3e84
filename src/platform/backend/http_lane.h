#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace roam {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string session;
    std::string body;
    float timeoutSeconds = 10;  ///< Counted from when its turn comes.
    std::string trustedCertificate;
};

struct HttpResponse {
    int status = 0;    ///< 0 when no answer came.
    std::string text;  ///< The body, or why no answer came.
};

std::string PercentEncode(std::string_view text);

/// Whether a URL is fit to carry a session: it uses TLS, or stays on this machine.
bool IsPrivateUrl(const std::string& url);

/// Sends requests one after the other, on a thread that starts with the first of them, over a kept connection.
class HttpLane {
public:
    struct Finished {
        uint64_t id;
        HttpResponse response;
    };

    HttpLane();
    /// Abandons what has not been answered.
    ~HttpLane();

    void Send(uint64_t id, HttpRequest request);
    /// The answers that have come since the last call.
    std::vector<Finished> TakeFinished();
    /// Waits until everything is answered; false when the time ran out first.
    bool WaitUntilIdle(float seconds);

private:
    class Worker;
    std::unique_ptr<Worker> worker;
};

}  // namespace roam
