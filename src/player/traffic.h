#pragma once

#include <array>

#include "items/tint.h"
#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/rooms/listeners.h"
#include "player/hotspot.h"

namespace roam {

class DecorationSlot;

/// Switches headlights on once night has fallen, and off as soon as day breaks.
void FollowDaylight(const std::vector<Ref<Object>>& lights);

/// A point of a route. A car that reaches one without a next is removed.
class TrafficWaypoint : public Component {
public:
    static void Describe(Type<TrafficWaypoint>& type);

    Ref<Object> nextWaypoint;
    bool flipDirection = false;
    bool stop = false;  ///< Until the car is tapped.
    std::string specialAnimTrigger;
    std::string specialAnimBool;  ///< Toggled.
};

/// The parent of a group of spawners, which use each kind of car once before any twice.
class spawned_cars : public Component {
public:
    static constexpr int kSlots = 7;

    static void Describe(Type<spawned_cars>&) {}
    /// The first unused slot from `first` on, wrapping round. When all are used they are freed, and the answer is 0.
    int TakeSlot(int first);

private:
    std::array<bool, kSlots> spawned{};
};

/// Sends cars down a route, in single play.
class TrafficSpawn : public Component {
public:
    static void Describe(Type<TrafficSpawn>& type);

    int spawnPointID = 0;  ///< The routes of 1 and 4 lead left, those of 2 and 3 right.

    void Start() override;
    void Update() override;

private:
    void ReadDecorations();
    void Spawn();

    bool bActive = false;
    bool bLeft = true;
    std::vector<std::string> carPrefabs;       ///< Templates under "traffic/".
    std::vector<Ref<DecorationSlot>> redDots;  ///< Up to three slots whose decorations choose a kind of car each.
    std::array<int, 3> vipCars{};
    Ref<Object> targetObject;  ///< The first waypoint.
    std::vector<Ref<Object>> cars;
    float timeToNextSpawn = 0;
};

/// Drives from waypoint to waypoint, and stops for whatever its trigger finds ahead: items and dolls, and colliders
/// tagged "traffic" or "bus_stop". Its animator has the bool "moving".
class TrafficCar : public Component, public CollisionListener, public HotspotListener {
public:
    static void Describe(Type<TrafficCar>& type);

    Ref<Object> targetObject;  ///< Where it drives now.
    Ref<TrafficSpawn> spawn;   ///< Null for a car that the scene has placed.
    bool bActive = false;

    /// Toots, and starts a parked car.
    void OnClick();
    /// A tap on its hotspot honks, and the hotspot goes on as usual.
    bool OnHotspotPressed(ActionIcon& hotspot) override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(Ref<Collider> other) override;

private:
    void Arrive();
    void GiveWay(float distance);
    bool IsAheadOf(const TrafficCar& other) const;
    void ShowMotion(bool moving);
    void PlayAny(const std::vector<Asset<Sound>>& sounds);
    void UpdateTinting();

    float speed = 0;
    float length = 3;
    float fullStopDistance = 6;
    float tolerance = 0.2f;
    float RedLightAllowed = 2.7f;  ///< A light that turns red closer than this is driven through.
    bool isBus = false;
    float busStopTime = 4;  ///< Seconds of waiting left, for all its stops together.
    std::vector<Asset<Sound>> clickSfx;
    std::vector<Asset<Sound>> randomSfx;
    std::vector<Ref<Object>> lights;

    Ref<Object> original_targetObject;  ///< Its waypoint, also while it backs away.
    float currentSpeed = 0;
    Ref<Object> blocker;  ///< As of the last physics step.
    bool bAtBusStop = false;
    float sfxTimer = 0;
    std::vector<UntintedColor> childCols;
};

/// Toggles its animator's bool "left", whose clips switch the lamps and the colliders that stop cars.
class TrafficLights : public Component, public StreamListener {
public:
    static void Describe(Type<TrafficLights>& type);

    void ResetTimer() { timer = switchRate; }

    void Start() override { ResetTimer(); }
    void Update() override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;

private:
    float switchRate = 8;
    float timer = 0;
};

}  // namespace roam
