#pragma once

#include "items/hooks.h"
#include "platform/scene/component.h"

namespace roam {

class DollhouseItem;
class ParticleEmitter;

/// A toy rocket: a tap sends it round the room for six seconds on a trail of smoke, leaning into its flight, and then
/// it falls back down. Outdoors, where there is no room, it keeps to the camera's bounds.
class DollhouseRocket : public Component, public ItemListener {
public:
    static constexpr float kFlight = 6;        ///< Seconds.
    static constexpr float kSmokePerUnit = 8;  ///< Puffs for each unit flown.
    static constexpr float kLowestGoal = -5;   ///< The heights that it heads for.
    static constexpr float kHighestGoal = 10;
    static constexpr float kElevationAbove = 15;  ///< Its elevation above the height of its goal.

    static void Describe(Type<DollhouseRocket>& type);

    float flyTimer = 0;  ///< Seconds of flight left.
    float flyDelay = 0;  ///< Seconds to the next goal.
    Ref<Object> room;    ///< The room that the flight belongs to; none outdoors.
    Vec3 targetPos;
    Vec3 velocity;
    Ref<ParticleEmitter> smoke;

    /// Its lean in degrees, -180 to 180, at that velocity: upright when still.
    static float Tilt(Vec3 velocity);
    /// Where in x its goals may lie: the room's, else the camera's, else where it is.
    struct Span {
        float from, to;
    };
    Span GoalSpan() const;

    void Update() override;
    bool IsItemInFlight(const DollhouseItem& item) const override;

private:
    void Launch(DollhouseItem& item);
    void NewGoal(DollhouseItem& item);
    void Land(DollhouseItem& item);
    void Puff(float distance);

    float smokeOwed = 0;
};

}  // namespace roam
