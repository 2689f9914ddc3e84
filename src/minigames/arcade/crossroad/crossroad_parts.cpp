/*
 * Moves what the track is made of and the camera that watches it. An animated row starts its clip
 * at a phase that fits the room's clock, while a car lane sends out cars, which take their speed
 * and direction from it and remove themselves past its far end. Passing a car lane adds to the
 * game's score, and the score in turn sets the camera's goal. All of it reads CrossRoadGame's
 * shared state, above all startTime, score, gameState and finishLineDistance.
 */
#include "minigames/arcade/crossroad/crossroad_parts.h"

#include <algorithm>
#include <cmath>

#include "core/audio/audio_system.h"
#include "core/scene_state.h"
#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/arcade/crossroad/crossroad_rules.h"
#include "platform/animation/animator.h"
#include "platform/audio/sound_source.h"
#include "platform/math/random.h"
#include "platform/render/renderer.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"

namespace roam {
namespace {

// Entries of the scene's minigame sounds that rows play on their own source.
constexpr int kTrainSound = 5;
constexpr int kWarningSound = 6;

/// The lanes fall to the right, 1 in 2.7: degrees. Vehicles are drawn already slanted along them.
const float kLaneAngle = std::atan2(-0.5f, crossroad::kStepX) * 180 / 3.14159265f;

/// The race camera stops this many steps past the finish line.
constexpr float kPastFinish = 3;

// An index past the end of the scene's list plays nothing. Without a source of its own, a row's
// sound goes through the AudioSystem instead.
void PlayOn(const Ref<SoundSource>& source, int index) {
    const Ref<AudioSystem> audio = AudioSystem::Instance();
    if (!audio || index >= static_cast<int>(audio->minigameEffectList.size())) return;
    if (source) {
        source->PlayOnce(audio->minigameEffectList[index]);
    } else {
        AudioSystem::PlayMinigameSound(index);
    }
}

}  // namespace

ROAM_COMPONENT(CrossRoadTile);
ROAM_COMPONENT(CrossRoadLane);
ROAM_COMPONENT(CrossRoadCar);
ROAM_COMPONENT(CrossRoadCoin);
ROAM_COMPONENT(CrossRoadDepth);
ROAM_COMPONENT(CrossRoadCamera);
ROAM_COMPONENT(CrossRoadProgressBar);

void CrossRoadTile::Describe(Type<CrossRoadTile>& type) {
    type.Field("tileType", &CrossRoadTile::tileType);
    type.Field("clipLength", &CrossRoadTile::clipLength);
    type.Field("animTimeShift", &CrossRoadTile::animTimeShift).InspectOnly();
    type.Field("timer", &CrossRoadTile::timer).InspectOnly();
    type.Field("normalTimer", &CrossRoadTile::normalTimer).InspectOnly();
    type.Field("coin", &CrossRoadTile::coin);
    type.Field("animator", &CrossRoadTile::animator);
    type.Field("sound", &CrossRoadTile::sound);
    type.Method("PlayTrainSound", &CrossRoadTile::PlayTrainSound);
    type.Method("PlayWarningSound", &CrossRoadTile::PlayWarningSound);
}

// The names have to match the animators' states letter for letter. They follow no common pattern,
// some with "_test" and one with "tile_" in front, so they cannot be built from the enum.
const char* CrossRoadTile::StateOf(type tileType) {
    switch (tileType) {
        case type::NORMAL: return "";
        case type::CARPET_01: return "carpet_01_test";
        case type::CARPET_02: return "carpet_02";
        case type::CARPET_03: return "tile_carpet_03";
        case type::CARPET_04: return "carpet_04";
        case type::TRUCK_01: return "truck_01_test";
        case type::TRUCK_02: return "truck_02";
        case type::TRUCK_03: return "truck_03";
        case type::TRACK_01: return "track_01_test";
        // The second and third tracks play each other's states.
        case type::TRACK_02: return "track_03";
        case type::TRACK_03: return "track_02";
        case type::TRAIN_01: return "train_01";
        case type::TRAIN_02: return "train_02";
        case type::TRAIN_03: return "train_03";
        case type::ANIMAL_01: return "animal_01";
    }
    return "";
}

void CrossRoadTile::Start() {
    if (tileType == type::NORMAL || !animator) return;
    timer = animTimeShift;
    const Ref<CrossRoadGame> game = CrossRoadGame::Instance();
    // In a race the time since the start is added, so a row shows the same phase on devices that
    // spawn it at different moments: a shift of 1.5, spawned 12 seconds into the race, begins at
    // 13.5. A solo row uses its shift alone.
    if (!SceneState::IsSinglePlay() && game) timer += static_cast<float>(Rooms::Now() - game->startTime);
    normalTimer = crossroad::StartTime(timer, clipLength);
    animator->Play(StateOf(tileType), 0, normalTimer);
}

void CrossRoadTile::PlayTrainSound() { PlayOn(sound, kTrainSound); }
void CrossRoadTile::PlayWarningSound() { PlayOn(sound, kWarningSound); }

// spawnTimer can be set in the scene and so delays a lane's first car; speed, spawnRate and
// leftDir are drawn in Start.
void CrossRoadLane::Describe(Type<CrossRoadLane>& type) {
    type.Field("cars", &CrossRoadLane::cars).Required();
    type.Field("left", &CrossRoadLane::left).Required();
    type.Field("right", &CrossRoadLane::right).Required();
    type.Field("speed", &CrossRoadLane::speed).InspectOnly();
    type.Field("spawnRate", &CrossRoadLane::spawnRate).InspectOnly();
    type.Field("spawnTimer", &CrossRoadLane::spawnTimer);
    type.Field("leftDir", &CrossRoadLane::leftDir).InspectOnly();
    type.Field("passed", &CrossRoadLane::passed).InspectOnly();
}

void CrossRoadLane::Start() {
    const Ref<CrossRoadGame> game = CrossRoadGame::Instance();
    // Content must not give a difficulty of 0; the least that keeps the arithmetic whole is 1.
    const int difficulty = game ? std::max(1, game->roadDifficulty) : 1;
    leftDir = Random::Int(0, 2) == 0;
    speed = static_cast<float>(Random::Int(4, 7) + difficulty);
    // Despite its name this is a number of seconds between cars, so a larger value means fewer of
    // them. A draw of 5 at difficulty 1 gives speed 6 and 3 seconds; at difficulty 2 it gives
    // speed 7 and 1.75 seconds.
    spawnRate = speed * 0.5f / static_cast<float>(difficulty);
}

void CrossRoadLane::Update() {
    spawnTimer -= Time::Delta();
    if (spawnTimer < 0 && !cars.empty() && left && right) {
        // Cars enter at the end they drive away from. The half turn added for leftDir is what
        // makes them drive left, since CrossRoadCar::Update follows the car's own angle.
        const Ref<Object> from = leftDir ? right : left;
        const Ref<Object> car = Instantiate(
            Random::Pick(cars),
            {.parent = object, .position = from->Position(), .angle = object->Angle() + (leftDir ? 180.0f : 0.0f)});
        if (const Ref<CrossRoadCar> driver = car ? car->Find<CrossRoadCar>() : nullptr) {
            driver->speed = speed;
            driver->leftDir = leftDir;
            // The car finds the end of its way through this reference; without it, it would drive
            // on and never be removed.
            driver->lane = Ref<CrossRoadLane>(this);
        }
        // Set even when no car could be made, so the next try waits its turn. The random extra
        // keeps the gaps uneven.
        spawnTimer = spawnRate + static_cast<float>(Random::Int(0, 2));
    }
    const Ref<CrossRoadGame> game = CrossRoadGame::Instance();
    // `passed` lets a lane score once, however often the runner hops back and forth over it. Only
    // the local runner counts, and it has to be above the lane's height, not level with it.
    if (!passed && game && game->player && game->player->Position().y > object->Position().y) {
        passed = true;
        game->AddScore();
    }
}

void CrossRoadCar::Describe(Type<CrossRoadCar>& type) {
    type.Field("speed", &CrossRoadCar::speed);
    type.Field("leftDir", &CrossRoadCar::leftDir).InspectOnly();
    type.Field("lane", &CrossRoadCar::lane).InspectOnly();
}

void CrossRoadCar::Start() {
    // The car turns to drive its lane either way; its slanted picture is turned back, and mirrored across the lane
    // for the way back, so that it stays upright.
    const Ref<Object> art = object->FindChild("art");
    if (!art) return;
    const float turned = object->Angle() - (leftDir ? 180.0f : 0.0f);
    // Rightward, the two angles cancel and the picture stands at 0. Leftward, the picture ends up
    // at twice kLaneAngle whatever the car's angle: mirroring turns its slant from about -20
    // degrees to +20, and turning that by -40 brings it back to -20, along the lane.
    art->SetLocalAngle(leftDir ? 2 * kLaneAngle - turned - 180 : -turned);
    art->SetLocalScale({leftDir ? -1.0f : 1.0f, 1, 1});
}

void CrossRoadCar::Update() {
    const float angle = object->Angle() * 3.14159265f / 180;
    object->SetPosition(object->Position() + Vec3{std::cos(angle), std::sin(angle), 0} * (speed * Time::Delta()));
    if (!lane || !lane->left || !lane->right) return;
    const float x = object->Position().x;
    // Only x is compared, and only with the end the car is driving towards, so a car is not
    // removed at the end where it enters.
    if ((!leftDir && x > lane->right->Position().x) || (leftDir && x < lane->left->Position().x)) object->Destroy();
}

void CrossRoadDepth::Describe(Type<CrossRoadDepth>& type) { type.Field("offset", &CrossRoadDepth::offset); }

// Every renderer below the object gets the same order each frame, which overwrites any order of
// its own. `offset` separates objects that stand at the same height.
void CrossRoadDepth::LateUpdate() {
    const int order = crossroad::DepthOrder(object->Position().y) + offset;
    for (const Ref<Renderer>& renderer : object->FindAllInChildren<Renderer>()) renderer->order = order;
}

void CrossRoadCoin::Describe(Type<CrossRoadCoin>& type) { type.Method("Kill", &CrossRoadCoin::Kill); }

void CrossRoadCoin::Kill() { object->Destroy(); }

void CrossRoadCamera::Describe(Type<CrossRoadCamera>& type) {
    type.Field("player", &CrossRoadCamera::player).InspectOnly();
    type.Field("speed", &CrossRoadCamera::speed);
    type.Field("targetPos", &CrossRoadCamera::targetPos).InspectOnly();
    type.Field("camTimer", &CrossRoadCamera::camTimer).InspectOnly();
    type.Field("autoSpeed", &CrossRoadCamera::autoSpeed).InspectOnly();
}

void CrossRoadCamera::LateUpdate() {
    using State = CrossRoadGame::state;
    const Ref<CrossRoadGame> game = CrossRoadGame::Instance();
    if (!player || !game || game->gameState == State::START || game->gameState == State::RESULTS) return;
    const bool single = SceneState::IsSinglePlay();
    // With the finish at 10 the race camera stops for good once it reaches height 13.
    if (!single && object->Position().y >= game->finishLineDistance + kPastFinish) return;
    const Ref<CrossRoadPlayer> runner = player->Find<CrossRoadPlayer>();
    // A solo run speeds up with its steps: 0.2 at the start, 0.7 after 100 steps. A race keeps one
    // pace for everybody.
    autoSpeed = single ? static_cast<float>(runner ? runner->steps : 0) / 200 + 0.2f : 0.25f;
    const float score = static_cast<float>(game->score);
    targetPos = {(score + 1) * crossroad::kStepX - crossroad::kStepX, score + 1, -10};
    const float dt = Time::Delta();
    float fraction = 0;
    // A negative camTimer restarts the creep: for this frame the goal is the score's own place,
    // approached at twice the usual rate.
    if (camTimer < 0) {
        camTimer = 0;
        fraction = speed * dt;
    } else {
        camTimer += dt;
        // The creep runs along the slope of the track. At 0.25, four seconds move the goal by
        // exactly one step: kStepX across and 1 up.
        targetPos = targetPos + Vec3{crossroad::kStepX * camTimer, camTimer, 0} * autoSpeed;
        fraction = 0.5f * speed * dt;
    }
    // A long frame could give a fraction above 1, which would carry the camera past its goal.
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const Vec3 at = object->Position();
    // The camera keeps its own depth; only the plane follows.
    const Vec3 goal{targetPos.x, targetPos.y, at.z};
    object->SetPosition(at + (goal - at) * fraction);
}

// The order matters: CrossRoadGame::SetProgressBar gives entry n to the runner in lobby row n and
// skips entries that are null.
void CrossRoadProgressBar::Describe(Type<CrossRoadProgressBar>& type) {
    type.Field("indicators", &CrossRoadProgressBar::indicators);
}

}  // namespace roam
