#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/storage/json.h"

// How machines hang off items and rooms without the items knowing them. A component takes part by deriving from one of
// these besides Component and overriding what it answers; nothing is registered, and a clone takes part as its
// original.

namespace roam {

class DollhouseItem;

/// Puts itself back as the scene began when the room is reset. It runs after every item of the scene has been reset.
class SceneResetListener {
public:
    virtual void OnSceneReset() = 0;

protected:
    ~SceneResetListener() = default;
};

/// What happens to an item. Each event goes to the components of the item's object and of the objects above it, and,
/// where there is one, of the other object concerned: what the item is held over or dropped on, or the doll. So a
/// listener may hear of another item; `item.object == object` tells its own.
class ItemListener {
public:
    /// A finger picked it up.
    virtual void OnItemTaken(DollhouseItem& /*item*/) {}
    /// Each frame that it is dragged over `below`, or that a tool's nozzle, at `point`, reaches it. True when `below`
    /// works on it there, which keeps a tool sounding.
    virtual bool OnItemHeldOver(DollhouseItem& /*item*/, Object& /*below*/, Vec2 /*point*/) { return false; }
    /// It came to rest on `below`, a surface or a ride.
    virtual void OnItemDroppedOn(DollhouseItem& /*item*/, Object& /*below*/) {}
    virtual void OnItemPutInHand(DollhouseItem& /*item*/, DollhouseItem& /*doll*/) {}
    virtual void OnItemTakenFromHand(DollhouseItem& /*item*/, DollhouseItem& /*doll*/) {}
    /// Each frame that it is held to the doll's head, as food, a drink or a dye is.
    virtual void OnItemUsedOnDoll(DollhouseItem& /*item*/, DollhouseItem& /*doll*/) {}
    /// It came into the zone of a detector on `zone`, dragged or not.
    virtual void OnItemEnteredZone(DollhouseItem& /*item*/, Object& /*zone*/) {}
    /// A saved state was read into it, which may put it somewhere else than where it began.
    virtual void OnItemLoaded(DollhouseItem& /*item*/) {}
    /// It was put back as it began, as by a reset.
    virtual void OnItemReset(DollhouseItem& /*item*/) {}
    /// It was sent back to where it began, at once or flying.
    virtual void OnItemReturned(DollhouseItem& /*item*/) {}
    /// Each frame of a doll that rides `doll.automatronObject`, after its scale is applied: the ride poses it.
    virtual void OnItemCarried(DollhouseItem& /*doll*/) {}
    /// True while it flies on its own, thrown or struck.
    virtual bool IsItemInFlight(const DollhouseItem& /*item*/) const { return false; }
    /// True while no finger may take it indoors, as a ball in flight or just struck.
    virtual bool IsItemOutOfReach(const DollhouseItem& /*item*/) const { return false; }
    /// True keeps it where it stands instead of falling, as a parked bicycle.
    virtual bool HoldsItemInPlace(const DollhouseItem& /*item*/) const { return false; }

protected:
    ~ItemListener() = default;
};

/// Lit from within, so that its room does not darken it.
class LitFromWithin {
protected:
    virtual ~LitFromWithin() = default;
};

/// Not an item, yet it takes the room of one on the floor, so nothing is put down where it stands.
class FloorObstacle {
protected:
    virtual ~FloorObstacle() = default;
};

/// Tells an item's listeners, as `ItemListener` says, each in a guarded callback named `what`. `other` is the object
/// concerned besides the item, if any.
void TellItemListeners(const DollhouseItem& item, const Object* other, const char* what,
                       const std::function<void(ItemListener&)>& event);
/// Whether any of them answers true; all are asked.
bool AskItemListeners(const DollhouseItem& item, const Object* other, const char* what,
                      const std::function<bool(ItemListener&)>& question);

/// Calls the described method of that name on the first component of `target` that has one and takes the arguments,
/// as an animation event does. False when none does.
bool CallDescribed(Object& target, std::string_view method, const std::vector<Json>& arguments = {});

}  // namespace roam
