#pragma once

#include <string>
#include <vector>

#include "core/registered.h"
#include "platform/scene/ref.h"

namespace roam {

class Object;

/// What the rest of the game reads of the doll bar: the dolls that it has made and those that the location offers.
/// The bar (`dollmenu`, items/doll_menu.h) is the one, and registers as it wakes, so that the looks and the wardrobe
/// below it see the dolls without depending on the items that they are.
/// `Current()` is the bar; null before it wakes and once it is destroyed.
class DollBar : public Registered<DollBar> {
public:
    std::vector<Ref<Object>> dolls;     ///< In the order they were made.
    std::vector<std::string> dollList;  ///< What the location offers.

protected:
    ~DollBar() = default;
};

}  // namespace roam
