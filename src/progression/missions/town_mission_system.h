#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/device/date_time.h"
#include "platform/math/vector.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Sound;
class Template;
class TriggerArea;
class WaypointNode;
struct ItemDescriptor;

/// The garbage truck's round of the town: the town fades, the dolls step aside, a truck stands at the start and a few
/// bins light up. Driven past a lit bin, the truck brakes while the bin throws a bag into it; with every bag in, the
/// mission's reward screen offers a gift, and a cooldown starts before the next round.
class TownMissionSystem : public Singleton<TownMissionSystem> {
public:
    static void Describe(Type<TownMissionSystem>& type);

    /// False also in a scene without one.
    static bool IsRunning() { return Instance() && Instance()->isMissionActive; }

    static constexpr float kFadeOutAfter = 0.5f;
    static constexpr float kFadeInAfter = 0.6f;
    static constexpr float kMissionZoom = 14;
    static constexpr int kUsualCooldownMinutes = 3;
    /// How long the truck rests between runs: the tuning's "mission_timer_garbage", in minutes.
    static Duration GarbageWait();

    void Start() override;
    void Update() override;

    void StartMission(std::string missionType);
    /// The closing transition, after the reward screen or a quit.
    void SetEndMission();

    void EndMission();
    void MissionCompleted();
    void SpawnMissionCar();
    void SetCam();
    void CinematicFade();
    void CinematicFadeBack();
    void SetZoomFactor(float zoom);
    /// The point of the waypoint graph's edges nearest to a tap.
    Vec3 FindPoint(Vec3 tapPos);
    static Vec3 NearestPointOnLine(Vec3 linePnt, Vec3 lineDir, Vec3 pnt);

    /// The "hide" of the camera's own animator, which holds what the camera carries on screen.
    static void SetCameraChildHidden(bool hidden);
    /// The truck being driven; null outside a round.
    Ref<Object> Truck() const { return activeCars.empty() ? nullptr : activeCars.front(); }
    void BagLanded();

    std::vector<Ref<Object>> activeCars;
    Ref<Animator> cinematicFader;
    std::vector<Ref<Object>> missionStartPositions;
    std::vector<Ref<Object>> camRefPositions;
    std::vector<Ref<Object>> garbageBins;
    std::vector<Ref<WaypointNode>> waypoints;
    bool bStartAnim = false;
    bool bEndAnim = false;
    float animTimer = 0;
    int phase = 0;
    int targetItemCollectCount = 0;
    int itemCollectedCount = 0;
    std::string type;
    bool isMissionActive = false;
    bool MissionAvailabilityChecked = false;
    const ItemDescriptor* rewardItem = nullptr;
    /// The round's reward could not be saved, so the round does not count as played: it can be played again at once.
    bool rewardNotKept = false;
    Vec3 targetPoint;

private:
    void StepOpening();
    void StepClosing();
    void SetDollsAside(bool aside);
};

/// A bin on the round. Lit, it throws one bag at the truck that stops in front of it.
class MissionItem : public Component {
public:
    enum class itemType { GARBAGE };

    static void Describe(Type<MissionItem>& type);

    void Update() override;
    void SpawnGarbageBag();

    itemType type = itemType::GARBAGE;
    bool bActive = false;  ///< It is to be visited now.
    Asset<Template> spawnObject;
    Ref<Animator> targetAnimator;
    std::string animatorBool;
    Ref<TriggerArea> triggerArea;
};

/// A bag thrown from a bin along an arc into the truck.
class CollectItem : public Component {
public:
    static void Describe(Type<CollectItem>& type);

    void Start() override;
    void Update() override;
    void Setup(Ref<Object> target);
    /// The end of its "kill" animation.
    void Kill();

    Ref<Object> moveTarget;
    float flySpeed = 8;   ///< World units a second, along x.
    float arcHeight = 2;  ///< Above the straight line, at the middle of the flight.
    Vec3 startPos;
    Asset<Template> killEffect;
    std::vector<Asset<Sound>> sounds;  ///< Landing, then launch.
    bool bArrived = false;
};

}  // namespace roam
