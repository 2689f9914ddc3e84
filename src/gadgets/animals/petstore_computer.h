#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace roam {

class ActionIcon;

/// A screen that pages through the animals of the pet shop, and switches itself off half a minute after its last use.
class DollhousePetstoreComputer : public Component {
public:
    static void Describe(Type<DollhousePetstoreComputer>& type);

    Ref<Object> computerScreen;
    std::vector<Ref<Object>> currentAnimal;
    Ref<ActionIcon> arrowPrev;
    Ref<ActionIcon> arrowFrwd;
    int i = 0;  ///< The animal shown.
    float resetTimer = 30;

    void Update() override;

private:
    void Step(int by, const char* logged);
};

}  // namespace roam
