/*
 * Decides by physics queries where an item may come to rest below a point and whether its
 * neighbours leave room for it. FindSurface looks for the highest fixed surface and leaves MOVE
 * surfaces to FindMoveSurface, which looks for a free carrier. Both cast a ray straight down from
 * surfacePlacingOffset above the point, filter the hits through the small rules above them and
 * return null when nothing suits. AreObjectsNearby instead probes a grid of points around the
 * spot. No field of the item is changed here, so acting on the answer is up to the caller.
 */
#include "avatar/character_renderer.h"
#include "items/depth_sorter.h"
#include "items/doll_menu.h"
#include "items/hooks.h"
#include "items/item/dollhouse_item.h"
#include "items/item/scene_rules.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/log.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"

namespace roam {
namespace {

// Limits the ray outdoors, so that an item does not settle on something more than 2 units below
// its start. Indoors the ray goes on to Physics::kFar.
constexpr float kOutdoorSearchDepth = 2;
/// A bin takes what is let go between these two heights above it.
constexpr float kLeastAboveBin = 1;
constexpr float kMostAboveBin = 4;
/// A picture is about this much taller than the thing that it shows.
constexpr float kPictureMargin = 1.4f;
/// How far a neighbour without a sprite of its own reaches.
constexpr float kDefaultNeighbourReach = 0.6f;

/// Of its own sprite, or else of the last one below it.
Rect SpriteBounds(const DollhouseItem& item, bool preferPetBody) {
    const Ref<SpriteRenderer> own = item.object->Find<SpriteRenderer>();
    // An own sprite without height counts as none, and the children are measured instead.
    if (own && own->Bounds().Height() != 0) return own->Bounds();
    Rect last;
    std::optional<Rect> body;
    for (const Ref<SpriteRenderer> part : item.object->FindAllInChildren<SpriteRenderer>()) {
        last = part->Bounds();
        // For a pet the last part with "body" in its name wins over the last part of all. An item
        // without any sprite gets a default Rect.
        if (preferPetBody && Contains(part->object->name, "body")) body = last;
    }
    return body.value_or(last);
}

bool IsAbove(Vec2 point, const DollhouseSurface& surface) {
    // Looks at all hits, not just the first, so things that lie on the surface do not hide it.
    for (const RayHit& hit : Physics::Ray(point, kStraightDown)) {
        if (hit.object == surface.object) return true;
    }
    return false;
}

bool Fits(const DollhouseItem& item, const DollhouseSurface& surface, float rayY) {
    if (!item.object->Find<SpriteRenderer>()) return true;
    const Rect bounds = SpriteBounds(item, false);
    const float share = item.sizeDetectionFactor * (IsSeatOrBed(surface) ? 0.5f : 1);
    // A limit of 0 means none. A picture 2.8 high with a share of 1 counts as 2.8 / 1.4 = 2 and is
    // refused at a limit of 1.5; on a seat the share is 0.5, so it counts as 1 and passes.
    if (surface.maxObjectHeight != 0 && bounds.Height() / kPictureMargin * share > surface.maxObjectHeight)
        return false;
    // Only the middle of the picture needs support. With a width of 2 and a share of 1 the two
    // rays fall 0.5 to either side of the centre, so a quarter of the width may stick out at each
    // end.
    const float reach = bounds.Width() / 4 * share;
    return IsAbove({bounds.Center().x - reach, rayY}, surface) && IsAbove({bounds.Center().x + reach, rayY}, surface);
}

bool IsAllowedOn(const DollhouseItem& item, const DollhouseSurface& surface) {
    const bool isOpenToAll = surface.surfaceGroup == DollhouseSurface::kAnyGroup;
    if (!isOpenToAll && surface.surfaceGroup != item.placableOnSurfaceGroup) return false;
    // MOVE surfaces have their own search in FindMoveSurface.
    if (IsBodyPart(surface) || surface.surfaceType == SurfaceType::MOVE) return false;
    if (IsSeatOrBed(surface) && item.category == DollhouseItemCategory::FIRE) return false;
    if (!item.isDoll) return !surface.onlyForDolls;
    // A grown doll without a CharacterRenderer has no age to compare, so it is let through.
    return item.isBaby ? surface.usableByBaby : !item.cr || SuitsAge(surface, *item.cr);
}

bool Takes(const DollhouseSurface& surface, const DollhouseItem& item, Vec3 point, Vec2 hitpoint) {
    if (!IsAllowedOn(item, surface)) return false;
    // A floor takes whatever is allowed on it, of any size, and this is also how a doll gets to
    // stand on one.
    if (surface.surfaceType == SurfaceType::FLOOR) return true;
    if (surface.surfaceType == SurfaceType::TRASH) {
        const float height = std::abs(hitpoint.y - point.y);
        // Both limits are exclusive. Let go at y 3 above a bin hit at y 1, the height is 2 and the
        // bin takes it; at exactly 1 or 4 it does not.
        if (!item.isTrashable || height <= kLeastAboveBin || height >= kMostAboveBin) return false;
    } else if (!Fits(item, surface, point.y + item.surfacePlacingOffset)) {
        return false;
    }
    // Apart from floors, which were accepted above, a doll needs a seat, a bed or an ATTACH
    // surface.
    if (!item.isDoll || IsSeatOrBed(surface) || surface.surfaceType == SurfaceType::ATTACH) return true;
    Log::Debug("ACTIVE SURFACE FALSE");
    return false;
}

bool IsBareFloor(const DollhouseSurface& surface) {
    return surface.surfaceType == SurfaceType::FLOOR && surface.activityType == ActivityType::GENERIC;
}

bool IsOverOpenMenu(const DollhouseItem& item, const Object& hit) {
    const Ref<dollmenu> menu = hit.FindInParents<dollmenu>();
    if (!menu || !menu->isOpened) return false;
    // Judged by where the item is now, not by the point that is being searched.
    const float y = item.object->Position().y;
    return NetworkRoomManager::IsOutdoors() ? IsBelowMenuBar(y, kMenuEntryDepth) : y <= kMenuStripTop;
}

bool IsFreeCarrierFor(const DollhouseItem& item, const DollhouseSurface& surface) {
    if (surface.surfaceType != SurfaceType::MOVE || surface.isOccupiedSitting) return false;
    // An item with a MOVE surface of its own must not end up carrying itself.
    if (surface.object->FindInParents<DollhouseItem>() == &item) return false;
    if (surface.surfaceGroup == item.placableOnSurfaceGroup) return true;
    return surface.surfaceGroup == DollhouseSurface::kAnyGroup && item.category != DollhouseItemCategory::STICKYNOTES;
}

/// Whether `other` takes the room of an item that would stand at height `y` and needs `clearance` around it.
bool Crowds(const Object& other, const DollhouseItem& item, float y, float clearance) {
    const Ref<DollhouseItem> neighbour = other.Find<DollhouseItem>();
    const Ref<SpriteRenderer> picture = other.Find<SpriteRenderer>();
    const bool hasLook = static_cast<bool>(other.Find<CharacterRenderer>());
    // An item counts if it has a picture or is a pet. A neighbour that has only a
    // CharacterRenderer is in the way of things but not of other dolls.
    const bool counts = neighbour && (picture || (hasLook && !item.isDoll) || neighbour->isPet);
    if (!counts && !other.FindInParents<FloorObstacle>()) return false;
    // What is shut away in a closed container takes no room.
    if (neighbour && IsClosed(neighbour->containerReference)) return false;
    const Ref<depthsortobject> sorter = other.FindInChildren<depthsortobject>();
    if (!sorter || !sorter->depthPoint) return false;
    const float reach = picture ? picture->Bounds().Height() : kDefaultNeighbourReach;
    // Compares depths on the floor, not the pictures. With a clearance of 1, a neighbour without a
    // sprite is in the way when its depth point is less than 1.6 from y. One with a
    // CharacterRenderer is in the way at any depth.
    return hasLook || std::abs(sorter->depthPoint->Position().y - y) < clearance + reach;
}

}  // namespace

// hitpoint has a meaning only when a surface is returned; it can hold a rejected hit after a null
// result.
Ref<DollhouseSurface> DollhouseItem::FindSurface(Vec3 point, Vec3& hitpoint, bool forceDrop) {
    const float length = NetworkRoomManager::IsOutdoors() ? kOutdoorSearchDepth : Physics::kFar;
    const std::vector<RayHit> hits = Physics::Ray({point.x, point.y + surfacePlacingOffset}, kStraightDown, length);
    hitpoint = {};
    Ref<DollhouseSurface> highest;
    bool isOverMenu = false;
    for (const RayHit& hit : hits) {
        if (IsOverOpenMenu(*this, *hit.object)) {
            Log::Debug("DOLLMENU HIT");
            isOverMenu = true;
        }
        // Hits come from the top down, so the first that takes it is the highest. What lies on a floor is as high.
        const bool isOpen = !highest || (IsBareFloor(*highest) && hit.point == hitpoint.XY());
        const Ref<DollhouseSurface> surface = isOpen ? hit.object->Find<DollhouseSurface>() : nullptr;
        if (!surface || !Takes(*surface, *this, point, hit.point)) continue;
        // A forced drop may also land in a closed container.
        if (!forceDrop && IsClosed(surface->containerReference)) continue;
        highest = surface;
        hitpoint = hit.point;
    }
    // A find behind a curtain ends the search with nothing instead of falling back to a lower
    // surface. An open menu only stops dolls; other items drop past it.
    if (!highest || IsBehindCurtain(*highest, hits) || (isOverMenu && isDoll)) return nullptr;
    return highest;
}

Ref<DollhouseSurface> DollhouseItem::FindMoveSurface(Vec3 point, float maxDistance) {
    if (isBaby) return nullptr;
    const std::vector<RayHit> hits = Physics::Ray({point.x, point.y + surfacePlacingOffset}, kStraightDown);
    for (const RayHit& hit : hits) {
        const Ref<DollhouseSurface> surface = hit.object->Find<DollhouseSurface>();
        if (!surface || !IsFreeCarrierFor(*this, *surface) || IsBehindCurtain(*surface, hits)) continue;
        const Ref<DollhouseItem> carrier = hit.object->FindInParents<DollhouseItem>();
        const bool isHidden = carrier && IsClosed(carrier->containerReference);
        const bool isRefused = isDoll ? cr && !SuitsAge(*surface, *cr) : surface->onlyForDolls && !isHidden;
        // The first carrier that refuses the item ends the search, so the item does not slip
        // through to one below. Carriers that are hidden or have no moveSpot are merely passed
        // over.
        if (isRefused) return nullptr;
        if (isHidden || !surface->moveSpot) continue;
        // Measured from the item's present position, not from point. With the item at y 2 and the
        // spot at y 1.5 the distance is 0.5, which is near enough for a maxDistance of 1.
        if (object->Position().y - surface->moveSpot->Position().y < maxDistance) return surface;
    }
    return nullptr;
}

bool DollhouseItem::AreObjectsNearby(Vec3 point) {
    const Rect bounds = SpriteBounds(*this, isPet);
    // Moves the centre of the picture along to the point. An item at x 1 whose picture is centred
    // on 1.2 has its middle at 5.2 when tested for x 5.
    const float middle = bounds.Center().x + point.x - object->Position().x;
    const float reach = bounds.Width() / 2 * sizeDetectionFactor;
    const float clearance = bounds.Height() * sizeDetectionFactor;
    // Five rows by three columns. With a clearance of 2 the rows lie at -1, -0.5, 0, 0.5 and 1
    // from the point, so a neighbour can be found at the edges as well as in the middle.
    for (const float row : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f}) {
        for (const float x : {point.x, middle - reach, middle + reach}) {
            for (const Ref<Collider> hit : Physics::AtPoint({x, point.y + clearance * row})) {
                if (hit->object != object && Crowds(*hit->object, *this, point.y, clearance)) return true;
            }
        }
    }
    return false;
}

}  // namespace roam
