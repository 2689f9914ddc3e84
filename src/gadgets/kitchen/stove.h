#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;

/// An oven with a display: its two buttons step through the dishes while the door is closed. The display shows the
/// picture of the dish chosen, and the oven holds that dish.
class DollhouseStove : public Component {
public:
    static void Describe(Type<DollhouseStove>& type);

    std::vector<Ref<Object>> picturesOnStove;  ///< One for each dish.
    std::vector<Ref<Object>> itemsInStove;     ///< The items of each dish, a group each.
    Ref<ActionIcon> upButton;
    Ref<ActionIcon> downButton;
    Ref<Object> closedDoor;  ///< Active while the door is closed.
    int selectedItemIndex = 0;

    void Update() override;

private:
    void Step(int by);
    void ShowSelected();
};

}  // namespace roam
