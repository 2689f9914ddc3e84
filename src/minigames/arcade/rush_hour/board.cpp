// The boat puzzle's board: the level on it, its pieces, their cells, moves, undo and stars.

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "minigames/arcade/rush_hour/rush_hour_car.h"
#include "minigames/arcade/rush_hour/rush_hour_game.h"
#include "minigames/arcade/rush_hour/rush_hour_parts.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/color.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr int kUndoSound = 3;
constexpr int kWinSound = 5;
constexpr float kWinWait = 2.5f;
constexpr Color kStarOff{0.5f, 0.5f, 0.5f, 1};
constexpr float kQuarterTurn = 90;

}  // namespace

// A cell off the grid reads as free, so this check alone does not keep a piece on the board.
bool RushHourGame::Occupied(int x, int y) const { return HasIndex(grid, x) && HasIndex(grid[x], y) && grid[x][y]; }

void RushHourGame::Mark(const rush_hour::Piece& piece, bool occupied) {
    for (const auto& [x, y] : piece.Cells()) {
        if (HasIndex(grid, x) && HasIndex(grid[x], y)) grid[x][y] = occupied;
    }
}

// Fills `carLocations` with one code per piece, at the piece's own cell, and leaves 0 elsewhere.
// It makes no objects: `SpawnCars` and the preview in `SelectLevel` both build from this table.
bool RushHourGame::LoadLevel(int level) {
    const int cells = boardSize + 1;
    // Emptied before the level is parsed, so a level that cannot be read leaves no pieces of the
    // last one behind.
    carLocations.assign(cells, std::vector<int>(cells, 0));
    const std::optional<rush_hour::LevelLine> parsed =
        HasIndex(levelsStrings, level) ? rush_hour::ParseLevel(levelsStrings[level]) : std::nullopt;
    if (!parsed) {
        Log::Error("Boat puzzle level ", level, " is not a level");
        minimumSteps = 0;
        return false;
    }
    minimumSteps = parsed->minimum;
    for (size_t i = 0; i < parsed->pieces.size(); ++i) {
        const rush_hour::Piece& piece = parsed->pieces[i];
        if (!HasIndex(carLocations, piece.x) || !HasIndex(carLocations[piece.x], piece.y)) continue;
        int code = rush_hour::kGoalCode;
        // The first piece is the goal when the level has one; any other gets a random choice among
        // the codes that fit it.
        if (i > 0 || !parsed->hasGoal) {
            const std::vector<int> variants = rush_hour::CodeVariants(piece, level);
            code = variants[Random::Int(0, Count(variants))];
        }
        carLocations[piece.x][piece.y] = code;
    }
    return true;
}

// Makes a car for each code in the table, so `LoadLevel` must have run. Half the code picks the
// template and an odd code stands upright: ordinary codes 8 and 9 both use `cars[4]`, and 9 is
// turned by 90 degrees. The goal lies flat whatever its code.
void RushHourGame::SpawnCars() {
    for (int x = 0; x < Count(carLocations); ++x) {
        for (int y = 0; y < Count(carLocations[x]); ++y) {
            const int code = carLocations[x][y];
            if (code == 0 || !HasIndex(cars, code / 2)) continue;
            const bool vertical = code % 2 == 1 && code != rush_hour::kGoalCode;
            const Vec3 origin = board ? board->Position() : Vec3{};
            const Ref<Object> made = Instantiate(
                cars[code / 2], {.parent = board,
                                 .position = Vec3{gridSize * static_cast<float>(x) + boardOffsetX + origin.x,
                                                  gridSize * static_cast<float>(y) + boardOffsetY + origin.y, 0},
                                 .angle = vertical ? kQuarterTurn : 0});
            const Ref<RushHourCar> car = made ? made->Find<RushHourCar>() : nullptr;
            if (!car) continue;
            car->vertical = vertical;
            // Both positions start equal, so a car that is picked up and let go in place counts as
            // unmoved in `ReleaseSelected`.
            car->gridPosX = car->prevPosX = x;
            car->gridPosY = car->prevPosY = y;
            car->PlaceAt(x, y);
            car->SnapToGrid(true);
            spawnedCars.push_back(car);
        }
    }
}

