/*
 * Claims a place for the character, walks it there and settles it. GoToPlace releases the previous
 * place, marks the new one occupied at once and calls SetOut; ArriveAtPlace snaps the character
 * onto it and either joins the line dance or takes the seat, after which it may start a table
 * game. goToPlace holds the claim from departure until FreePlace, and must be set when
 * ArriveAtPlace runs.
 */
#include "core/game_state.h"
#include "items/place.h"
#include "platform/math/random.h"
#include "platform/skeleton/skeleton.h"
#include "platform/text.h"
#include "player/controller/animations.h"
#include "player/follow_cam.h"
#include "player/player_controller.h"

namespace roam {

namespace {

constexpr float kSideSittingPace = 0.85f;
constexpr float kFrontSittingPace = 0.7f;
constexpr int kLineDanceFigures = 3;
constexpr int kLineDanceLength = 1024;  // Figures, each danced twice.

}  // namespace

void PlayerControlMain::GoToPlace(Ref<Place> place) {
    // Both calls release goToPlace, so they come before the new claim; after it they would free
    // the place just taken.
    if (IsAtRest()) StandUp();
    FreePlace();
    walkPath.clear();
    place->isOccupied = true;
    place->occupiedBy = object;
    goToPlace = place;
    targetPosition = place->object->Position();
    SetOut();
}

void PlayerControlMain::FreePlace() {
    if (goToPlace) goToPlace->isOccupied = false;
    goToPlace = nullptr;
}

void PlayerControlMain::StandUp() {
    bSit = bSleep = bDance = false;
    FreePlace();
    Side().Play(kSideWalk, true);
    Front().Play(kFrontIdle, true);
}

void PlayerControlMain::ArriveAtPlace() {
    const Place& place = *goToPlace;
    targetPosition = place.object->Position();
    object->SetPosition(targetPosition);
    if (place.type == PlaceType::LINEDANCE) {
        JoinLineDance();
        return;
    }
    TakeSeat(place);

    // Only the first linked place counts, and a game starts only if that one is occupied too.
    const Ref<Place> opposite = place.linkedPlaces.empty() ? nullptr : place.linkedPlaces[0];
    if (!opposite || !opposite->isOccupied) return;
    const std::string game = TableGame();
    if (game.empty()) return;
    DoPlayGameTogether(game);
    LeaveForGame(game, true, FollowCam::Instance() ? FollowCam::Instance()->object : nullptr);
}

void PlayerControlMain::TakeSeat(const Place& place) {
    waitTimer = kShortWait;
    object->SetLocalScale(place.object->LocalScale() * WorldSize());
    bFront = place.type == PlaceType::SITTING_FRONT;
    // One who already sleeps or sits keeps the running animation.
    if (place.type == PlaceType::SLEEPING) {
        if (!bSleep) Sleep();
    } else if (bSit) {
        return;
    } else if (bFront) {
        Sit(true);
        Front().timeScale = kFrontSittingPace;
    } else {
        bSit = true;
        Side().Play("Basic - sit", false);
        Side().Queue("Basic - sit idle", true);
        Side().timeScale = kSideSittingPace;
    }
}

void PlayerControlMain::JoinLineDance() {
    bDance = true;
    // Idling until the shared beat keeps all dancers in step.
    Front().Play(kFrontIdle, true);
    Front().timeScale = 1;
    Front().Queue("skeleton dance 1", false, gin::danceTimer);
    // One draw fills two entries, so 1024 rounds queue 2048 figures ahead.
    for (int i = 0; i < kLineDanceLength; ++i) {
        const std::string figure = Concat("skeleton dance ", Random::Int(1, kLineDanceFigures + 1));
        Front().Queue(figure, false);
        Front().Queue(figure, false);
    }
}

}  // namespace roam
