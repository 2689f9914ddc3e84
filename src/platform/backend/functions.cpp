/*
 * Builds a URL from a function's name and its query, and sends it on the client's `Functions`
 * lane.
 */
#include "platform/backend/functions.h"

#include "platform/backend/backend_client.h"
#include "platform/text.h"

namespace roam {

Request Functions::Call(const std::string& name, const Query& query, float timeoutSeconds) {
    std::string url = "/" + PercentEncode(name);
    char separator = '?';
    for (const auto& [key, value] : query) {
        // The exchange yields '?' once and '&' from then on: "?a=1&b=2".
        url += Concat(std::exchange(separator, '&'), PercentEncode(key), '=', PercentEncode(value));
    }
    return BackendClient::Current().Send(
        {.lane = BackendClient::Lane::Functions, .http = {.url = url, .timeoutSeconds = timeoutSeconds}});
}

}  // namespace roam
