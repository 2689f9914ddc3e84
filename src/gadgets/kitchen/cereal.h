#pragma once

#include "platform/scene/component.h"

namespace roam {

class dollhouseItemDetector;

/// A cereal dispenser: an empty bowl put under it is filled, and the cereal rides in the bowl.
class dollhouse_cereal : public Component {
public:
    static void Describe(Type<dollhouse_cereal>& type);

    Ref<Object> cerealToSpawn;  ///< A cereal item that waits out of play, to be copied.
    Ref<dollhouseItemDetector> cerealDetector;
    Ref<Object> detectedBowl;
    bool cerealInBowl = false;
    Ref<Object> spawnedCereal;

    void CerealMake();

    void Update() override;
};

}  // namespace roam
