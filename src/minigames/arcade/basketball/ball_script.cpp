#include "minigames/arcade/basketball/ball_script.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/audio/audio_system.h"
#include "minigames/arcade/basketball/basketball_game.h"
#include "minigames/arcade/basketball/basketball_rules.h"
#include "minigames/arcade/basketball/score_detector.h"
#include "platform/animation/animator.h"
#include "platform/device/terms.h"
#include "platform/math/random.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr int kThrowSound = 0;
constexpr int kFirstFloorSound = 2;
constexpr int kMissSound = 14;
constexpr const char* kFloorTag = "hoop_floor";

constexpr Vec3 kShadowStartScale{0.8f, 0.8f, 1};
constexpr float kShadowBelowBall = 0.62f;
constexpr float kShadowAboveFloor = 1;

// The computer player throws a little to the left of straight up.
constexpr int kComputerForceMin = 760;
constexpr int kComputerForceMax = 889;
constexpr float kComputerSlantMin = -0.18f;
constexpr float kComputerSlantMax = -0.02f;
constexpr float kComputerPauseMin = 0.5f;
constexpr float kComputerPauseMax = 1.5f;
constexpr float kGreetingLead = 1;  ///< Seconds before its first throw.
constexpr float kChatPause = 4;
constexpr int kChatChances = 4;  ///< One in so many misses makes it say something.

constexpr std::array kGreetings = {"BACKEND_PREDEF_001", "BACKEND_PREDEF_010", "BACKEND_PREDEF_009",
                                   "BACKEND_PREDEF_005"};
constexpr std::array kMissEmoji = {":emoji_03:", ":emoji_07:", ":emoji_08:", ":emoji_12:"};

/// The strongest throw that a swipe can make; a peer's throw beyond it is not a swipe.
constexpr float kStrongestThrow =
    basketball::kSlantBonus * basketball::kSidewaysShare + basketball::kFastestStraightThrow;
constexpr float kThrowTolerance = 1;
/// Sideways against upward for the most slanted swipe that throws: 0.4 x cos 30 degrees over sin 30 degrees.
constexpr float kWidestSlant = 0.7f;
constexpr float kFollowRate = 12;  ///< Share of the gap to the streamed position that the guest closes a second.

void ComputerSays(const std::string& text) {
    if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) lobby->SinglePlayerChatMessage(text, 1);
}

}  // namespace

ROAM_COMPONENT(BallScript);

void BallScript::Describe(Type<BallScript>& type) {
    type.Field("shadowPrefab", &BallScript::shadowPrefab).Required();
    type.Field("shadowScale", &BallScript::shadowScale);
    type.Field("ballSprites", &BallScript::ballSprites);
    type.Field("useShadow", &BallScript::useShadow);
    type.Field("basketballScale", &BallScript::basketballScale);
    type.Field("aiThrowTimer", &BallScript::aiThrowTimer);
    type.Field("ballState", &BallScript::ballState).InspectOnly();
    type.Field("throwForce", &BallScript::throwForce).InspectOnly();
    type.Field("throwDir", &BallScript::throwDir).InspectOnly();
    type.Field("colliderSize", &BallScript::colliderSize).InspectOnly();
    type.Field("reachedHeightLower", &BallScript::reachedHeightLower).InspectOnly();
    type.Field("reachedHeightUpper", &BallScript::reachedHeightUpper).InspectOnly();
    type.Field("isSecondPlayer", &BallScript::isSecondPlayer).InspectOnly();
    type.Field("scored", &BallScript::scored).InspectOnly();
    type.Field("floorHit", &BallScript::floorHit).InspectOnly();
    type.Method("Kill", &BallScript::Kill);
    type.Method("DoSpawn", &BallScript::DoSpawn);
    type.RemoteCall("Throw", &BallScript::Throw).ByAnyone().Position(5000);
    type.RemoteCall("Spawn", &BallScript::Spawn).ByAnyone();
}

bool BallScript::IsPhysicsSide() {
    if (BasketballGame::IsSinglePlayerScene()) return true;
    const Ref<NetSystem> net = NetSystem::Instance();
    return net && net->isCreatedRoom;
}

BasketballGame* BallScript::Game() const { return BasketballGame::Instance().Get(); }

void BallScript::Wake() {
    body = object->Find<Body>();
    circle = object->Find<CircleCollider>();
    sprite = object->Find<SpriteRenderer>();
    animator = object->Find<Animator>();
    view = object->Find<NetworkView>();
}

