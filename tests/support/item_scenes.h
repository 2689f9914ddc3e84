#pragma once

#include <utility>

namespace roam {

/// Three small scenes, "den", "attic" and an outdoor "yard", with a few plain items and a baby: content files by path.
inline constexpr std::pair<const char*, const char*> kItemScenes[] = {
    {"templates/kit.yaml", R"(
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
)"},
    {"scenes/den.yaml", R"(
- {use: kit/stage}
- {use: kit/surface, name: table, at: [5, -4], DollhouseSurface: {surfaceType: table}}
- {use: kit/surface, name: hook, at: [-5, 0], DollhouseSurface: {surfaceType: attach}}
- {use: kit/thing, name: towel, at: [-5, 0], DollhouseItem: {attachedToSurface: hook}}
- {use: kit/cake, at: [1, -7]}
- {use: kit/doll, at: [3, -7]}
)"},
    {"scenes/attic.yaml", "[{use: kit/stage}, {use: kit/doll, at: [3, -7]}]"},
    {"scenes/yard.yaml", "[{use: kit/stage, NetworkRoomManager: {isOutside: true}}, {use: kit/doll}]"},
};

}  // namespace roam
