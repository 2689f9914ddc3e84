#pragma once

#include <string>
#include <string_view>

namespace roam {

/// What the player has let the game use. A desktop has nobody to ask: a request is granted at once when the machine
/// has what it is for, and refused when not. Grants last for the run.
class Permissions {
public:
    static constexpr std::string_view kMicrophone = "android.permission.RECORD_AUDIO";

    static bool HasUserAuthorizedPermission(std::string_view permission);
    static void RequestUserPermission(std::string_view permission);
    /// Back to nothing granted. Called by the engine.
    static void Reset();
};

}  // namespace roam
