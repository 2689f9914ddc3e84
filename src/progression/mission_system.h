#pragma once

#include "core/singleton.h"

namespace roam {

/// The daily missions.
class MissionSystem : public Singleton<MissionSystem> {
public:
    /// No daily mission is ever on offer, so a visit advances none.
    void EnterLocation(const std::string& /*location*/) {}
};

}  // namespace roam
