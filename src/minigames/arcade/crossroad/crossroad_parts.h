#pragma once

#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class SoundSource;
class Template;

/// One row of the lane race's track. A row with moving hazards or platforms loops its own animator state, from a
/// phase drawn when the track was made, so that every device of a race sees them at the same place.
class CrossRoadTile : public Component {
public:
    static void Describe(Type<CrossRoadTile>& type);

    enum class type {
        NORMAL,
        CARPET_01,
        CARPET_02,
        CARPET_03,
        CARPET_04,
        TRUCK_01,
        TRUCK_02,
        TRUCK_03,
        TRACK_01,
        TRACK_02,
        TRACK_03,
        TRAIN_01,
        TRAIN_02,
        TRAIN_03,
        ANIMAL_01
    };

    /// The animator state that a row of a type loops; "" for a plain row.
    static const char* StateOf(type tileType);

    type tileType = type::NORMAL;
    float clipLength = 1;     ///< Seconds of one cycle of the row's state.
    float animTimeShift = 0;  ///< Seconds; set when the row is spawned.
    float timer = 0;          ///< Seconds into the cycles at its start.
    float normalTimer = 0;
    Ref<Object> coin;  ///< Optional.
    Ref<Animator> animator;
    Ref<SoundSource> sound;  ///< Optional: the row's own, for its train and warning.

    void Start() override;
    void PlayTrainSound();
    void PlayWarningSound();
};

/// A lane of a row that sends cars from one end to the other.
class CrossRoadLane : public Component {
public:
    static void Describe(Type<CrossRoadLane>& type);

    std::vector<Asset<Template>> cars;
    Ref<Object> left;
    Ref<Object> right;
    float speed = 0;
    float spawnRate = 1;
    float spawnTimer = 0;
    bool leftDir = false;
    bool passed = false;

    void Start() override;
    void Update() override;
};

/// A car of a lane: it drives along its own x axis and goes at the lane's far end.
class CrossRoadCar : public Component {
public:
    static void Describe(Type<CrossRoadCar>& type);

    float speed = 0;
    bool leftDir = false;
    Ref<CrossRoadLane> lane;

    void Start() override;
    void Update() override;
};

/// Keeps the renderers of its object sorted by height, so that what stands lower on the screen is in front.
class CrossRoadDepth : public Component {
public:
    static void Describe(Type<CrossRoadDepth>& type);

    int offset = 0;  ///< Added to the order, for what stands on something else.

    void LateUpdate() override;
};

/// A coin on a row; its "pickup" animation ends with `Kill`.
class CrossRoadCoin : public Component {
public:
    static void Describe(Type<CrossRoadCoin>& type);
    void Kill();
};

/// The camera of the race: it follows the runner's score and creeps on ahead while the runner waits.
class CrossRoadCamera : public Component {
public:
    static void Describe(Type<CrossRoadCamera>& type);

    Ref<Object> player;
    float speed = 2;
    Vec3 targetPos;
    float camTimer = 0;
    float autoSpeed = 0;  ///< Rows a second.

    void LateUpdate() override;
};

/// The race's bar: an indicator for each seat, moved as its runner steps toward the line.
class CrossRoadProgressBar : public Component {
public:
    static void Describe(Type<CrossRoadProgressBar>& type);

    std::vector<Ref<Object>> indicators;
};

}  // namespace roam
