#pragma once

#include "core/singleton.h"

namespace roam {

/// The burger-stacking game. What the pause popup touches of it.
class PizzaGame : public Singleton<PizzaGame> {
public:
    bool popupActive = false;
};

}  // namespace roam
