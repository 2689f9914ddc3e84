/*
 * Runs street traffic: spawners create cars, which drive from waypoint to waypoint and give way to
 * whatever their triggers report. TrafficSpawn hands a new car its first target, and Arrive moves
 * that target along the chain until it ends and the car is destroyed. Between physics steps
 * OnTriggerStay notes a blocker, which the next FixedUpdate uses and clears. Spawners under one
 * spawned_cars parent share its slots, which vary the kinds of car.
 */
#include "player/traffic.h"

#include <algorithm>

#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_state.h"
#include "items/decoration_slot.h"
#include "items/item/item_state.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_source.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"

namespace roam {
namespace {

constexpr int kMostCarsOfASpawner = 3;
constexpr float kCarScale = 2;
// Places in `carPrefabs`.
constexpr int kSeventhCar = 9;
constexpr int kHalloweenCar = 10;
constexpr int kChristmasCar = 11;

constexpr float kCrawl = 0.2f;  ///< Any slower, a car counts as standing.
constexpr float kAcceleration = 5;
constexpr float kBraking = 12;
constexpr float kLeastGap = 0.25f;  ///< Keeps what is divided by a gap within bounds.

/// "car_3" is the third car.
std::optional<int> CarOfDecoration(const std::string& itemID) {
    if (!Contains(itemID, "_")) return std::nullopt;
    // The named cars come before the number, since their second part does not parse as one.
    if (Contains(itemID, "halloween")) return kHalloweenCar;
    if (Contains(itemID, "christmas")) return kChristmasCar;
    const int number = ParseInt(Split(itemID, '_')[1]).value_or(0);
    // Counts from one in the name and from zero in the list: "car_3" gives 2, while "car_0" gives
    // nothing.
    return number > 0 ? std::optional(number - 1) : std::nullopt;
}

bool AreStreetsClosed(const HudState& hud) {
    return hud.bBuildMode || hud.bMissionMode || hud.bMissionResults || hud.isLetterArriving ||
           !SceneState::IsSinglePlay();
}

}  // namespace

void FollowDaylight(const std::vector<Ref<Object>>& lights) {
    const Ref<SceneConfig> config = SceneConfig::Instance();
    // Without a scene config the lights are off.
    const bool lit = config && config->useTinting && config->t >= 1;
    for (const Ref<Object>& light : lights) light->SetActive(lit);
}

ROAM_COMPONENT(TrafficWaypoint);

void TrafficWaypoint::Describe(Type<TrafficWaypoint>& type) {
    type.Field("nextWaypoint", &TrafficWaypoint::nextWaypoint);
    type.Field("flipDirection", &TrafficWaypoint::flipDirection);
    type.Field("stop", &TrafficWaypoint::stop);
    type.Field("specialAnimTrigger", &TrafficWaypoint::specialAnimTrigger);
    type.Field("specialAnimBool", &TrafficWaypoint::specialAnimBool);
}

ROAM_COMPONENT(spawned_cars);

// Searches from `first`, wrapping past the end, and marks the slot in the same exchange that tests
// it. When all are taken, all are freed and slot 0 is returned unmarked.
int spawned_cars::TakeSlot(int first) {
    for (int step = 0; step < kSlots; ++step) {
        const int slot = (first + step) % kSlots;
        if (!std::exchange(spawned[slot], true)) return slot;
    }
    spawned = {};
    return 0;
}

ROAM_COMPONENT(TrafficSpawn);

void TrafficSpawn::Describe(Type<TrafficSpawn>& type) {
    type.Field("spawnPointID", &TrafficSpawn::spawnPointID);
    type.Field("bActive", &TrafficSpawn::bActive);
    type.Field("bLeft", &TrafficSpawn::bLeft);
    type.Field("carPrefabs", &TrafficSpawn::carPrefabs).Required();
    type.Field("redDots", &TrafficSpawn::redDots);
    type.Field("targetObject", &TrafficSpawn::targetObject).Required();
}

// The random delay keeps spawners from all starting together.
void TrafficSpawn::Start() { timeToNextSpawn = static_cast<float>(Random::Int(0, 10)); }

void TrafficSpawn::Update() {
    // Cars that reached the end of their route have destroyed themselves; dropping them here makes
    // room under the limit.
    std::erase_if(cars, [](const Ref<Object>& car) { return !car; });
    // With a HUD state present, this overrides whatever the scene set for `bActive`.
    if (HudState* const hud = HudState::Current()) bActive = !AreStreetsClosed(*hud);
    if (!bActive) {
        for (const Ref<Object>& car : std::exchange(cars, {})) car->Destroy();
    } else if (timeToNextSpawn > 0) {
        timeToNextSpawn -= Time::Delta();
    } else if (Count(cars) < kMostCarsOfASpawner) {
        timeToNextSpawn = static_cast<float>(Random::Int(12, 25));
        Spawn();
    }
}

void TrafficSpawn::ReadDecorations() {
    for (size_t slot = 0; slot < std::min(redDots.size(), vipCars.size()); ++slot) {
        const std::optional<int> car = CarOfDecoration(redDots[slot]->currentItemId);
        // A decoration that names no car, or one beyond the list, leaves the slot's former car in
        // place.
        if (car && HasIndex(carPrefabs, *car)) vipCars[slot] = *car;
    }
}

void TrafficSpawn::Spawn() {
    ReadDecorations();
    int first = spawnPointID + Random::Int(0, spawned_cars::kSlots);
    if (first >= spawned_cars::kSlots) first %= spawned_cars::kSlots - 1;
    // Indexed by slot, with values that are places in `carPrefabs`; slots 3 to 5 follow the
    // decorations, so ReadDecorations must run first.
    const std::array kinds{0, 1, 2, vipCars[0], vipCars[1], vipCars[2], kSeventhCar};
    const int kind = kinds[object->FindInParents<spawned_cars>()->TakeSlot(first)];

    const auto prepare = [this](Object& made) {
        made.SetLocalScale({bLeft ? kCarScale : -kCarScale, kCarScale, 1});
        const Ref<TrafficCar> car = made.Find<TrafficCar>();
        // TrafficCar::Start copies this as the route's target, so it has to be set during
        // preparation.
        car->targetObject = targetObject;
        car->spawn = this;
        car->bActive = true;
    };
    cars.push_back(Instantiate(Load<Template>("traffic/" + carPrefabs.at(kind)),
                               {.position = object->Position(), .prepare = prepare}));
}

ROAM_COMPONENT(TrafficCar);

void TrafficCar::Describe(Type<TrafficCar>& type) {
    type.Field("speed", &TrafficCar::speed);
    type.Field("targetObject", &TrafficCar::targetObject);
    type.Field("bActive", &TrafficCar::bActive);
    type.Field("length", &TrafficCar::length);
    type.Field("fullStopDistance", &TrafficCar::fullStopDistance);
    type.Field("tolerance", &TrafficCar::tolerance);
    type.Field("RedLightAllowed", &TrafficCar::RedLightAllowed);
    type.Field("isBus", &TrafficCar::isBus);
    type.Field("busStopTime", &TrafficCar::busStopTime);
    type.Field("clickSfx", &TrafficCar::clickSfx);
    type.Field("randomSfx", &TrafficCar::randomSfx);
    type.Field("lights", &TrafficCar::lights);
    type.Field("currentSpeed", &TrafficCar::currentSpeed).InspectOnly();
}

void TrafficCar::Start() {
    sfxTimer = Random::Real(5, 8);
    currentSpeed = speed;
    original_targetObject = targetObject;
    childCols = UntintedColor::OfScenery(*object);
    UpdateTinting();
    FollowDaylight(lights);
}

void TrafficCar::Update() {
    // The countdown is last in the condition, so it pauses while the car stands or is inactive.
    if (bActive && currentSpeed > kCrawl && (sfxTimer -= Time::Delta()) <= 0) {
        sfxTimer = Random::Real(5, 8);
        PlayAny(randomSfx);
    }
    if (SceneConfig::Instance() && SceneConfig::Instance()->bTinting) UpdateTinting();
    FollowDaylight(lights);
}

void TrafficCar::UpdateTinting() {
    if (!SceneConfig::Instance()) return;
    for (const UntintedColor& part : childCols) part.Apply(SceneConfig::Instance()->lerpCol);
}

void TrafficCar::FixedUpdate() {
    if (!targetObject || !bActive) return ShowMotion(false);
    // Exact equality relies on MoveTowards ending precisely on the target instead of passing it.
    if (object->Position() == targetObject->Position()) return Arrive();

    const float distance = blocker ? Distance(object->Position().XY(), blocker->Position().XY()) : 0;
    // Lights nearer than RedLightAllowed no longer hold the car. With a value of 1, lights 0.8
    // away are ignored and lights 1.2 away still stop it.
    if (blocker && distance < RedLightAllowed && !bAtBusStop && blocker->FindInParents<TrafficLights>())
        blocker = nullptr;
    // Undoes a retreat towards the spawner that GiveWay may have chosen in the last step.
    targetObject = original_targetObject;
    if (blocker) {
        GiveWay(distance);
    } else {
        currentSpeed = std::min(speed, currentSpeed + kAcceleration * Time::Delta());
    }
    blocker = nullptr;  // The trigger reports it again while it is there.
    bAtBusStop = false;

    ShowMotion(currentSpeed > kCrawl);
    object->SetPosition(MoveTowards(object->Position(), targetObject->Position(), currentSpeed * Time::Delta()));
}

void TrafficCar::Arrive() {
    const Ref<TrafficWaypoint> waypoint = targetObject->Find<TrafficWaypoint>();
    if (!waypoint || !waypoint->nextWaypoint) return object->Destroy();
    if (waypoint->flipDirection) object->SetLocalScale(object->LocalScale().WithX(-object->LocalScale().x));
    // The car then stands until OnClick makes it active again.
    if (waypoint->stop) bActive = false;
    if (const Ref<Animator> animator = object->Find<Animator>()) {
        animator->SetTrigger(waypoint->specialAnimTrigger);
        animator->SetBool(waypoint->specialAnimBool, !animator->GetBool(waypoint->specialAnimBool));
    }
    // Both must advance, or the next FixedUpdate would put the old waypoint back.
    targetObject = original_targetObject = waypoint->nextWaypoint;
}

// Brakes to a stand at its distance, and creeps back when it has come too close.
void TrafficCar::GiveWay(float distance) {
    const Ref<TrafficCar> other = blocker->FindInParents<TrafficCar>();
    // The room left over: at distance 5, with a stop distance of 2 and a car of length 2 ahead, it
    // is 1. Negative means too close.
    const float room = distance - fullStopDistance - (other ? other->length : 0);
    const float gap = std::max(distance, kLeastGap);
    if (currentSpeed > kCrawl) {
        // Braking grows as the gap closes. In a step of 0.02 seconds a gap of 3 keeps 0.92 of the
        // speed, and the least gap of 0.25 keeps 0.04.
        currentSpeed *= std::abs(room) <= tolerance ? 0 : 1 - kBraking * Time::Delta() / gap;
        return;
    }
    // Counts only once the bus has come to a stand. When the time is used up, OnTriggerStay stops
    // reporting the bus stop and the bus drives on.
    if (bAtBusStop) busStopTime -= Time::Delta();
    const bool tooClose = room < -tolerance;
    // Creeps faster the closer it is: a gap of 0.5 gives 2, and the least gap caps it at 4.
    currentSpeed = tooClose ? 1 / gap : 0;
    // The car in front keeps its creeping speed and its forward target, so the pair separates
    // instead of both backing up.
    if (!tooClose || (other && IsAheadOf(*other))) return;
    if (spawn) {
        // Backs towards the spawner for this step; a car without one stays put.
        targetObject = spawn->object;
    } else {
        currentSpeed = 0;
    }
}

bool TrafficCar::IsAheadOf(const TrafficCar& other) const {
    if (!spawn || !other.spawn || spawn->spawnPointID != other.spawn->spawnPointID) return false;
    const float otherIsRightBy = other.object->Position().x - object->Position().x;
    const int route = spawn->spawnPointID;
    // On routes 1 and 4 the car further left is ahead, on 2 and 3 the one further right. On route
    // 1, a car at x 3 is ahead of one at x 7.
    return ((route == 1 || route == 4) && otherIsRightBy > 0) || ((route == 2 || route == 3) && otherIsRightBy < 0);
}

void TrafficCar::OnTriggerStay(Ref<Collider> other) {
    const Ref<Object> thing = other->object;
    if (other->isTrigger || thing->IsWithin(object)) return;
    if (item_state::IsItem(*thing)) {
        // Touching is not enough for an item: its position must lie inside one of the car's own
        // colliders.
        const bool standsAhead = std::ranges::any_of(object->FindAll<Collider>(), [&](const Ref<Collider>& sensor) {
            return sensor->Contains(thing->Position().XY());
        });
        if (standsAhead && !item_state::IsHeldOrOnBar(*thing)) blocker = thing;
    } else if (thing->tag == "traffic") {
        blocker = thing;
    } else if (thing->tag == "bus_stop" && isBus && busStopTime > 0) {
        blocker = thing;
        bAtBusStop = true;
    }
}

void TrafficCar::ShowMotion(bool moving) {
    const Ref<Animator> animator = object->Find<Animator>();
    if (!animator) return;
    animator->SetBool("moving", moving);
    // The animation keeps pace with the car, so half speed plays at 0.5. A standing car gets 1,
    // and a zero `speed` is not divided by.
    animator->speed = moving && speed > 0 ? currentSpeed / speed : 1;
}

void TrafficCar::OnClick() {
    bActive = true;
    PlayAny(clickSfx);
}

bool TrafficCar::OnHotspotPressed(ActionIcon&) {
    OnClick();
    return false;
}

void TrafficCar::PlayAny(const std::vector<Asset<Sound>>& sounds) {
    const Ref<SoundSource> source = object->Find<SoundSource>();
    if (source && !sounds.empty()) source->PlayOnce(Random::Pick(sounds));
}

ROAM_COMPONENT(TrafficLights);

void TrafficLights::Describe(Type<TrafficLights>& type) {
    type.Field("switchRate", &TrafficLights::switchRate);
    type.Method("ResetTimer", &TrafficLights::ResetTimer);
}

void TrafficLights::Update() {
    // In a room this returns before the timer is touched, so neither the countdown nor the
    // switching happens here.
    if (Rooms::InRoom() || (timer -= Time::Delta()) > 0) return;
    const Ref<Animator> animator = object->Find<Animator>();
    animator->SetBool("left", !animator->GetBool("left"));
    ResetTimer();
}

void TrafficLights::WriteStream(NetworkValues& stream) {
    // The order, timer and then light, must match ReadStream.
    if (Rooms::IsMaster()) stream.Write(timer, object->Find<Animator>()->GetBool("left"));
}

void TrafficLights::ReadStream(NetworkValues& stream) {
    bool left = false;
    // If the read fails, the light stays as it is.
    if (!Rooms::IsMaster() && stream.Read(timer, left)) object->Find<Animator>()->SetBool("left", left);
}

}  // namespace roam
