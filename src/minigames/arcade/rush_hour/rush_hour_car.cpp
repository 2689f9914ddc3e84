/*
 * Keeps one piece of the board at an anchor cell and turns the finger's position into a slide
 * along its axis. Pickup frees the piece's cells in the game's grid and notes the starting anchor,
 * Update runs Drag while `selected` is set, and SnapToGrid settles the piece and marks its cells
 * again. That order matters, because Drag finds its room in the shared grid and moves the anchor
 * as it goes. Both ends of a drag convert between scene units and cells through the same grid size
 * and piece length.
 */
#include "minigames/arcade/rush_hour/rush_hour_car.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "minigames/arcade/rush_hour/rush_hour_game.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_source.h"
#include "platform/math/random.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr float kSoundHold = 0.2f;  ///< Seconds the engine goes on after the piece stops.
// Seconds before the goal boat's first wave; Wave draws each later wait from the pair below.
constexpr float kFirstWave = 15, kLastFirstWave = 25;
constexpr float kWaveFrom = 15, kWaveTo = 30;

/// Minigame sounds of a piece's kind when it was dropped on a new cell and when it went back to its own; -1: none.
struct KindSounds {
    int moved = -1;
    int stayed = -1;
};

// Kinds not listed get -1 twice, which PlaySound treats as silence.
KindSounds SoundsOf(RushHourCar::type kind) {
    using T = RushHourCar::type;
    switch (kind) {
        case T::PURPLECARGO: return {15, 16};
        case T::WHALE: return {11, 12};
        case T::SEALION: return {10, 9};
        case T::BEAR: return {7, 8};
        case T::SUB: return {13, 14};
        default: return {};
    }
}

}  // namespace

ROAM_COMPONENT(RushHourCar);

void RushHourCar::Describe(Type<RushHourCar>& type) {
    type.Field("carType", &RushHourCar::carType);
    type.Field("moveSpeed", &RushHourCar::moveSpeed);
    type.Field("ship", &RushHourCar::ship);
    type.Field("animator", &RushHourCar::animator);
    type.Field("engine", &RushHourCar::engine);
    type.Field("selected", &RushHourCar::selected).InspectOnly();
    type.Field("vertical", &RushHourCar::vertical).InspectOnly();
    type.Field("gridPosX", &RushHourCar::gridPosX).InspectOnly();
    type.Field("gridPosY", &RushHourCar::gridPosY).InspectOnly();
    type.Field("prevPosX", &RushHourCar::prevPosX).InspectOnly();
    type.Field("prevPosY", &RushHourCar::prevPosY).InspectOnly();
    type.Field("oops", &RushHourCar::oops).InspectOnly();
    type.Method("OopsReset", &RushHourCar::OopsReset);
}

void RushHourCar::Wake() {
    if (!animator) animator = object->Find<Animator>();
    animTimer = Random::Real(kFirstWave, kLastFirstWave);
}

void RushHourCar::Start() {
    // Spawning sets the flag between wake and start.
    if (animator) animator->SetBool("vertical", vertical);
    animatorReady = true;
}

// A new kind counts as two cells unless it is listed here. The anchor arithmetic elsewhere handles
// only lengths 2 and 3.
int RushHourCar::Length() const {
    switch (carType) {
        case type::TRUCK:
        case type::PURPLECARGO:
        case type::WHALE:
        case type::SUB: return 3;
        default: return 2;
    }
}

rush_hour::Piece RushHourCar::Piece() const {
    return {.x = gridPosX, .y = gridPosY, .vertical = vertical, .length = Length()};
}

// Without a game the size is 1 rather than 0, because SnapToGrid divides by it.
float RushHourCar::GridSize() const {
    const Ref<RushHourGame> game = RushHourGame::Instance();
    return game ? game->gridSize : 1;
}

int RushHourCar::BoardSize() const {
    const Ref<RushHourGame> game = RushHourGame::Instance();
    return game ? game->boardSize : rush_hour::kBoardSize;
}

