#pragma once

#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text.h"
#include "support/engine_test.h"

namespace roam {

/// An empty indoor dollhouse scene, whose manager spawns and saves nothing.
class ItemTest : public EngineTest {
public:
    /// A started item. `more` holds further keys of its object.
    Ref<DollhouseItem> Item(const std::string& name, Vec2 at = {-20, 0}, const std::string& more = "") {
        const Ref<Object> made = Spawn(Concat("{use: items/", name, ", at: [", at.x, ", ", at.y, "], ", more, "}"));
        Step();
        return made->Find<DollhouseItem>();
    }

    /// A doll without a look.
    Ref<DollhouseItem> Doll() {
        return Item("ball", {-30, 0}, "DollhouseItem: {isDoll: true, currentDollID: mom, sittingPosition: .}");
    }

    Ref<DollhouseSurface> Surface(const std::string& name, const std::string& more) {
        return Spawn(Concat("{use: surfaces/", name, ", ", more, "}"))->Find<DollhouseSurface>();
    }

    static void Drop(Ref<DollhouseItem> item, Vec2 at) {
        item->JumpTo(at);
        item->OnDrag();
        item->isAtOriginalPlace = item->stillFalling = false;
        item->DropToGround();
        item->OnPlaced();
    }

    Ref<NetworkRoomManager> manager =
        Spawn("{name: manager, NetworkRoomManager: {isDollhouse: true, enabled: false}}")->Find<NetworkRoomManager>();
};

}  // namespace roam
