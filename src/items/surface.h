#pragma once

#include "items/save_record.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Collider;
class Pressable;
class Renderer;

/// What lands on a surface, and how.
enum class SurfaceType {
    FLOOR,
    SITTING,
    TABLE,
    SHELF,
    OTHER,
    ATTACH,
    FACE,
    TRASH,
    REFILL,
    MOVE,
    CANNOT_PLACE,
    SLEEPING,
    DJ,
    CLOTHES_HANGER,
    BABY,
    FLOOR_ATTACH,
    L_HAND,
    R_HAND,
    L_LEG,
    R_LEG,
    TORSO,
    PETS
};

/// What a doll or a pet does on a surface.
enum class ActivityType {
    GENERIC,
    JUMPING,
    DANCING,
    SUBMERGE,
    AUTOMATRON,
    ICESKATING,
    PET_RUNNING,
    PET_SWING,
    PET_SLIDE,
    HAMSTER_WHEEL,
    ESCALATOR,
    SWING,
    SLIDE,
    BIKE
};

/// An area, given by the collider beside it, that items land on and dolls sit, sleep or play on.
class DollhouseSurface : public Component, public ISaveable {
public:
    static constexpr int kAnyGroup = -1;

    static void Describe(Type<DollhouseSurface>& type);

    SurfaceType surfaceType = SurfaceType::FLOOR;
    ActivityType activityType = ActivityType::GENERIC;

    // What fits
    bool onlyForDolls = false;
    bool usableByBaby = true;
    bool usableByKid = true;
    bool usableByTeen = true;
    bool usableByAdult = true;
    float maxObjectHeight = 0;  ///< 0 for no limit.
    int surfaceGroup = kAnyGroup;

    // How it is placed
    float surfaceHeight = 0;      ///< The elevation that an item takes here.
    bool elevateSitting = false;  ///< Dolls take that elevation too.
    bool vertical = false;        ///< Like a wall: the higher an item hangs, the greater its elevation.
    bool bDetectDoll = false;     ///< A doll occupies it whatever its type.
    bool isMovingSurface = false;
    Ref<Object> newDepthPoint;
    Ref<Object> containerReference;
    bool doesContainerHideThis = false;
    Ref<Object> submergeReferenceObject;
    Asset<Template> refAutomatron;
    Ref<Object> automatronPosObject;

    // Carriers
    Ref<Object> moveSpot;  ///< Where the carried item's depth point is pinned.
    float elevationOffset = 0;
    bool bMoveBed = false;

    // Occupancy, and what mirrors it
    bool isOccupiedSitting = false;
    Ref<Object> occupiedBy;
    Ref<Object> placeReference;       ///< Its collider is off while this is occupied.
    Ref<Object> placePointReference;  ///< Carries a Place.
    Ref<Animator> targetAnimator;
    Ref<Animator> targetAnimator2;
    std::string targetAnimatorFlag;
    bool actionIconActivationEnabled = false;  ///< Presses `actionIconToPress` once for each occupant.
    Ref<Pressable> actionIconToPress;
    Ref<DollhouseSurface> targetSurface;  ///< The other end of an escalator or elevator.

    // Refilling
    Color refillColor;       ///< Tinted by the time of day.
    Color savedRefillColor;  ///< Untinted.
    bool refillNonDraggedAsWell = false;
    bool bRefill = true;

    // Pushing dolls off
    bool detect_doll_on_top = false;
    Vec3 detection_offset{3, -5, 0};

    /// What names a surface's object in a shared room; "" for null.
    static std::string NetworkIdOf(Ref<Object> surfaceObject);
    /// Among the surfaces that the room connection knows. Null when there is none.
    static Ref<DollhouseSurface> FindByNetworkId(const std::string& id);

    void Occupy(Ref<Object> occupant);
    void Free();
    /// Applies the occupancy to everything that mirrors it, which otherwise happens in the next update.
    void Refresh();

    /// For animation events.
    void EscalatorSwitchRoom();
    void EscalatorRelease();
    void ElevatorSwitchRoom();

    /// A surface saves nothing: its occupant does.
    std::optional<objectData> GetSaveData(int) override { return std::nullopt; }
    void SetSaveData(const objectData&, int, bool) override {}
    void Reset() override {}

    void Wake() override;
    void Start() override;
    void Update() override;
    void End() override;

private:
    void RefillItemsAtCenter();
    void PushDollsOff();
    void MirrorToPlaces();
    void ServeOccupant();
    void ForgetOccupant();
    void HandOccupantOver();
    void SetRideFlag(const char* flag, bool value);

    bool hadOccupant = false;  ///< At the last refresh.
    bool actionIconActivated = false;
    std::vector<Ref<Renderer>> dollview;  ///< The occupant's renderers that were moved behind the DJ's table.
};

}  // namespace roam
