#pragma once

#include "minigames/arcade/rush_hour/rush_hour_levels.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class SoundSource;

/// One piece of the boat puzzle: a boat, a barge or an animal two or three cells long that slides along its own axis
/// while the finger holds it, never onto another piece or off the board. Its position is local to the board, whose
/// origin is the centre of cell (0, 0).
class RushHourCar : public Component {
public:
    static void Describe(Type<RushHourCar>& type);

    enum class type { CAR, TRUCK, PURPLECARGO, GOAL_CAR, WHALE, SEALION, BEAR, SUB };

    void Wake() override;
    void Start() override;
    void Update() override;

    /// The finger took it: its cells are free while it slides.
    void Pickup();
    /// Onto the nearest cell; unless `undo`, a new cell is a move that can be taken back.
    void SnapToGrid(bool undo);
    void PlaySound(bool moved);
    /// An index kept on the board.
    int GetPos(int pos) const;
    /// Its animation's "oops" ended.
    void OopsReset();

    int Length() const;
    rush_hour::Piece Piece() const;
    /// Where it stands, on the board, with its anchor at (x, y).
    Vec3 AnchorPosition(int x, int y) const;
    /// Takes it to that anchor at once.
    void PlaceAt(int x, int y);

    bool selected = false;
    bool vertical = false;
    int gridPosX = 0;
    int gridPosY = 0;
    int prevPosX = 0;
    int prevPosY = 0;
    float moveSpeed = 14;  ///< Scene units a second.
    Vec3 targetPos;
    bool ship = false;  ///< It rocks the water tiles it crosses.
    float moveTimer = 0;
    float animTimer = 0;
    bool oops = false;
    type carType = type::CAR;
    Ref<Animator> animator;
    Ref<SoundSource> engine;  ///< Its own loop, heard while it slides.

private:
    void Drag(float delta);
    void Wave(float delta);
    float GridSize() const;
    int BoardSize() const;
    bool animatorReady = false;
};

}  // namespace roam
