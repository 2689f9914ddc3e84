#pragma once

#include "platform/scene/component.h"

namespace roam {

class Animator;
class Collider;
class DollhouseSurface;

/// What the avatar does on a place.
enum class PlaceType { SITTING, LINEDANCE, SITTING_FRONT, SLEEPING };

/// A seat, a bed or a spot in a dance, and who is on it.
class Place : public Component {
public:
    static void Describe(Type<Place>& table);

    PlaceType type = PlaceType::SITTING;
    bool isOccupied = false;  ///< From when the avatar sets out for it.
    Ref<Object> occupiedBy;
    std::vector<Ref<Place>> linkedPlaces;  ///< The other seats of a game for two.
    Ref<Animator> linkedAnimator;          ///< Its bool "occupied" is written,
    Ref<Animator> linkedAnimator2;         ///< and this one's is read.
    Ref<Object> exitPoint;
    Ref<DollhouseSurface> surfaceReference;    ///< Takes nobody else while this is occupied.
    Ref<Collider> target_collider_to_disable;  ///< Off while this or `linkedAnimator2` is occupied.
    int id = 0;                                ///< Within a group of places that is made while playing.

    void Update() override;

private:
    void ShowOccupancy();
};

}  // namespace roam
