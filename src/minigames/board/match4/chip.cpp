/*
 * Moves one chip of the board from its holder to a column and down to its row. Update picks one of
 * four states by drop, pickedUp and column: falling, held under the finger, flying to the chosen
 * column, or going back to chipHolder. RayColumn chooses the column while the chip is held, Drop
 * asks the game for the place on arrival, and Fall then runs until landed. A refused drop clears
 * column, which sends the chip home.
 */
#include "minigames/board/match4/chip.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "minigames/board/match4/match4_game.h"
#include "minigames/board/match4/match4_parts.h"
#include "platform/animation/animator.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr float kLift = 0.8f;         ///< A held chip sits this far above the finger, so that it shows.
constexpr float kHolderReach = 0.1f;  ///< Nearer than this to its holder, a chip is home.
// Smallest distance at which a flight counts as over, however short the frame.
constexpr float kArrived = 0.01f;
constexpr float kGravity = 30;      ///< Units a second squared.
constexpr float kBounce = 0.28f;    ///< Share of the speed that a bounce keeps.
constexpr float kRestSpeed = 1.2f;  ///< Slower than this after a bounce, the chip rests.
constexpr int kDropSound = 2;
constexpr int kFirstHitSound = 3;
constexpr int kBounceSound = 4;

// Depth is left out, so chips drawn at another z still count as arrived.
float Gap(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, a.y - b.y, 0}.Length(); }

void Glow(const Ref<Object>& column, bool on) {
    if (const Ref<Animator> animator = column ? column->Find<Animator>() : nullptr) animator->SetBool("glow", on);
}

}  // namespace

ROAM_COMPONENT(Chip);

void Chip::Describe(Type<Chip>& type) {
    type.Field("colors", &Chip::colors);
    type.Field("dragSpeed", &Chip::dragSpeed);
    type.Field("cellSize", &Chip::cellSize);
    type.Field("bottomRow", &Chip::bottomRow);
    type.Field("type", &Chip::type).InspectOnly();
    type.Field("drag", &Chip::drag).InspectOnly();
    type.Field("drop", &Chip::drop).InspectOnly();
    type.Field("pickedUp", &Chip::pickedUp).InspectOnly();
    type.Field("isAi", &Chip::isAi).InspectOnly();
    type.Field("inMatch", &Chip::inMatch).InspectOnly();
    type.Field("landed", &Chip::landed).InspectOnly();
    type.Method("Kill", &Chip::Kill);
}

void Chip::Wake() {
    sprite = object->Find<SpriteRenderer>();
    animator = object->Find<Animator>();
}

void Chip::SetColor() {
    if (sprite && HasIndex(colors, type)) sprite->SetSprite(colors[type]);
}

void Chip::Kill() { object->Destroy(); }

// Covers a share of the remaining way, so the chip slows down as it nears the target. At a
// dragSpeed of 10 and a frame of 0.02 seconds it goes a fifth of the gap; the clamp keeps a long
// frame from overshooting.
void Chip::MoveToward(Vec3 target, float delta) {
    const Vec3 at = object->Position();
    const float share = std::clamp(dragSpeed * delta, 0.0f, 1.0f);
    object->SetPosition({at.x + (target.x - at.x) * share, at.y + (target.y - at.y) * share, 0});
}

void Chip::Update() {
    const float delta = Time::Delta();
    if (drop) return Fall(delta);
    if (pickedUp) {
        RayColumn();
        const Vec2 finger = PointerWorldPoint();
        return MoveToward({finger.x, finger.y + kLift, 0}, delta);
    }
    if (!column) {
        if (chipHolder && Gap(object->Position(), chipHolder->Position()) > kHolderReach) {
            MoveToward(chipHolder->Position(), delta);
        }
        return;
    }
    const Vec3 at = object->Position();
    const Vec3 target = column->Position();
    const float step = dragSpeed * (isAi ? 2 : 1) * delta;
    const float gap = Gap(at, target);
    // Flies at an even speed and snaps once the rest fits into one step. The lower bound also
    // keeps gap above zero for the divisions below.
    if (gap > std::max(step, kArrived)) {
        object->SetPosition({at.x + (target.x - at.x) * (step / gap), at.y + (target.y - at.y) * (step / gap), 0});
        return;
    }
    object->SetPosition({target.x, target.y, at.z});
    Drop();
}

// Nothing about the chip's fall may start before Land has accepted it, since the column can have
// filled up in the meantime.
void Chip::Drop() {
    const Ref<Match4Game> game = Match4Game::Instance();
    const Ref<Column> slot = column ? column->Find<Column>() : nullptr;
    drag = false;
    if (!game || !slot || !game->Land(*this, slot->posInBoard, row)) {
        // The column filled while the chip flew: it goes home, and may be played again.
        column = nullptr;
        drag = true;
        return;
    }
    drop = true;
    Log::Debug("Connect four chip at ", slot->posInBoard, ",", row);
    // Fall works in local positions, so the column has to be the parent before the next Update.
    object->SetParent(column);
    Glow(column, false);
    AudioSystem::PlayMinigameSound(kDropSound);
    if (sprite) sprite->sortingLayer = SortingLayer::Default;
    fallSpeed = 0;
}

// The floor lies row cells above bottomRow: with bottomRow at -2.5, cells of 1 and row 2 it is
// -0.5. A chip that has landed is left alone.
void Chip::Fall(float delta) {
    if (landed) return;
    const float floor = bottomRow + static_cast<float>(row) * cellSize;
    Vec3 at = object->LocalPosition();
    fallSpeed -= kGravity * delta;
    at.y += fallSpeed * delta;
    if (at.y <= floor) {
        at.y = floor;
        AudioSystem::PlayMinigameSound(bounces == 0 ? kFirstHitSound : kBounceSound);
        ++bounces;
        // A hit at 10 units a second bounces back at 2.8; the next hit leaves about 0.78, which is
        // below kRestSpeed, so the chip rests.
        fallSpeed = -fallSpeed * kBounce;
        if (fallSpeed < kRestSpeed) landed = true;
    }
    object->SetLocalPosition({0, at.y, at.z});
}

// Looks under the chip itself, not the finger, as the chip hangs above it. Over no open column,
// column becomes null, and a chip let go there returns to its holder.
void Chip::RayColumn() {
    const Ref<Match4Game> game = Match4Game::Instance();
    if (!game) return;
    Ref<Object> chosen;
    if (!isAi) {
        const Vec3 at = object->Position();
        for (const Ref<Collider>& hit : Physics::AtPoint({at.x, at.y})) {
            const Ref<Column> slot = hit->object->Find<Column>();
            if (slot && game->CanTake(slot->posInBoard)) chosen = hit->object;
        }
    }
    // All columns are set each time, so the glow leaves the old column as soon as another one, or
    // none, is chosen.
    for (const Ref<Object>& each : game->columns) Glow(each, each == chosen);
    column = chosen;
}

}  // namespace roam
