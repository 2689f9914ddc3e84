/*
 * Turns operations on the database tree into HTTP requests and hands them to the current
 * `BackendClient`, which also keeps the watches and the connection state. Reads and writes share
 * one helper that checks the path, encodes it and sends the JSON body, if there is one. Push ids
 * and the timestamp placeholder are made here, without a request.
 */
#include "platform/backend/database.h"

#include <random>

#include "platform/backend/backend_client.h"
#include "platform/backend/protocol.h"
#include "platform/device/clock.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr int kMillisecondDigits = 14;

Request Access(const char* method, const std::string& path, std::string body = "") {
    BackendClient& client = BackendClient::Current();
    // A malformed path is answered through the client too, so the caller gets an ordinary
    // `Request` with an error.
    if (!backend_protocol::IsPath(path)) return client.AnswerLocally({.error = "The path is not valid"});
    // Encoding also turns the separators into "%2F", so they are put back: "a b/c" becomes
    // "a%20b/c". A "%2F" typed inside a key has become "%252F" by then and is left alone.
    const std::string url = backend_protocol::kDatabasePrefix + roam::Replace(PercentEncode(path), "%2F", "/");
    return client.Send({.http = {.method = method, .url = url, .body = std::move(body)}});
}

}  // namespace

Request Database::Read(const std::string& path) { return Access("GET", path); }

Request Database::Replace(const std::string& path, const Json& value) { return Access("PUT", path, value.Dump()); }

Request Database::Update(const std::string& path, const Json& members) { return Access("PATCH", path, members.Dump()); }

Request Database::Remove(const std::string& path) { return Access("DELETE", path); }

std::string Database::NewPushId() {
    // Not the game's generator: two devices with one seed must still differ.
    std::random_device entropy;
    // Fourteen digits make text order agree with time order: 1700000000000 becomes
    // "01700000000000". Ids from the same millisecond sort by their random part.
    return Concat(ZeroPadded(Clock::UtcNow().UnixMilliseconds(), kMillisecondDigits), "-", entropy(), "-", entropy());
}

Json Database::ServerTimestamp() { return Json::Object({{backend_protocol::kTimestampKey, true}}); }

void Database::Watch(const std::string& path, Ref<Component> owner, std::function<void()> onChange) {
    BackendClient::Current().Watch(path, owner, std::move(onChange));
}

void Database::Unwatch(const std::string& path, Ref<Component> owner) { BackendClient::Current().Unwatch(path, owner); }

bool Database::IsUserId(std::string_view text) { return backend_protocol::IsUserId(text); }

bool Database::IsConnected() { return BackendClient::Current().IsConnected(); }

Signal<bool>& Database::ConnectionChanged() { return BackendClient::Current().connectionChanged; }

}  // namespace roam
