#pragma once

#include <string>

namespace roam {

/// Switches and addresses that a build sets once.
class globalconfig {
public:
    /// Shows the button of the cheat panel.
    static inline bool allowcheats = false;
    /// Where the forced-update panel sends the player: the game's page in the store that it is published in.
    static inline std::string storePageAddress;
    /// The IP-geolocation service, such as "http://geo.example.org". While it is empty nobody is asked.
    static inline std::string countryLookupAddress;
};

}  // namespace roam
