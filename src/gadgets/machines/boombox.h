#pragma once

#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;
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

private:
    /// The cassette whose picture was tucked behind the player. It is brought out again also once it has left the
    /// slot, which is when the player's animation stops; else it would stay drawn behind everything.
    Ref<DollhouseItem> tucked;
};

}  // namespace roam
