#pragma once

#include "core/singleton.h"

namespace roam {

/// The rhythm dance game.
class DanceGame : public Singleton<DanceGame> {
public:
    std::vector<Ref<Object>> dancingCharacters;
};

}  // namespace roam
