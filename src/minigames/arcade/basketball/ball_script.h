#pragma once

#include <vector>

#include "platform/physics/collision_listener.h"
#include "platform/resources/asset.h"
#include "platform/rooms/listeners.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class BasketballGame;
class Body;
class CircleCollider;
class NetworkView;
class Sprite;
class SpriteRenderer;
class Template;

/// One basketball. It rises and shrinks toward the hoops in the distance, may be caught by them once it is small
/// enough and falling, and fades away on the floor. In a room only the creator's copy simulates; the guest's follows
/// the stream.
class BallScript : public Component, public CollisionListener, public StreamListener {
public:
    enum class state { SPAWN, SHOOT, FLYUP, FLYDOWN, FLOOR };

    static constexpr float kHoopDepthSize = 0.52f;  ///< The drawn size at which a ball is as far away as the hoops.
    static constexpr float kShrinkRate = 0.4f;      ///< Size a second, while rising.
    static constexpr float kShadowShrinkRate = 8;
    static constexpr float kGravityScale = 4;
    static constexpr float kFullRadius = 0.85f;
    static constexpr float kSmallRadius = 0.1f;
    static constexpr float kRadiusGrowth = 8;  ///< Units a second.
    static constexpr float kAboveSensor = 0.2f;
    static constexpr float kMissBelowCenter = 0.4f;
    static constexpr float kColliderAboveFloor = 2;
    static constexpr float kRemovalLine = -10;
    static constexpr int kRisingOrder = 4;
    static constexpr int kBehindSideRims = 2;
    static constexpr int kBehindCenterRim = 1;
    static constexpr int kFallingLayer = 20;
    static constexpr int kFloorSounds = 3;
    static constexpr float kLongestFall = 5;  ///< Seconds.

    static void Describe(Type<BallScript>& type);

    Ref<Object> main;
    Ref<Object> floorHoop;
    Ref<Object> shadow;
    Asset<Template> shadowPrefab;
    float shadowScale = 1;
    std::vector<Asset<Sprite>> ballSprites;  ///< By character.
    bool useShadow = true;
    state ballState = state::SPAWN;
    int throwForce = 0;
    Vec2 throwDir;
    float basketballScale = 0.8f;
    float colliderSize = kFullRadius;
    bool reachedHeightLower = false;
    bool reachedHeightUpper = false;
    bool isSecondPlayer = false;
    bool scored = false;
    bool pointReceived = false;  ///< On the room's guest: the stream has reported this ball's basket, which is counted.
    bool bFirstData = true;
    bool bAllowKill = false;
    bool bKill = false;
    int floorHit = 0;
    float aiThrowTimer = 2;
    Vec3 networkTargetPosition;
    float chatTimer = 3;
    bool bHelloMessage = false;

    void Wake() override;
    void Start() override;
    void Update() override;
    void End() override;

    void OnContact(Ref<Collider> other) override;
    void WriteStream(NetworkValues& stream) override;
    void ReadStream(NetworkValues& stream) override;

    /// The room's guest throws its own ball through its owner.
    void DoThrow(float x, float y, float z);
    void Throw(Vec3 force, const CallInfo& info);
    void DoSpawn();
    void Spawn(const CallInfo& info);
    /// The end of the fade.
    void Kill();
    /// Puts the ball at rest where it stands, to wait for its throw: nothing that falls past it moves it.
    void Wait();

    /// This side simulates the ball: the room's creator, or a scene played alone.
    static bool IsPhysicsSide();

private:
    BasketballGame* Game() const;
    void TakeLook();
    void Register();
    void FollowStream();
    void StepState();
    void Fly();
    void Fall();
    void CheckMiss();
    /// A falling ball that has not scored is a miss, once.
    void CountMiss();
    void PlaceShadow();
    void ThinkAsComputer();
    void Remove();
    void SetDrawingOrder(int order);
    void SetRadius(float radius, bool enabled);
    /// A waiting ball is still, and nothing pushes it; a thrown one is free again.
    void Hold();
    void Release();

    Ref<Body> body;
    Ref<CircleCollider> circle;
    Ref<SpriteRenderer> sprite;
    Ref<Animator> animator;
    Ref<NetworkView> view;
    float fallingFor = 0;  ///< Seconds at the hoops' depth.
};

}  // namespace roam
