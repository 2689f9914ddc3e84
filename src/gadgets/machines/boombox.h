#pragma once

#include "platform/scene/component.h"

namespace roam {

class DollhouseSurface;

/// A cassette player: the cassette in its slot raises the animator flag of its colour ("red", "blue", "yellow"), and an
/// empty slot lowers all three. Its animation tucks the cassette's picture behind the player and brings it out again.
class Dollhouse_boombox : public Component {
public:
    static void Describe(Type<Dollhouse_boombox>& type);

    Ref<DollhouseSurface> attachSurface;

    // Animation events
    void PutInsideRecorder();
    void PullOutFromRecorder();

    void Update() override;
};

}  // namespace roam
