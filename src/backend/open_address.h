#pragma once

#include <string>

namespace roam {

/// Opens a web or mail address beside the game; one that cannot be opened here is told to the player in the system
/// dialog, which names it so that a grown-up can open it elsewhere.
void OpenAddressOrSay(const std::string& address);

}  // namespace roam
