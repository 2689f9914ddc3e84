/*
 * Sends queued HTTP requests one at a time with libcurl, on a worker thread of its own. `Send`
 * puts a request in the queue, the thread performs it without holding the mutex, and the answer
 * waits in `finished` until `TakeFinished` collects it. The mutex guards both lists, and one
 * condition variable announces new work, finished work and stopping. The URL helpers at the top
 * also serve callers outside the lane.
 */
#include "platform/backend/http_lane.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/backend/protocol.h"
#include "platform/text.h"

namespace roam {
namespace {

// A longer body fails the whole request; it is not cut short.
constexpr size_t kMaxResponseBytes = 2 * 1024 * 1024;
constexpr int kPollMilliseconds = 1000;

// The release function is part of the type, so the pointer needs no stored deleter and does
// nothing for null.
template <class Handle, auto Release>
using Owned = std::unique_ptr<Handle, decltype([](Handle* handle) { Release(handle); })>;

// Gives "" when the URL cannot be parsed or lacks the part, so callers compare text and need no
// error path.
std::string UrlPart(const std::string& url, CURLUPart part) {
    const Owned<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        curl_url_get(parsed.get(), part, &text, 0);
    }
    // libcurl allocated the text. It is freed after the return value has been copied from it.
    const Owned<char, curl_free> owned(text);
    return text ? text : "";
}

bool IsLoopback(const std::string& url) {
    const std::string host = UrlPart(url, CURLUPART_HOST);
    // libcurl keeps the brackets around an IPv6 host, so they belong to the comparison.
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

size_t Append(char* bytes, size_t, size_t count, void* target) {
    std::string& text = *static_cast<std::string*>(target);
    // Taking fewer bytes than were offered makes libcurl end the transfer with a write error.
    if (text.size() + count > kMaxResponseBytes) return 0;
    text.append(bytes, count);
    return count;
}

curl_slist* HeadersOf(const HttpRequest& request) {
    // A header name without a value removes the header. Otherwise libcurl may send "Expect:
    // 100-continue" with a larger body and pause for the server's consent.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    if (request.method != "GET") headers = curl_slist_append(headers, "Content-Type: application/json");
    if (request.session.empty()) return headers;
    const std::string line =
        Concat(backend_protocol::kSessionHeader, ": ", backend_protocol::kSessionScheme, request.session);
    // The list copies the line, so the local string may go.
    return curl_slist_append(headers, line.c_str());
}

void Configure(CURL* curl, const HttpRequest& request) {
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Zero would mean no time limit to libcurl, so 0.0004 seconds becomes 1 ms and not 0.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(request.timeoutSeconds * 1000)));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An empty proxy overrides the proxy variables of the environment, which could send a request
    // for this machine elsewhere.
    if (IsLoopback(request.url)) curl_easy_setopt(curl, CURLOPT_PROXY, "");
    if (!request.trustedCertificate.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, request.trustedCertificate.c_str());
        // Without this, a default certificate directory could still be consulted beside the given
        // file.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    if (request.method != "GET") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        // libcurl keeps only the pointer, so `request` must outlive the transfer. The size set
        // above lets the body hold zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // POSTFIELDS has made this a POST; only the method's word is replaced, and the body stays.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    // libcurl takes length 0 as a request to call strlen, which an empty view's pointer may not
    // survive.
    if (text.empty()) return "";
    const Owned<char, curl_free> encoded(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    return encoded ? encoded.get() : "";
}

bool IsPrivateUrl(const std::string& url) {
    const std::string scheme = UrlPart(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && IsLoopback(url));
}

class HttpLane::Worker {
public:
    ~Worker() {
        {
            // Setting the flag under the mutex keeps it from falling between the thread's check
            // and its sleep, where the notification would be lost.
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        // The thread may be waiting in libcurl and not on the condition variable, so both are
        // woken. It must be joined before `multi` is freed, as it uses it to the end.
        curl_multi_wakeup(multi);
        thread.join();
        curl_multi_cleanup(multi);
    }

    void Send(uint64_t id, HttpRequest request) {
        const std::lock_guard lock(mutex);
        queue.emplace_back(id, std::move(request));
        changed.notify_all();
    }

    std::vector<Finished> TakeFinished() {
        const std::lock_guard lock(mutex);
        return std::exchange(finished, {});
    }

    bool WaitUntilIdle(float seconds) {
        std::unique_lock lock(mutex);
        const std::chrono::milliseconds limit(static_cast<int>(seconds * 1000));
        // A request leaves the queue only after its answer is in `finished`, so true means that
        // `TakeFinished` can collect it.
        return changed.wait_for(lock, limit, [this] { return queue.empty(); });
    }

private:
    void Run() {
        std::unique_lock lock(mutex);
        while (true) {
            changed.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping) return;
            // The contents move out, but the entry stays as a mark that the lane is busy.
            const auto [id, request] = std::move(queue.front());
            // Unlocked while the network is slow, so that `Send` and `TakeFinished` need not wait
            // for it.
            lock.unlock();
            HttpResponse response = Perform(request);
            lock.lock();
            finished.push_back({id, std::move(response)});
            queue.pop_front();
            changed.notify_all();
        }
    }

    // An answer with a status such as 404 is returned with its body; status 0 is for a transfer
    // that failed. `headers` is declared before `curl` because the handle uses the list without
    // copying it, and so must be destroyed first.
    HttpResponse Perform(const HttpRequest& request) {
        HttpResponse response;
        const Owned<curl_slist, curl_slist_free_all> headers(HeadersOf(request));
        const Owned<CURL, curl_easy_cleanup> curl(curl_easy_init());
        Configure(curl.get(), request);
        curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Append);
        curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.text);

        // Only the code's own text: a detailed message could quote the URL, and with it the query.
        if (const CURLcode result = Transfer(curl.get()); result != CURLE_OK) return {0, curl_easy_strerror(result)};
        long status = 0;
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        return response;
    }

    /// Like curl_easy_perform, but stopping wakes it at once.
    CURLcode Transfer(CURL* curl) {
        curl_multi_add_handle(multi, curl);
        int running = 0;
        while (curl_multi_perform(multi, &running) == CURLM_OK && running > 0 && !stopping) {
            // A wake-up that comes just before this call still ends it at once.
            curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
        }
        int left = 0;
        const CURLMsg* message = curl_multi_info_read(multi, &left);
        // There is no message when stopping cut the transfer short. The result is copied here
        // because removing the handle invalidates the message.
        const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
        curl_multi_remove_handle(multi, curl);
        return result;
    }

    // Holds the connections. The easy handles last for one request each, so a connection can be
    // reused only through this.
    CURLM* const multi = curl_multi_init();
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<uint64_t, HttpRequest>> queue;  ///< The first stays here while it is being sent.
    std::vector<Finished> finished;
    std::atomic<bool> stopping = false;
    // Declared last, so that the members which `Run` uses exist before the thread starts.
    std::thread thread{[this] { Run(); }};
};

HttpLane::HttpLane() = default;
HttpLane::~HttpLane() = default;

void HttpLane::Send(uint64_t id, HttpRequest request) {
    // Runs once, before the first worker creates its libcurl handle.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!worker) worker = std::make_unique<Worker>();
    worker->Send(id, std::move(request));
}

std::vector<HttpLane::Finished> HttpLane::TakeFinished() {
    return worker ? worker->TakeFinished() : std::vector<Finished>();
}

bool HttpLane::WaitUntilIdle(float seconds) { return !worker || worker->WaitUntilIdle(seconds); }

}  // namespace roam
