#pragma once

#include "core/singleton.h"

namespace roam {

/// The bar of dolls. It outlives scenes.
class dollmenu : public Singleton<dollmenu> {
public:
    std::vector<Ref<Object>> dolls;  ///< In bar order.
};

}  // namespace roam