int RushHourCar::GetPos(int pos) const { return std::clamp(pos, 0, BoardSize()); }

Vec3 RushHourCar::AnchorPosition(int x, int y) const {
    const float g = GridSize();
    // A two-cell piece's anchor is its first cell, so it stands half a cell further along its axis.
    const float half = Length() == 2 ? g / 2 : 0;
    // A three-cell piece is anchored at its middle cell and needs no shift. With 1.5 units a cell,
    // a horizontal piece at (2, 4) stands at (3.75, 6) if two cells long and at (3, 6) if three.
    return {g * static_cast<float>(x) + (vertical ? 0 : half), g * static_cast<float>(y) + (vertical ? half : 0), 0};
}

// Leaves the occupancy grid alone, so the caller must clear the old cells and mark the new ones.
void RushHourCar::PlaceAt(int x, int y) {
    gridPosX = x;
    gridPosY = y;
    targetPos = AnchorPosition(x, y);
    object->SetLocalPosition(targetPos);
}

void RushHourCar::Pickup() {
    // The loop starts silent at a random point; Drag raises the volume once the piece has
    // somewhere to go.
    if (engine) {
        const Asset<Sound>& clip = engine->GetSound();
        engine->volume = 0;
        engine->SetEnabled(true);
        if (clip) engine->Seek(Random::Real(0, clip->Length()));
    }
    prevPosX = gridPosX;
    prevPosY = gridPosY;
    // Must happen before the first Drag: that changes the anchor, and clearing afterwards would
    // free the wrong cells.
    if (const Ref<RushHourGame> game = RushHourGame::Instance()) game->Mark(Piece(), false);
    PlaceAt(gridPosX, gridPosY);
}

// Works from the object's local position along the axis, not from the stored anchor, so the object
// must already stand near the cell it should take.
void RushHourCar::SnapToGrid(bool undo) {
    const float g = GridSize();
    const int length = Length();
    const Vec3 at = object->LocalPosition();
    // The piece's first cell as a fraction: a two-cell piece at 3.75 with 1.5 units a cell gives
    // 2.5 - 0.5 = 2.
    const float along = (vertical ? at.y : at.x) / g - static_cast<float>(length - 1) / 2;
    const rush_hour::Piece before{.x = prevPosX, .y = prevPosY, .vertical = vertical, .length = length};
    const int start = rush_hour::SnapStart(along, before.Start(), length, BoardSize());
    const int anchor = start + (length == 3 ? 1 : 0);
    const int across = GetPos(vertical ? gridPosX : gridPosY);
    PlaceAt(vertical ? across : anchor, vertical ? anchor : across);
    const Ref<RushHourGame> game = RushHourGame::Instance();
    if (!game) return;
    // Whether it was a move is decided by the cell it came to rest on, so that what counts is what undo takes back.
    if (!undo && (gridPosX != prevPosX || gridPosY != prevPosY)) game->RecordMove(*this, prevPosX, prevPosY);
    // Piece() reads the anchor PlaceAt has just set, so these are the cells it rests on, whether
    // or not it moved.
    game->Mark(Piece(), true);
}

void RushHourCar::PlaySound(bool moved) {
    if (Random::Int(0, 2) != 1) return;
    const KindSounds sounds = SoundsOf(carType);
    const int clip = moved ? sounds.moved : sounds.stayed;
    if (clip >= 0) AudioSystem::PlayMinigameSound(clip);
}

void RushHourCar::OopsReset() { oops = false; }

void RushHourCar::Update() {
    const float delta = Time::Delta();
    if (carType == type::GOAL_CAR) Wave(delta);
    if (!selected) {
        // Letting go silences the engine here, on the next update, since SnapToGrid does not touch
        // it.
        if (engine && engine->IsEnabled()) engine->SetEnabled(false);
        return;
    }
    Drag(delta);
}

void RushHourCar::Wave(float delta) {
    animTimer -= delta;
    if (animTimer > 0) return;
    if (animator) animator->SetTrigger("wave");
    animTimer = Random::Real(kWaveFrom, kWaveTo);
}

