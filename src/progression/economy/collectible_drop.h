#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "player/hooks.h"

namespace roam {

/// A heart, coin or point of experience that pops out, bounces, and is collected by a tap or by itself.
class CollectibleDrop : public Component, public Collectible {
public:
    enum class CollectibleType { XP, COIN, GIFT, HEART };

    static void Describe(Type<CollectibleDrop>& table);

    CollectibleType type = CollectibleType::XP;
    bool isHeart = false;  ///< Flies to the heart meter when tapped.
    Asset<Template> effect;
    Asset<Sound> pickUpSound;
    Asset<Sound> spawnSound;

    // Its maker may call one of these three. Each puts it in front of the scene, as part of a gift.
    void DelayedClick() override;
    void FromGiftBox() override;
    void InstantClick() override;

    void Click();
    /// The end of the pick-up animation: gives the reward.
    void PickUp();

    void Start() override;
    void Update() override;

private:
    void DrawInFront();
    void AimAtFloor();
    void Bounce();
    void Rest();
    void BeginFlight();
    void Fly();
    bool IsTouched() const;
    void PlayPickUp();

    Vec3 targetPosition;  ///< Only its height matters for the landing.
    Vec3 velocity;
    bool finished = false;  ///< With bouncing.
    bool isClicked = false;
    bool bGiftScreen = false;
    bool bDelayedClick = false;
    bool isPickedUp = false;
    float clickDelay = 0.5f;
    Vec3 start;  ///< The ends of a heart's flight.
    Vec3 target;
    float flyTimer = 0;
    float timer = 0;  ///< Seconds at rest.
};

}  // namespace roam
