#pragma once

#include "platform/scene/component.h"

namespace roam {

class SpriteRenderer;

/// The laboratory's boiler.
class DollhouseApparatus : public Component {
public:
    static void Describe(Type<DollhouseApparatus>& type);

    Ref<SpriteRenderer> boilingObject;
    Ref<SpriteRenderer> glassBallObject;

    void ResetApparatus();
};

}  // namespace roam
