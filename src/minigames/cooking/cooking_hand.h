#pragma once

#include <type_traits>
#include <vector>

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Collider;
class Label;
class Sprite;
class SpriteRenderer;
class Template;

/// What the cooking games share: a finger that lifts, carries and tilts what it holds, and bites that take the shape
/// of a mouth out of what was made.
namespace cooking {

/// `list[index]`, or an empty value where there is none.
template <class List>
auto At(const List& list, long long index) -> std::decay_t<decltype(list[0])> {
    return index >= 0 && index < static_cast<long long>(list.size()) ? list[index] : std::decay_t<decltype(list[0])>{};
}

/// The pause popup is open: the kitchens take no touches meanwhile, and their clocks stand still.
bool Paused();

/// Every collider at the world point under the primary pointer, in the order that the physics returns them.
std::vector<Ref<Collider>> UnderPointer();
/// Whether one of the colliders belongs to that object.
bool Hits(const std::vector<Ref<Collider>>& hits, const Ref<Object>& object);

/// Keeps what is in hand `lift` units above the finger, in the plane z = 0, and eases its tilt toward `targetAngle`
/// degrees: the turn is (target - current) x frame time x 2, with the current angle taken in -180..180.
void Carry(Object& held, float lift, float targetAngle);

/// The sprite that shows an object: its own, or else that of its first descendant that has one, so that an animator
/// may turn a child while code moves the object.
Ref<SpriteRenderer> Look(const Ref<Object>& object);
void Show(const Ref<Object>& object, const Asset<Sprite>& sprite);
/// The alpha of the object's look, when it has one.
void SetAlpha(const Ref<Object>& object, float alpha);
float Alpha(const Ref<Object>& object);

/// A bite where a finger ate: `spot` loses its circle collider, so it is bitten only once, and a bite made from
/// `bite` is laid at the spot under `holder`. The bite's mask cuts its shape out of what is made to be eaten.
Ref<Object> Bite(const Ref<Object>& spot, const Asset<Template>& bite, const Ref<Object>& holder);
/// The first of the spots under the pointer that can still be bitten, or null.
Ref<Object> BiteSpotUnderPointer(const std::vector<Ref<Object>>& spots);

/// What is eaten, and how.
struct Meal {
    const std::vector<Ref<Object>>& spots;  ///< The places to bite, each once.
    Ref<Object> eaten;                      ///< Hidden after the last bite.
    Ref<Label> prompt;                      ///< Emptied after the last bite.
    Asset<Template> bite;
    Ref<Object> bites;  ///< Where the bites are laid.
    Color crumbs;
    int firstSound, lastSound;  ///< A bite sounds one of these minigame sounds, both included.
};
/// One frame of eating: a press bites one spot under the finger. After the last bite the meal goes and `wait` runs
/// down; true once it has run out.
bool EatFrame(const Meal& meal, int& biteCount, float& wait);

}  // namespace cooking
}  // namespace roam