void BallScript::Start() {
    BasketballGame* game = Game();
    if (!game) return;
    main = game->object;
    floorHoop = game->floorHoop;
    TakeLook();
    Register();
    const auto& spots = game->launchPositions;
    if (spots.size() > 2) object->SetParent(spots[isSecondPlayer ? 2 : 1]);
    if (game->gamePhase != BasketballGame::phase::PRE_START && shadowPrefab) {
        const Vec3 at = object->Position();
        shadow =
            Instantiate(shadowPrefab, {.parent = object->Parent(), .position = Vec3{at.x, at.y - kShadowBelowBall, 0}});
        if (shadow) shadow->SetLocalScale(kShadowStartScale);
    }
    bAllowKill = true;
}

void BallScript::TakeLook() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const size_t row = isSecondPlayer ? 1 : 0;
    if (!lobby || !sprite || row >= lobby->playerChars.size()) return;
    // A character number that came from a peer may lie beyond the sprites: such a ball keeps the template's look.
    const int character = lobby->playerChars[row];
    if (character >= 0 && character < static_cast<int>(ballSprites.size()) && ballSprites[character]) {
        sprite->SetSprite(ballSprites[character]);
    }
}

void BallScript::Register() {
    BasketballGame* game = Game();
    if (!game) return;
    // A streamed ball registers before its first data says whose it is, and then again.
    Ref<Object>& other = isSecondPlayer ? game->basketball : game->basketballOpponent;
    if (other == object) other = nullptr;
    (isSecondPlayer ? game->basketballOpponent : game->basketball) = object;
}

void BallScript::Update() {
    if (chatTimer > 0) chatTimer -= Time::Delta();
    if (!IsPhysicsSide()) FollowStream();
    StepState();
    if (object->Position().y < kRemovalLine) bKill = true;
    if (bKill) Remove();
}

void BallScript::FollowStream() {
    const float delta = Time::Delta();
    if (body) networkTargetPosition += Vec3{body->velocity.x * delta, body->velocity.y * delta, 0};
    // Closing only a frame's share of the gap each frame left the guest's ball a second behind the creator's, below
    // the hoops while the real one fell through them, so that the guest never saw a basket.
    const Vec3 position = object->Position();
    object->SetPosition(position + (networkTargetPosition - position) * std::min(1.0f, kFollowRate * delta));
}

void BallScript::StepState() {
    switch (ballState) {
        case state::SPAWN:
            if (body) body->gravityScale = 0;
            SetRadius(kFullRadius, false);
            Hold();
            if (isSecondPlayer && BasketballGame::HasComputerOpponent()) ThinkAsComputer();
            break;
        case state::SHOOT:
            AudioSystem::PlayMinigameSound(kThrowSound);
            Release();
            if (body) {
                body->gravityScale = kGravityScale;
                if (IsPhysicsSide()) body->AddImpulse(throwDir * static_cast<float>(throwForce));
            }
            ballState = state::FLYUP;
            SetDrawingOrder(kRisingOrder);
            break;
        case state::FLYUP: Fly(); break;
        case state::FLYDOWN: Fall(); break;
        case state::FLOOR: PlaceShadow(); break;
    }
}

void BallScript::Fly() {
    SetDrawingOrder(kRisingOrder);
    if (body) body->gravityScale = kGravityScale;
    const float delta = Time::Delta();
    if (IsPhysicsSide()) basketballScale -= kShrinkRate * delta;
    shadowScale = shadowScale > 0 ? std::max(shadowScale - kShadowShrinkRate * delta, 0.0f) : 0;
    object->SetLocalScale({basketballScale, basketballScale, 0});
    if (shadow) shadow->SetLocalScale({shadowScale, shadowScale, 0});
    if (basketballScale > kHoopDepthSize) return SetRadius(kFullRadius, false);
    basketballScale = kHoopDepthSize;
    object->SetLocalScale({basketballScale, basketballScale, 0});
    colliderSize = kSmallRadius;
    SetRadius(kSmallRadius, true);
    ballState = state::FLYDOWN;
}

