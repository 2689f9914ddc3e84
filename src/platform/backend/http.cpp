/*
 * Sends plain GET requests on the client's `Web` lane and exposes the configured country lookup
 * address.
 */
#include "platform/backend/http.h"

#include "platform/backend/backend_client.h"

namespace roam {

Request Http::Get(const std::string& url, float timeoutSeconds) {
    BackendClient& client = BackendClient::Current();
    // Without a scheme there is no host to ask, as when an unset address is joined to a path.
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        return client.AnswerLocally({.error = "No address is set"});
    }
    return client.Send({.lane = BackendClient::Lane::Web, .http = {.url = url, .timeoutSeconds = timeoutSeconds}});
}

const std::string& Http::CountryLookupAddress() { return BackendClient::Current().Settings().countryLookupAddress; }

}  // namespace roam
