/*
 * Talks to a running backend in raw bytes over loopback, to check how it treats requests that are
 * malformed, cut short, too large or never finished. RawSocket is the client there, and its two
 * ways of asking differ in whether the sending side is closed before the answer is read. The last
 * test turns the roles round: the socket listens and plays a scripted mail server for SendMail.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <list>
#include <random>
#include <thread>

#include "platform/text.h"
#include "server/backend/mailer.h"
#include "support/test_backend.h"

namespace roam {
namespace {

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A TCP socket that says whatever it likes.
struct RawSocket {
    // Owned by this object and closed with it. The lists below build their sockets in place, so no
    // copy closes the same descriptor twice.
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);

    RawSocket() = default;
    explicit RawSocket(int port) {
        const sockaddr_in address = Loopback(port);
        EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    ~RawSocket() { close(descriptor); }

    // A server that refuses early may hang up while bytes are still being sent. MSG_NOSIGNAL keeps
    // that from ending the test process with SIGPIPE.
    void Say(const std::string& bytes) const { send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Says its all, and returns what came back until the server hung up.
    std::string Exchange(const std::string& bytes) const {
        Say(bytes);
        // Closes the sending side only: the server sees the end of input and need not wait for the
        // rest of a cut-off request, and its answer can still be read.
        shutdown(descriptor, SHUT_WR);
        std::string answer;
        char buffer[4096];
        for (ssize_t count; (count = recv(descriptor, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, count);
        return answer;
    }

    /// Says that and returns what comes back until the server hangs up, or until `patience` runs out.
    std::string Ask(const std::string& bytes, std::chrono::milliseconds patience) const {
        Say(bytes);
        // One deadline for the whole answer, so a server that trickles bytes cannot stretch the
        // wait.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        std::string answer;
        char buffer[4096];
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd watched{descriptor, POLLIN, 0};
            // A negative timeout would make poll wait for ever, so the time left is tested first.
            // The mark tells the caller that the connection was still open.
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) != 1)
                return answer + "(waiting)";
            const ssize_t count = recv(descriptor, buffer, sizeof buffer, 0);
            if (count <= 0) return answer;
            answer.append(buffer, count);
        }
    }
};

std::string Repeated(const std::string& piece, int times) { return Join(std::vector<std::string>(times, piece), ""); }

TEST(BackendListener, RefusesOrDropsBadRequestsAndServesTheOthers) {
    TestBackend backend;
    TestPlayer ann(backend.Url());
    ann.Register(backend, "ann@example.org");
    const std::string head =
        Concat("PUT /db/registered_users/", ann.id, " HTTP/1.1\r\nAuthorization: Bearer ", ann.session, "\r\n");
    const auto put = [&](const std::string& body) {
        return Concat(head, "Content-Length: ", body.size(), "\r\n\r\n", body);
    };
    // Shows first that the head and the session work, or the refusals below could have another
    // cause. It also stores the 7 that must outlast them.
    ASSERT_THAT(RawSocket(backend.port).Exchange(put("7")), testing::StartsWith("HTTP/1.1 200"));

    const std::string requests[] = {
        "\r\n\r\n",
        "BREW /coffee HTTP/1.1\r\n\r\n",
        "GET /" + Repeated("a", 8000) + " HTTP/1.1\r\n\r\n",
        Repeated("a", 2'000'000),
        head + Repeated("X-Filler: 1\r\n", 100'000) + "Content-Length: 1\r\n\r\n1",
        head + "Content-Length: 99999999999999999999\r\n\r\n1",
        head + "Content-Length: 10\r\n\r\n1",
        head + "Transfer-Encoding: chunked\r\n\r\n1\r\n1\r\n" + Repeated("8\r\n        \r\n", 100'000) + "0\r\n\r\n",
        put("\"" + Repeated("a", 300'000) + "\""),
        put(Repeated("[", 100'000) + Repeated("]", 100'000)),
        put("[" + Repeated("0,", 100'000) + "0]"),
        put("{\"a\":"),
        put("\"\xff\""),
        put("1e999"),
        "GET /db/config/%00%ff HTTP/1.1\r\nAuthorization: Bearer " + ann.session + "\r\n\r\n",
        "GET /nothing HTTP/1.1\r\nRange: bytes=900-999,5-1,99999999999999999999-\r\n\r\n",
    };
    for (const std::string& request : requests) {
        // Hanging up without a word is accepted, and so is a 4xx; a 200 or a 5xx is not.
        EXPECT_THAT(RawSocket(backend.port).Exchange(request),
                    testing::AnyOf(testing::IsEmpty(), testing::StartsWith("HTTP/1.1 4")))
            << request.substr(0, 200);
    }
    EXPECT_EQ(ann.Get("/db/registered_users/" + ann.id), "7");

    std::mt19937 random(1);
    for (int i = 0; i < 400; ++i) {
        std::string request = put(R"({"profile":{"username":"Ann","level":[3]}})");
        // % binds before <<, so i from 0 to 8 gives 1, 2, 4 up to 256 changes, and 9 starts again
        // at 1. They may fall in the headers or the body.
        for (int bytes = 1 << i % 9; bytes > 0; --bytes)
            request[random() % request.size()] = static_cast<char>(random());
        // Light damage may leave a valid request, so success is fine here, which is also why the 7
        // is checked before this loop.
        EXPECT_THAT(RawSocket(backend.port).Exchange(request), testing::Not(testing::StartsWith("HTTP/1.1 5")));
    }

    std::list<RawSocket> dawdlers;
    for (int i = 0; i < 100; ++i) dawdlers.emplace_back(backend.port).Say("GET /getSer");
    EXPECT_TRUE(ParseInt64(TestPlayer(backend.Url()).Get("/getServerTime")));
}

TEST(BackendListener, AnswersAtOnceBesideAFullHouseOfIdleAndHalfSentConnections) {
    TestBackend backend;
    std::list<RawSocket> crowd;
    // 200 connections of each kind: silent, stopped within the request line, and one byte into a
    // body of ten.
    for (int i = 0; i < 600; ++i) {
        const RawSocket& socket = crowd.emplace_back(backend.port);
        if (i % 3 == 1) socket.Say("GET /getSer");
        if (i % 3 == 2) socket.Say("PUT /db/users/x HTTP/1.1\r\nContent-Length: 10\r\n\r\n1");
    }
    // A server that made the newcomer wait for a place would answer only once the crowd's idle time (5 s) ran out.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(ParseInt64(TestPlayer(backend.Url()).Get("/getServerTime")));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(BackendListener, RefusesABodyOfAnImpossibleOrTooLargeLengthAtOnce) {
    TestBackend backend;
    const std::string put = "PUT /db/users/x HTTP/1.1\r\n";
    const std::string large = Repeated("a", 300'000);
    // The first case sends no body, so the length alone must bring the refusal. The chunked one
    // declares no length: 20 pieces of 0x4000 bytes make 327,680, and no closing chunk follows, so
    // the sum has to be kept while reading.
    const std::pair<std::string, std::string> cases[] = {
        {put + "Content-Length: 300000\r\n\r\n", "413"},
        {put + "Content-Length: 300000\r\n\r\n" + large, "413"},
        {put + "Expect: 100-continue\r\nContent-Length: 300000\r\n\r\n", "413"},
        {put + "Transfer-Encoding: chunked\r\n\r\n" + Repeated("4000\r\n" + Repeated("a", 0x4000) + "\r\n", 20), "413"},
        {put + "Content-Length: 99999999999999999999\r\n\r\n", "400"},
        {put + "Content-Length: -1\r\n\r\n", "400"},
        {put + "Content-Length: +1\r\n\r\n", "400"},
        {put + "Content-Length: 0x10\r\n\r\n", "400"},
        {put + "Content-Length: 1, 2\r\n\r\n", "400"},
        {put + "Content-Length: 1\r\nContent-Length: 2\r\n\r\n", "400"},
        {put + "Content-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {put + "Transfer-Encoding: gzip\r\n\r\n", "400"},
        {"GET /getServerTime HTTP/1.1\r\nContent-Length: x\r\n\r\n", "400"},
    };
    // Ask leaves the sending side open, so the server has to hang up by itself and cannot take the
    // end of input as its cue.
    for (const auto& [request, status] : cases) {
        // Answered, and hung up on.
        EXPECT_THAT(
            RawSocket(backend.port).Ask(request, std::chrono::seconds(2)),
            testing::AllOf(testing::StartsWith("HTTP/1.1 " + status), testing::Not(testing::EndsWith("(waiting)"))))
            << request.substr(0, 100);
    }
}

TEST(BackendMail, GoesBySmtpWhenConfigured) {
    const RawSocket relay;
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(relay.descriptor, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Listening starts before the mail is sent, so a connection made before the thread calls
    // accept waits in the queue.
    listen(relay.descriptor, 1);
    getsockname(relay.descriptor, reinterpret_cast<sockaddr*>(&address), &size);

    std::string heard;
    std::jthread answering([&] {
        const int client = accept(relay.descriptor, nullptr, nullptr);
        // The replies in SMTP order: the greeting, then answers to hello, sender, recipient, data
        // and the message. After each one the client's next part is read.
        for (const std::string_view line :
             {"220 hi\r\n", "250 hi\r\n", "250 ok\r\n", "250 ok\r\n", "354 go\r\n", "250 ok\r\n"}) {
            send(client, line.data(), line.size(), MSG_NOSIGNAL);
            const char* end = line.starts_with("354") ? "\r\n.\r\n" : "\r\n";
            for (char c; recv(client, &c, 1, 0) == 1 && !(heard += c).ends_with(end);) {
            }
        }
        close(client);
    });
    EXPECT_TRUE(server::SendMail({.smtpUrl = Concat("smtp://127.0.0.1:", ntohs(address.sin_port))},
                                 {"ann@example.org", "Hello", "one\n.\ntwo"}));
    // The thread writes heard, so it must have ended before the text is read.
    answering.join();
    EXPECT_THAT(heard, testing::HasSubstr("RCPT TO:<ann@example.org>"));
    // Line breaks go out as CRLF, and the lone dot is doubled, or it would end the message before
    // "two".
    EXPECT_THAT(heard, testing::HasSubstr("one\r\n..\r\ntwo"));
}

}  // namespace
}  // namespace roam
