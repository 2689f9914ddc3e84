/*
 * Answers yes-or-no questions about the scene, surfaces and dolls without changing anything. Some
 * answers come from shared instances such as the room manager, menu and HUD, others from the
 * object passed in. A missing instance or component gives a plain default, mostly false, so
 * callers need not check first.
 */
#include "items/item/scene_rules.h"

#include "avatar/character_renderer.h"
#include "core/game_state.h"
#include "core/hud_state.h"
#include "core/scene_names.h"
#include "items/doll_menu.h"
#include "items/item/dollhouse_item.h"
#include "items/linked_drag.h"
#include "items/place.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scenes.h"

namespace roam {
namespace {

// Follows the chain from the link to the curtain's handle and on to the cloth it drags. Null if
// any step is absent.
Ref<SpriteRenderer> CurtainClothOn(const Object& object) {
    const Ref<LinkedDrag> link = object.Find<LinkedDrag>();
    const Ref<DollhouseItem> handle = link ? link->curtainDrag : nullptr;
    return handle && handle->linkedDragItem ? handle->linkedDragItem->Find<SpriteRenderer>() : nullptr;
}

}  // namespace

bool InDollhouseScene() { return NetworkRoomManager::Instance() && NetworkRoomManager::Instance()->isDollhouse; }

bool InTreehouse() { return Scenes::ActiveName() == kTreehouseScene; }

bool InSlideLesson() { return gin::GetTutorialState() == TutorialState::DOLLNEED; }

bool IsBelowMenuBar(float y, float depth) {
    const Ref<dollmenu> menu = dollmenu::Instance();
    // With no HUD the closest zoom is assumed, which leaves depth unscaled.
    const float zoom = HudState::Current() ? HudState::Current()->zoomFactor : HudState::kClosestZoom;
    // The limit grows with the zoom factor. For a depth of 3 it lies 3 below the menu at the
    // closest zoom, and 6 below at twice that factor.
    return menu && y - menu->object->Position().y <= zoom * -depth / HudState::kClosestZoom;
}

bool IsClosed(Ref<Object> container) {
    const Ref<SpriteRenderer> renderer = container ? container->Find<SpriteRenderer>() : nullptr;
    // A container without a sprite renderer counts as open.
    return renderer && !renderer->IsEnabled();
}

bool IsBehindCurtain(const DollhouseSurface& surface, const std::vector<RayHit>& hits) {
    const Ref<SpriteRenderer> furniture = surface.object->FindInParents<SpriteRenderer>();
    if (!furniture) return false;
    for (const RayHit& hit : hits) {
        const Ref<SpriteRenderer> cloth = CurtainClothOn(*hit.object);
        // The order must be strictly greater, so a cloth on the same order as the furniture does
        // not hide it.
        if (cloth && cloth->order > furniture->order) return true;
    }
    return false;
}

bool SuitsAge(const DollhouseSurface& surface, const CharacterRenderer& look) {
    // Kid is tested before teen, and whoever is neither counts as an adult.
    return look.IsKid() ? surface.usableByKid : look.IsTeen() ? surface.usableByTeen : surface.usableByAdult;
}

bool IsSeatOrBed(const DollhouseSurface& surface) {
    return surface.surfaceType == SurfaceType::SITTING || surface.surfaceType == SurfaceType::SLEEPING;
}

bool IsBodyPart(const DollhouseSurface& surface) {
    const SurfaceType type = surface.surfaceType;
    // Relies on the enum order: a type inserted between L_HAND and TORSO would become a body part
    // too. FACE is tested separately.
    return type == SurfaceType::FACE || (type >= SurfaceType::L_HAND && type <= SurfaceType::TORSO);
}

bool KeepsDollsBusy(const DollhouseSurface& floor) {
    const ActivityType activity = floor.activityType;
    return activity == ActivityType::JUMPING || activity == ActivityType::DANCING ||
           activity == ActivityType::ICESKATING;
}

bool SeatsSideways(const DollhouseSurface& surface) {
    // A surface without a place point, or whose point has no Place, does not seat sideways.
    const Ref<Place> place = surface.placePointReference ? surface.placePointReference->Find<Place>() : nullptr;
    return place && place->type == PlaceType::SITTING;
}

}  // namespace roam