void BallScript::Fall() {
    BasketballGame* game = Game();
    if (!game) return;
    // However it lies, a ball does not stay at the hoops' depth for ever: the round waits for every ball to land.
    fallingFor += Time::Delta();
    if (IsPhysicsSide() && fallingFor > kLongestFall) {
        // One that came to rest on a rim is a miss too: a round alone waits for the verdict before the next ball.
        CountMiss();
        if (animator) animator->SetTrigger("fade");
        ballState = state::FLOOR;
        return;
    }
    const float y = object->Position().y;
    if (game->hoopDetectorLeft && y > game->hoopDetectorLeft->Position().y + kAboveSensor) {
        if (sprite && sprite->order != kBehindCenterRim) SetDrawingOrder(kBehindSideRims);
        reachedHeightLower = true;
    }
    if (game->hoopDetectorCenter && y > game->hoopDetectorCenter->Position().y + kAboveSensor) {
        SetDrawingOrder(kBehindCenterRim);
        reachedHeightUpper = true;
        object->SetLayer(kFallingLayer);
    }
    const bool lowEnough = floorHoop && y < floorHoop->Position().y + kColliderAboveFloor;
    if (colliderSize < kFullRadius) {
        if (IsPhysicsSide()) colliderSize += kRadiusGrowth * Time::Delta();
        SetRadius(std::min(colliderSize, kFullRadius), true);
    } else {
        SetRadius(kFullRadius, true);
    }
    if (lowEnough && circle) circle->SetEnabled(true);
    PlaceShadow();
    CheckMiss();
}

void BallScript::CheckMiss() {
    BasketballGame* game = Game();
    if (!game || !game->hoopDetectorCenter) return;
    if (object->Position().y >= game->hoopDetectorCenter->Position().y - kMissBelowCenter) return;
    CountMiss();
}

void BallScript::CountMiss() {
    BasketballGame* game = Game();
    if (!game || scored || !BasketballGame::IsSinglePlayerScene() || ballState != state::FLYDOWN) return;
    if (BasketballGame::HasComputerOpponent()) {
        if (Random::Int(0, kChatChances) == 0 && chatTimer <= 0) {
            ComputerSays(Random::Pick(kMissEmoji));
            chatTimer = kChatPause;
        }
    } else {
        if (game->background) game->background->SetTrigger("miss");
        AudioSystem::PlayMinigameSound(kMissSound);
    }
    game->spawnAllowed = true;
    game->lifes -= 1;
    game->miss = true;
    // Out of play, it fades as it drops: a missed ball that came to rest without its floor contact seen stayed on the
    // court for good, and the next ones piled up on it.
    if (animator) animator->SetTrigger("fade");
    ballState = state::FLOOR;
    game->SetDifficulty();
}

void BallScript::PlaceShadow() {
    if (!shadow || !floorHoop) return;
    const Ref<SpriteRenderer> shade = shadow->Find<SpriteRenderer>();
    if (!shade) return;
    if (!useShadow) {
        shade->color = kWhite.WithAlpha(0);
        return;
    }
    const Vec3 position = object->Position();
    const float floor = floorHoop->Position().y;
    shadow->SetPosition({position.x, floor + kShadowAboveFloor, 0});
    const float size = std::max(0.0f, 0.6f - 0.5f * (position.y - (floor + 1.1f)));
    shadow->SetLocalScale({size, size, 0});
    const float ownAlpha = sprite ? sprite->color.a : 1;
    shade->color = kWhite.WithAlpha(std::min(ownAlpha, floor + 1.1f - position.y + 0.9f));
}

void BallScript::ThinkAsComputer() {
    const bool ready = aiThrowTimer <= 0;
    if (aiThrowTimer > 0) {
        aiThrowTimer -= Time::Delta();
        if (aiThrowTimer < kGreetingLead && bHelloMessage) {
            ComputerSays(Terms::Get(Random::Pick(kGreetings)));
            chatTimer = kChatPause;
            bHelloMessage = false;
        }
    }
    if (!ready) return;
    throwForce = Random::Int(kComputerForceMin, kComputerForceMax + 1);
    throwDir = {Random::Real(kComputerSlantMin, kComputerSlantMax), 1};
    aiThrowTimer = Random::Real(kComputerPauseMin, kComputerPauseMax);
    ballState = state::SHOOT;
    bAllowKill = true;
}

void BallScript::OnContact(Ref<Collider> other) {
    if (other->object->tag != kFloorTag) return;
    if (floorHit < kFloorSounds) {
        AudioSystem::PlayMinigameSound(kFirstFloorSound + floorHit);
        ++floorHit;
    }
    // Physics may bring a ball to the floor before its update has seen it below the rims.
    CountMiss();
    if (animator) animator->SetTrigger("fade");
    ballState = state::FLOOR;
}

