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
    /// The privacy policy, which the title and the parents menu open behind the parental gate. Where there is none,
    /// the game shows a page of its own.
    static inline std::string privacyPageAddress;
};

}  // namespace roam
