/*
 * Streams a building in and out as the camera comes near or moves away, and keeps what must
 * outlast it. Update drives a small cycle: request the template, build it once the request has a
 * result, and unload it beyond the dead zone. Unload saves the animator parameters and Build
 * restores them, so a building comes back as it was left. Tinting, the price tag and the unlock
 * animation are set up again with each build. ForceLoad starts the same cycle without regard to
 * distance.
 */
#include "player/dynamic_content.h"

#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_config.h"
#include "core/scene_state.h"
#include "items/decoration_slot.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/unique_id.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "platform/resources/content_check.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/follow_cam.h"
#include "player/hotspot.h"
#include "player/price_tag.h"

namespace roam {
namespace {

constexpr float kUnlockDelaySeconds = 1;

/// Tells the animators of a building apart, also those whose objects share a name.
std::string PlaceOf(Ref<Object> part, Ref<Object> building) {
    // Builds a path such as "/Floor#0/Door#2" by climbing the parents, so the part must lie within
    // the building or the climb never meets its end. Unload and Build must form the same key for
    // saved switches to be found again.
    return part == building ? ""
                            : Concat(PlaceOf(part->Parent(), building), "/", part->name, "#", part->SiblingIndex());
}

}  // namespace

ROAM_COMPONENT(DynamicContent);

void DynamicContent::Describe(Type<DynamicContent>& type) {
    type.Field("resourceName", &DynamicContent::resourceName).Required();
    type.Field("targetSceneName", &DynamicContent::targetSceneName);
    type.Field("activateDistance", &DynamicContent::activateDistance);
    type.Field("deadZone", &DynamicContent::deadZone);
    type.Field("buildingLocked", &DynamicContent::buildingLocked);
    type.Field("notLockable", &DynamicContent::notLockable);
    type.Field("isLoaded", &DynamicContent::isLoaded).InspectOnly();
}

void DynamicContent::Validate(ContentReport& report) {
    if (!Load<Template>(resourceName)) report.Problem("there is no template " + resourceName);
}

void DynamicContent::Start() {
    if (!notLockable) return;
    buildingLocked = false;
    ShowPrice();
}

void DynamicContent::Update() {
    if (notLockable) buildingLocked = false;
    FollowUnlock();

    const bool streams = SceneState::IsSinglePlay();
    if (isLoaded) {
        // The dead zone keeps a camera at the edge from loading and unloading in turn. With an
        // activateDistance of 20 and a deadZone of 5, a building loads below 20 and goes only
        // beyond 25.
        const float limit = activateDistance + deadZone;
        if (streams && SquaredCameraDistance() > limit * limit) Unload();
        if (SceneConfig::Instance() && SceneConfig::Instance()->bTinting) UpdateTinting();
    } else if (!loadRequest) {
        if (streams && SquaredCameraDistance() < activateDistance * activateDistance) {
            loadRequest = LoadAsync<Template>(resourceName);
        }
    } else if (const Asset<Template> building = loadRequest.Result()) {
        // The old building's items must be gone before the new one's look for their doubles.
        loadedObject ? DropBuilding() : Build(building);
    }
    if (isLoaded && lockedbuilding) lockedbuilding->bLocked = buildingLocked;
}

// Scaled so that buildings load from further away the more the view takes in.
float DynamicContent::SquaredCameraDistance() const {
    constexpr float kUpright = 1.34f;
    const float zoom = HudState::Current() ? HudState::Current()->zoomFactor : HudState::kClosestZoom;
    const float wide = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
    const Vec2 offset = (object->Position() - FollowCam::Instance()->object->Position()).XY();
    // On a screen twice as wide as high, 20 units sideways count as 10, while 10 units upwards
    // count as 13.4. At the closest zoom the last factor is 1; at twice that zoomFactor it is
    // 0.75, so buildings load from a third further away.
    return (Scale(offset, {wide, kUpright}) * ((HudState::kClosestZoom / zoom + 1) / 2)).SquaredLength();
}

void DynamicContent::ForceLoad() {
    // This skips the saving done in Unload, so the new building gets the switches from the last
    // Unload, if there was one.
    DropBuilding();
    loadRequest = LoadAsync<Template>(resourceName);
}

std::optional<Vec2> DynamicContent::BuildingMiddle() const {
    const Ref<Collider> outline = loadedObject ? loadedObject->Find<Collider>() : nullptr;
    return outline ? std::optional(outline->Bounds().Center()) : std::nullopt;
}

void DynamicContent::Unload() {
    // Emptied first, so that only places in the building now leaving are kept.
    savedSwitches.clear();
    for (const Ref<Animator>& animator : loadedObject->FindAllInChildren<Animator>()) {
        std::map<std::string, int>& switches = savedSwitches[PlaceOf(animator->object, loadedObject)];
        for (const AnimatorParameter& parameter : animator->Parameters()) {
            switches[parameter.name] = animator->GetInt(parameter.name);
        }
    }
    DropBuilding();
}

void DynamicContent::DropBuilding() {
    if (loadedObject) loadedObject->Destroy();
    loadedObject = nullptr;
    isLoaded = false;
    // These entries refer to renderers of the destroyed building, so they must not outlive it.
    childCols.clear();
}

void DynamicContent::Build(const Asset<Template>& building) {
    loadedObject = Instantiate(building, {.parent = object, .position = object->Position()});
    RemoveDoubledItems();
    for (const Ref<Animator>& animator : loadedObject->FindAllInChildren<Animator>()) {
        // An animator with nothing saved gets an empty map here and keeps the values of its
        // template.
        for (const auto& [name, value] : savedSwitches[PlaceOf(animator->object, loadedObject)]) {
            animator->SetInt(name, value);
        }
    }
    if (const auto items = loadedObject->FindAllInChildren<DollhouseItem>(); !items.empty()) {
        NetworkRoomManager::Instance()->ClearAllItemsTransferredFromHere(items);
    }
    if (SceneConfig::Instance()) {
        GetStartingColors();
        UpdateTinting();
    }
    // Arms the unlock again for each build, because a fresh building knows nothing of one that was
    // already shown.
    if (comingSoonAnim) animTimer = kUnlockDelaySeconds;
    ShowPrice();
    isLoaded = true;
    // Clearing the request lets Update ask for the building again after a later unload.
    loadRequest = {};
}

// An item that was carried off outlives its building, and must not come back with it.
void DynamicContent::RemoveDoubledItems() {
    for (const Ref<DollhouseItem>& item : loadedObject->FindAllInChildren<DollhouseItem>()) {
        const Ref<UniqueID> id = item->object->Find<UniqueID>();
        if (!id) {
            Log::Warn("No UniqueID on object '", item->object->name, "'");
        } else if (SceneState::IsSinglePlay() && UniqueID::GetCount(id->UniqueName) > 1) {
            item->OnDrag();
            item->object->Destroy();
        }
    }
}

void DynamicContent::ShowPrice() {
    // Inactive objects are searched as well, so that a tag which is switched off can still be
    // found and shown.
    if (const Ref<PriceTagManager> tag = object->FindInChildren<PriceTagManager>(Inactive::Include)) {
        buildingLocked ? tag->ShowTag() : tag->HideTag();
    }
}

void DynamicContent::ComingSoonAnim(bool bInstant) {
    comingSoonAnim = true;
    comingSoonInstant = bInstant || !gin::IsTutorialFinished();
    if (!comingSoonInstant) FollowCam::Instance()->targetObject = object;
    // If the building is not there yet, the timer is left alone and Build starts it.
    if (loadedObject) animTimer = kUnlockDelaySeconds;
}

void DynamicContent::FollowUnlock() {
    if (animTimer <= 0) return;
    animTimer -= Time::Delta();
    // An instant unlock does not wait for the timer. If the time runs out with no building,
    // nothing is played, and Build arms the timer anew.
    if ((animTimer > 0 && !comingSoonInstant) || !loadedObject) return;
    if (const Ref<Animator> animator = loadedObject->Find<Animator>()) {
        animator->SetBool("instant_unlock", comingSoonInstant);
        if (!comingSoonInstant) animator->SetTrigger("unlock");
    }
    // From here on a rebuilt building goes straight to its unlocked state, without the trigger and
    // the delay.
    comingSoonInstant = true;
    animTimer = 0;
}

void DynamicContent::GetStartingColors() {
    // Must run before the first tint of a new building, since Apply works from the colours
    // recorded here. Parts in a decoration slot are left out and keep their own colours.
    childCols = UntintedColor::OfScenery(loadedObject ? *loadedObject : *object);
    std::erase_if(childCols,
                  [](const UntintedColor& part) { return !!part.renderer->object->FindInParents<DecorationSlot>(); });
}

void DynamicContent::UpdateTinting() {
    // SceneConfig must exist here; both callers check for it first.
    for (const UntintedColor& part : childCols) part.Apply(SceneConfig::Instance()->lerpCol);
}

}  // namespace roam
