#pragma once

#include <vector>

#include "core/singleton.h"
#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class Sprite;

/// A level button of the boat puzzle's level select, with the best stars of its level.
class RushHourLevelButton : public Component {
public:
    static void Describe(Type<RushHourLevelButton>& type);
    void SetStars(int stars);

    std::vector<Ref<Image>> stars;
    std::vector<Asset<Sprite>> starSprites;  ///< 0 earned, 1 not earned.
};

/// A stack of cards that turns over when tapped.
class RushHourCardStack : public Component {
public:
    static void Describe(Type<RushHourCardStack>& type);
    void Switch();

    bool active = false;
};

/// The animals around the board: now and then a fish jumps, a penguin or a seal shows off.
class RushHourBgControl : public Singleton<RushHourBgControl> {
public:
    static void Describe(Type<RushHourBgControl>& type);
    void Wake() override;
    void Update() override;
    /// A tap on a penguin or a seal: it answers, and the next show waits.
    void Tapped(bool penguin);
    /// For its animations' events.
    void PlaySound(int clip);

    float timer = 0;  ///< Seconds to the next show.
    Ref<Animator> animator;

private:
    void RestartTimer();
};

/// One water tile of the board, which ripples under a boat.
class RushHourTile : public Component, public CollisionListener {
public:
    static void Describe(Type<RushHourTile>& type);
    void Wake() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;

    Ref<Animator> animator;
};

}  // namespace roam
