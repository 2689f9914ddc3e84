#pragma once

#include <string>

namespace roam {

/// An input of an animator, as its controller declares it.
struct AnimatorParameter {
    enum class Kind { Bool, Int, Trigger };

    std::string name;
    Kind kind = Kind::Bool;
    int initial = 0;  ///< Flags are 0 or 1.
};

}  // namespace roam