void BallScript::Remove() {
    if ((isSecondPlayer && !bAllowKill) || !IsPhysicsSide()) return;
    bKill = false;
    if (shadow) shadow->Destroy();
    if (BasketballGame* game = Game()) {
        if (game->basketball == object) game->basketball = nullptr;
        if (game->basketballOpponent == object) game->basketballOpponent = nullptr;
    }
    if (view && view->Id() != 0) {
        Rooms::Destroy(object);
    } else {
        object->Destroy();
    }
}

void BallScript::End() {
    // A ball that the room removes goes without passing through Remove.
    if (shadow) shadow->Destroy();
    if (BasketballGame* game = Game()) {
        if (game->basketball == object) game->basketball = nullptr;
        if (game->basketballOpponent == object) game->basketballOpponent = nullptr;
    }
}

void BallScript::Kill() { bKill = true; }

void BallScript::Wait() {
    ballState = state::SPAWN;
    // Its own circle is off until it flies, from the first frame on: a ball that falls past the spots as this one
    // appears knocked it away before its first update, and the round waited for ever for a ball that was gone.
    SetRadius(kFullRadius, false);
    if (body) body->gravityScale = 0;
    Hold();
}

void BallScript::Hold() {
    // Only the side that runs the physics keeps it; a guest's copy goes where the stream puts it.
    if (!IsPhysicsSide() || !body) return;
    if (!body->IsKinematic()) body->SetKinematic(true);
    body->velocity = {};
    body->angularVelocity = 0;
}

void BallScript::Release() {
    if (body && body->IsKinematic()) body->SetKinematic(false);
}

void BallScript::DoThrow(float x, float y, float z) {
    if (view) view->Call(To::All, "Throw", Vec3{x, y, z});
}

void BallScript::Throw(Vec3 force, const CallInfo& /*info*/) {
    if (!view || !view->IsMine()) return;
    // Only the guest's waiting ball is thrown this way, and never harder than a swipe can throw it.
    if (!isSecondPlayer || ballState != state::SPAWN) return;
    if (force.y <= 0 || Vec2{force.x, force.y}.Length() > kStrongestThrow + kThrowTolerance) return;
    if (std::abs(force.x) > kWidestSlant * force.y) return;
    Release();
    if (body) {
        body->AddImpulse({force.x, force.y});
        body->gravityScale = kGravityScale;
    }
    ballState = state::FLYUP;
    SetDrawingOrder(kRisingOrder);
}

void BallScript::DoSpawn() {
    bAllowKill = true;
    if (view) view->Call(To::All, "Spawn");
}

void BallScript::Spawn(const CallInfo& /*info*/) {
    if (!view || !view->IsMine()) return;
    bAllowKill = true;
    if (BasketballGame* game = Game()) game->SpawnBall(true);
}

void BallScript::WriteStream(NetworkValues& stream) {
    const Vec2 velocity = body ? body->velocity : Vec2{};
    const float spin = body ? body->angularVelocity : 0;
    stream.Write(static_cast<int>(ballState), object->Position(), velocity, spin, basketballScale, colliderSize,
                 isSecondPlayer, scored);
}

void BallScript::ReadStream(NetworkValues& stream) {
    int received = 0;
    Vec3 position;
    Vec2 velocity;
    float spin = 0;
    float scale = 0;
    float radius = 0;
    bool second = false;
    bool basket = false;
    if (!stream.Read(received, position, velocity, spin, scale, radius, second, basket)) return;
    if (received < static_cast<int>(state::SPAWN) || received > static_cast<int>(state::FLOOR)) return;
    const auto newState = static_cast<state>(received);
    if (newState == state::FLOOR && newState != ballState && animator) animator->SetTrigger("fade");
    ballState = newState;
    networkTargetPosition = position;
    if (body) {
        body->velocity = velocity;
        body->angularVelocity = spin;
    }
    basketballScale = std::clamp(scale, kHoopDepthSize, 1.0f);
    colliderSize = std::clamp(radius, kSmallRadius, kFullRadius);
    isSecondPlayer = second;
    // The side that runs the physics has counted it; a ball is reported once and counted once.
    if (basket && !pointReceived) {
        pointReceived = true;
        ScoreDetector::AddPoint(*this);
    }
    if (!bFirstData) return;
    TakeLook();
    Register();
    bFirstData = false;
}

void BallScript::SetDrawingOrder(int order) {
    if (sprite) sprite->order = order;
}

void BallScript::SetRadius(float radius, bool enabled) {
    if (!circle) return;
    circle->SetRadius(radius);
    circle->SetEnabled(enabled);
}

}  // namespace roam
