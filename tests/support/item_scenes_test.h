#pragma once

#include "core/game_state.h"
#include "items/item/dollhouse_item.h"
#include "items/room_manager.h"
#include "items/surface.h"
#include "items/unique_id.h"
#include "platform/scene/scenes.h"
#include "support/engine_test.h"

namespace roam {

/// Three small scenes, "den", "attic" and an outdoor "yard", with a few plain items and a baby.
class ItemScenesTest : public EngineTest {
protected:
    ItemScenesTest() {
        AddContent("templates/kit.yaml", R"(
templates:
  thing:
    SpriteRenderer: {sprite: "emoji:red-apple"}
    BoxCollider: {}
    depthsortobject: {}
    UniqueID: {}
    NetworkView: {}
    DollhouseItem: {}
  cake:
    use: kit/thing
    DollhouseItem: {consumable: true, spriteAnim: ["emoji:birthday-cake", "emoji:shortcake", "emoji:cookie"]}
  doll:
    use: kit/thing
    UniqueID: {UniqueName: doll_tot}
    DollhouseItem: {isDoll: true, isBaby: true, currentDollID: tot}
    Dollhouse_baby: {attachPoints: [hand, hand, hand], clothingAttach: ., head: ., body: ., face: ., blinkface: .,
                     hair: ., hairBow: bow}
    children: [{name: hand, depthsortobject: {}}, {name: bow}]
  surface: {UniqueID: {}, BoxCollider: {size: [2, 1]}, DollhouseSurface: {}}
  stage:
    NetworkRoomManager: {isDollhouse: true}
    children:
      - {name: pool, ItemPool: {}}
      - {use: kit/surface, name: floor, at: [0, -7], BoxCollider: {size: [60, 2]}}
)");
        AddContent("scenes/den.yaml", R"(
- {use: kit/stage}
- {use: kit/surface, name: table, at: [5, -4], DollhouseSurface: {surfaceType: table}}
- {use: kit/surface, name: hook, at: [-5, 0], DollhouseSurface: {surfaceType: attach}}
- {use: kit/thing, name: towel, at: [-5, 0], DollhouseItem: {attachedToSurface: hook}}
- {use: kit/cake, at: [1, -7]}
- {use: kit/doll, at: [3, -7]}
)");
        AddContent("scenes/attic.yaml", "[{use: kit/stage}, {use: kit/doll, at: [3, -7]}]");
        AddContent("scenes/yard.yaml", "[{use: kit/stage, NetworkRoomManager: {isOutside: true}}, {use: kit/doll}]");
        Enter("den");
    }

    /// As the loading screen does it, and on until the dolls are out of limbo.
    void Enter(const std::string& scene) {
        LoadScene(scene);
        Step();
        Room().LoadFromFile();
        Doll().ForceOutOfLimbo();
        Step(2);
    }
    void SaveAndEnter(const std::string& scene) {
        Room().SaveScene();
        Enter(scene);
    }

    static NetworkRoomManager& Room() { return *NetworkRoomManager::Instance(); }
    static DollhouseItem& Item(const std::string& name) { return *UniqueID::Get<DollhouseItem>(name); }
    static DollhouseItem& Cake() { return Item("den/cake"); }
    static DollhouseItem& Doll() { return Item("doll_tot"); }
    static Ref<DollhouseSurface> Surface(const std::string& name) { return UniqueID::Get<DollhouseSurface>(name); }

    static void Move(DollhouseItem& item, Vec3 position) {
        item.JumpTo(position);
        item.isAtOriginalPlace = false;
    }
};

}  // namespace roam
