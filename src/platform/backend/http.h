#pragma once

#include "platform/backend/request.h"

namespace roam {

/// Plain web requests to somewhere other than the backend. They carry no session, and fail when the game is offline.
class Http {
public:
    /// Fails without an answer in time, and for any status but success.
    static Request Get(const std::string& url, float timeoutSeconds);

    /// Where the player's country is looked up (--country-lookup). Empty unless given; a request to "" + path fails.
    static const std::string& CountryLookupAddress();
};

}  // namespace roam
