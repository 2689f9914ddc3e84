#pragma once

#include <functional>
#include <map>
#include <string>

namespace roam {

/// Collects what is wrong with the content. Each problem is logged as an error, with its place.
class ContentReport {
public:
    /// A problem at the current place.
    void Problem(const std::string& message);
    /// Reports a name that was already claimed within `space`, anywhere in the content.
    void Unique(const std::string& space, const std::string& name);
    /// Runs one check, so that a ContentError from it is reported and the rest goes on.
    void Try(const std::function<void()>& check);

    std::string place;      ///< "file:line" of what is being checked.
    std::string sceneName;  ///< The scene being checked; "" while a template is checked on its own.

private:
    std::map<std::string, std::string> claims;
};

/// Runs every registered check, and gives the number of problems. Needs a running Engine.
int CheckContent();

/// Registers a check of some kind of content, at namespace scope in a .cpp file:
///   const ContentCheck kCheckSounds([](ContentReport& report) { ... });
struct ContentCheck {
    explicit ContentCheck(void (*check)(ContentReport&));
};

}  // namespace roam