// Removes cars and level previews alike and gives both tables their size, so it has to run before
// anything reads the grid. It also wipes `carLocations`, which is why a level is loaded after it
// and not before.
void RushHourGame::ClearBoard() {
    for (const Ref<RushHourCar>& car : spawnedCars) {
        if (car) car->object->Destroy();
    }
    for (const Ref<Object>& preview : cardSpawned) {
        if (preview) preview->Destroy();
    }
    const int cells = boardSize + 1;
    carLocations.assign(cells, std::vector<int>(cells, 0));
    grid.assign(cells, std::vector<bool>(cells, false));
    spawnedCars.clear();
    cardSpawned.clear();
    undoSteps.clear();
    selectedCar = nullptr;
}

void RushHourGame::ReleaseSelected() {
    // Cleared before the car is called, so that a second release reached from within these calls
    // finds nothing to do. Calling this with no car held is harmless.
    const Ref<RushHourCar> car = std::exchange(selectedCar, nullptr);
    if (!car) return;
    const bool moved = car->gridPosX != car->prevPosX || car->gridPosY != car->prevPosY;
    car->PlaySound(moved);
    car->selected = false;
    car->SnapToGrid(false);
}

// Adds one turn and one undo step together; `UndoButton` takes both back. The cell given is the
// one the car left.
void RushHourGame::RecordMove(RushHourCar& car, int fromX, int fromY) {
    UseTurn();
    undoSteps.push_back({Ref<RushHourCar>(&car), fromX, fromY});
}

void RushHourGame::UndoButton() {
    if (gameState != state::PLAY || undoSteps.empty()) return;
    ReleaseSelected();
    // Checked again because letting go of a held car runs between the two checks, and `back()`
    // needs an entry.
    if (undoSteps.empty()) return;
    AudioSystem::PlayMinigameSound(kUndoSound);
    const Steps step = undoSteps.back();
    undoSteps.pop_back();
    if (const Ref<RushHourCar> car = step.movedCar) {
        car->Pickup();
        car->PlaceAt(step.movedFromX, step.movedFromY);
        car->SnapToGrid(true);
    }
    currentSteps = std::max(0, currentSteps - 1);
    SetStars();
}

void RushHourGame::UseTurn() {
    // Counted first, since both the star count and the bar are worked out from the new number.
    ++currentSteps;
    stars = rush_hour::StarsFor(stepsMax, currentSteps);
    SetStars();
}

void RushHourGame::SetStars() {
    // The share of moves left: 5 of 20 used fills the bar to 0.75. Past the limit it stays at 0,
    // and a limit of 0 avoids the division.
    const float left = stepsMax > 0 ? static_cast<float>(stepsMax - currentSteps) / static_cast<float>(stepsMax) : 0;
    if (starBar) starBar->SetFillAmount(std::max(0.0f, left));
    for (int i = 0; i < Count(starsMenu); ++i) {
        const Ref<Image>& star = starsMenu[i];
        if (!star) continue;
        star->color = i < stars ? Color{1, 1, 1, 1} : kStarOff;
        const Ref<Object> label = star->object->Child(0);
        const Ref<Label> text = label ? label->Find<Label>() : nullptr;
        // The first star stays to the end; the others say the last move that keeps them.
        if (text && i > 0) text->SetText(std::to_string(rush_hour::LastStepFor(stepsMax, i + 1)));
    }
}

void RushHourGame::Won(RushHourCar& goal) {
    waitTime = kWinWait;
    // Leaving `PLAY` stops the board input in `Update`. The cars stay in place until the wait is
    // over and `EvaluateWin` clears them, so the goal's animation has time to show.
    gameState = state::WIN;
    ReleaseSelected();
    if (goal.animator) goal.animator->SetTrigger("win");
    AudioSystem::PlayMinigameSound(kWinSound);
}

void RushHourGame::BoardInput() {
    if (Input::PointerPressed() && !gin::IsPointerOverUI()) {
        // The first hit that belongs to a car not already held is taken, and the car held before
        // is let go first.
        for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
            const Ref<RushHourCar> car = hit->object->FindInParents<RushHourCar>();
            if (!car || car == selectedCar) continue;
            ReleaseSelected();
            selectedCar = car;
            car->Pickup();
            car->selected = true;
            break;
        }
        TapBackground();
    }
    // Stands outside the check for the UI, so a car let go over a button is still released.
    if (Input::PointerReleased()) ReleaseSelected();
}

// Reports at most one animal per tap, `true` for the penguin and `false` for the seal; other
// things under the pointer are passed over.
void RushHourGame::TapBackground() {
    const Ref<RushHourBgControl> animals = RushHourBgControl::Instance();
    if (!animals) return;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) {
        if (hit->object->tag == "penguin" || hit->object->tag == "seal") {
            animals->Tapped(hit->object->tag == "penguin");
            return;
        }
    }
}

}  // namespace roam
