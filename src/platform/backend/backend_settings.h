#pragma once

#include <string>

namespace roam {

/// Which backend the game talks to.
struct BackendSettings {
    /// https://..., or http://... on this machine only, with no "/" at its end. Empty to play offline: every request
    /// fails.
    std::string url;
    /// A PEM file to trust in place of the system's authorities, for a server with a certificate of its own making.
    std::string trustedCertificate;
    /// Whose sign-in to use, offline too: "embedded" for the game's own backend, whose port changes from run to run,
    /// and otherwise the backend's address.
    std::string name = "embedded";
    std::string countryLookupAddress;
    /// Every request is answered before the next frame, however long that takes, so that runs can be repeated.
    bool waitForReplies = false;
};

}  // namespace roam