void RushHourCar::Drag(float delta) {
    const Ref<RushHourGame> game = RushHourGame::Instance();
    if (!game) return;
    const float g = GridSize();
    const int length = Length();
    const float centre = static_cast<float>(length - 1) / 2;
    // The finger is in world space and the piece in board space; taking off the origin alone is
    // enough only while the board is neither turned nor scaled.
    const Vec3 boardOrigin = object->Parent() ? object->Parent()->Position() : Vec3{};
    const Vec2 finger = PointerWorldPoint();
    const float wanted = vertical ? finger.y - boardOrigin.y : finger.x - boardOrigin.x;
    if (moveTimer > 0) moveTimer = std::max(0.0f, moveTimer - delta);

    // The piece may go as far as the free water either side of it, and no further however long the frame.
    Vec3 at = object->LocalPosition();
    const float along = (vertical ? at.y : at.x) / g - centre;
    // Looks along the piece's own row or column. Its own cells read as free because Pickup cleared
    // them.
    const rush_hour::Span span = rush_hour::FreeSpan(along, length, BoardSize(), [&](int cell) {
        return vertical ? !game->Occupied(gridPosX, cell) : !game->Occupied(cell, gridPosY);
    });
    const float lowest = g * (static_cast<float>(span.low) + centre);
    // The last cell the piece may start on is `high - length + 1`. For two cells in a span of 1 to
    // 4 that is 3, so its centre may run from 2.25 to 5.25 at 1.5 units a cell.
    const float highest = g * (static_cast<float>(span.high - length + 1) + centre);
    const float target = std::clamp(wanted, lowest, highest);
    const float now = vertical ? at.y : at.x;

    // The goal boat bumps into what holds it on its left, once until its animation is over.
    const bool heldLeft = !vertical && wanted < lowest && span.low > 0 && now <= lowest;
    // `gridPosX` still holds the previous frame's anchor. The boat must have left the column it
    // was picked up in, so pushing against a neighbour it already touched does nothing.
    if (carType == type::GOAL_CAR && heldLeft && !oops && gridPosX != prevPosX) {
        oops = true;
        if (animator) animator->SetTrigger("oops");
    }

    if (engine) {
        if (target != now) {
            engine->volume = 1;
            // Renewed on every frame with distance left, so the countdown only takes effect once
            // the piece has reached its target.
            moveTimer = kSoundHold;
        } else if (moveTimer <= 0) {
            engine->volume = 0;
        }
    }

    // Limits the speed: at 14 units a second and a 0.02 s frame the piece covers at most 0.28
    // units, so a target 1 unit away takes four frames.
    const float step = moveSpeed * delta;
    const float next = now + std::clamp(target - now, -step, step);
    const float across = g * static_cast<float>(vertical ? gridPosX : gridPosY);
    at = vertical ? Vec3{across, next, 0} : Vec3{next, across, 0};
    object->SetLocalPosition(at);
    targetPos = vertical ? Vec3{across, target, 0} : Vec3{target, across, 0};

    // The anchor follows the nearest cell, so that the goal boat wins as soon as it is at the exit.
    const rush_hour::Piece before{.x = prevPosX, .y = prevPosY, .vertical = vertical, .length = length};
    // `prevPosX` and `prevPosY` stay at the pickup cell meanwhile, which lets SnapToGrid tell a
    // move from a return.
    const int anchor =
        rush_hour::SnapStart(next / g - centre, before.Start(), length, BoardSize()) + (length == 3 ? 1 : 0);
    (vertical ? gridPosY : gridPosX) = anchor;
    // The goal boat is two cells long, so the exit is compared with its first cell, not its
    // leading one. This runs on each dragged frame, and outside PLAY standing at the exit reports
    // nothing.
    if (carType == type::GOAL_CAR && game->gameState == RushHourGame::state::PLAY && gridPosX == rush_hour::kExitX &&
        gridPosY == rush_hour::kExitY) {
        game->Won(*this);
    }
}

}  // namespace roam
