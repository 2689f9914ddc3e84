/*
 * Turns taps and swipes into hops for the runner this device controls, and plays other players'
 * runners from their messages. Update drives it: a released pointer leaves a waiting swipe,
 * PerformSwipe picks a target, Land decides what lies there, and Move glides to it over later
 * frames. `playerState` ties the steps together, since input, hopping and sinking each run in
 * their own states and END stops them. In a race the results go out through the Do... methods and
 * come back on each device in the handler of the same name, where the sender's own copy skips what
 * it has already done.
 */
#include "minigames/arcade/crossroad/crossroad_player.h"

#include <algorithm>

#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "minigames/arcade/crossroad/crossroad_game.h"
#include "minigames/arcade/crossroad/crossroad_parts.h"
#include "minigames/arcade/crossroad/crossroad_rules.h"
#include "minigames/framework/minigame_start_popup.h"
#include "minigames/framework/start_call.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller.h"
#include "platform/input/input.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/rooms/network_view.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "progression/economy/coin_bar.h"
#include "sharedplay/chat_bubble.h"

namespace roam {
namespace {

// Sounds of the scene's minigame list.
constexpr int kPlatformSound = 1;
constexpr int kKnockOutSound = 2;
constexpr int kHopSound = 3;
constexpr int kCoinSound = 4;
// Voices lie in blocks of kVoicesEach by character: character 3 has sounds 13 and 14, from 7 + 2 *
// 3 plus a draw of 0 or 1.
constexpr int kFirstVoice = 7;
constexpr int kVoicesEach = 2;

constexpr int kLeastHopsToVoice = 10;
// Both bounds can be drawn. Random::Int leaves out its upper end, hence the + 1 where this is
// used.
constexpr int kMostHopsToVoice = 19;
/// A runner that drops into a ditch sinks this far.
constexpr float kSinkDepth = 2;
/// The camera waits this much longer for each forward step landed.
constexpr float kStepCameraDelay = 1.2f;
/// The progress bar's indicator runs from here over this many interface units to the line.
constexpr float kBarStart = 50;
constexpr float kBarLength = 1900;

// What a peer's call may carry.
constexpr double kTrackBound = 10000;
// Caps both the list of views and the list of start slots in "CrossRoadStart", and makes 7 the
// highest slot a call can carry.
constexpr size_t kMostSeats = 8;
constexpr size_t kLongestTrack = 128;

Ref<CrossRoadGame> Game() { return CrossRoadGame::Instance(); }

}  // namespace

ROAM_COMPONENT(CrossRoadPlayer);

// The strings are the names by which fields, methods and calls are found, so a remote call's name
// must match the one its Do... method passes to `view->Call`. The limits chained to a call follow
// the order of its handler's parameters; changing a signature means changing the chain and the
// sender too.
void CrossRoadPlayer::Describe(Type<CrossRoadPlayer>& type) {
    type.Field("speed", &CrossRoadPlayer::speed);
    type.Field("moveDistance", &CrossRoadPlayer::moveDistance);
    type.Field("tapThresh", &CrossRoadPlayer::tapThresh);
    type.Field("sprites", &CrossRoadPlayer::sprites);
    type.Field("animators", &CrossRoadPlayer::animators);
    type.Field("body", &CrossRoadPlayer::body).Required();
    type.Field("animator", &CrossRoadPlayer::animator).Required();
    type.Field("nameDisplay", &CrossRoadPlayer::nameDisplay);
    type.Field("nameText", &CrossRoadPlayer::nameText);
    type.Field("chatReceiver", &CrossRoadPlayer::chatReceiver);
    type.Field("targetPos", &CrossRoadPlayer::targetPos).InspectOnly();
    type.Field("onTruck", &CrossRoadPlayer::onTruck).InspectOnly();
    type.Field("dropped", &CrossRoadPlayer::dropped).InspectOnly();
    type.Field("movementType", &CrossRoadPlayer::movementType).InspectOnly();
    type.Field("controlledPlayer", &CrossRoadPlayer::controlledPlayer).InspectOnly();
    type.Field("tapped", &CrossRoadPlayer::tapped).InspectOnly();
    type.Field("playerState", &CrossRoadPlayer::playerState).InspectOnly();
    type.Field("steps", &CrossRoadPlayer::steps).InspectOnly();
    type.Field("characterType", &CrossRoadPlayer::characterType).InspectOnly();
    type.Method("DoSpawnTile", &CrossRoadPlayer::DoSpawnTile);
    // The master's start, once: the seats' views, their start slots and the track.
    type.RemoteCall("CrossRoadStart", &CrossRoadPlayer::CrossRoadStart)
        .ByMaster()
        .Views(kMostSeats)
        .Ints(kMostSeats, 0, static_cast<int>(kMostSeats) - 1)
        .Ints(kLongestTrack, 0, crossroad::kRowCodes - 1)
        .Ints(kLongestTrack, 0, 1)
        .Reals(kLongestTrack, -kTrackBound, kTrackBound);
    // The last range is `movementType`: 0 forward, 1 left, 2 right.
    type.RemoteCall("CrossRoadMove", &CrossRoadPlayer::CrossRoadMove).ByOwner().Position(kTrackBound).View().Int(0, 2);
    type.RemoteCall("CrossRoadKill", &CrossRoadPlayer::CrossRoadKill).ByOwner().Int(kHit, kOutOfBorder).View();
    type.RemoteCall("CrossRoadFinish", &CrossRoadPlayer::CrossRoadFinish).ByOwner().View();
    type.RemoteCall("CrossRoadSpawnTile", &CrossRoadPlayer::CrossRoadSpawnTile).ByMaster();
}

// Finds the view here because Start already needs it to tell the device's own runner from a copy.
void CrossRoadPlayer::Wake() {
    view = object->Find<NetworkView>();
    if (nameDisplay) nameDisplay->SetActive(false);
    targetPos = object->Position();
    moveCounter = Random::Int(kLeastHopsToVoice, kMostHopsToVoice + 1);
}

// Outside a race, or without a view, the runner is simply the controlled one. In a race it also
// enters itself in the game's lists, once, however the lists were filled before.
void CrossRoadPlayer::Start() {
    targetPos = object->Position();
    if (!IsRace() || !view) {
        controlledPlayer = true;
        return;
    }
    controlledPlayer = view->IsMine();
    const Ref<CrossRoadGame> game = Game();
    if (!game) return;
    if (!Includes(game->players, object)) game->players.push_back(object);
    if (Includes(game->playerIDs, view->Id())) return;
    // A 0 in `playerIDs` marks a free seat. With {1001, 0, 0}, view 1002 takes the second seat;
    // with no 0 left the list stays as it is.
    const auto slot = std::ranges::find(game->playerIDs, 0);
    if (slot != game->playerIDs.end()) *slot = view->Id();
}

bool CrossRoadPlayer::IsRace() const { return !SceneState::IsSinglePlay(); }

int CrossRoadPlayer::ViewID() const { return view ? view->Id() : 0; }

bool CrossRoadPlayer::IsOut() const {
    return playerState == state::DROP || playerState == state::KILLED || playerState == state::END;
}

// A character found in just one of the two lists is accepted and changes just that part of the
// look. A refused one leaves `characterType` as it was; at its initial -1, Move plays no voice.
void CrossRoadPlayer::SetCharacter(int character) {
    if (character < 0 || (!HasIndex(sprites, character) && !HasIndex(animators, character))) {
        Log::Warn("Lane race: no runner for character ", character);
        return;
    }
    characterType = character;
    if (body && HasIndex(sprites, character)) body->SetSprite(sprites[character]);
    if (animator && HasIndex(animators, character) && animators[character]) {
        animator->SetController(animators[character]);
    }
}

// The text is set even while the display is hidden. The "opponent" flag is raised when the name is
// shown and is not lowered by a later call that hides it.
void CrossRoadPlayer::ShowName(const std::string& name, bool shown) {
    if (nameDisplay) nameDisplay->SetActive(shown);
    if (nameText) nameText->SetText(name);
    if (animator && shown) animator->SetBool("opponent", true);
}

void CrossRoadPlayer::ShowIcon(int character) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    // The indicator's picture is its child "icon", over its own coloured disc.
    const Ref<Object> holder = progressCharacter ? progressCharacter->FindChild("icon") : nullptr;
    const Ref<Image> icon = holder ? holder->Find<Image>() : nullptr;
    if (lobby && icon && HasIndex(lobby->currentChars, character)) icon->sprite = lobby->currentChars[character];
}

void CrossRoadPlayer::Update() {
    const Ref<CrossRoadGame> game = Game();
    if (!game) return;
    // A room's runner made before the lobby turned to a posing game alone has no part in the solo run.
    if (view && !IsRace()) {
        object->SetActive(false);
        return;
    }
    using Game = CrossRoadGame::state;
    // Between hops a rider is put on its platform's position each frame. During a hop Move steers
    // toward the platform instead, and an ended runner is no longer carried.
    if (onTruck && truckPos && playerState != state::MOVE && playerState != state::END) {
        object->SetPosition(truckPos->Position());
    }
    // Stands before the tests for PLAY and for control, so copies sink too and a sink under way
    // runs to its end whatever state the game is in.
    if (playerState == state::DROP || playerState == state::KILLED) {
        Sink();
        return;
    }
    if (game->gameState == Game::PLAY && controlledPlayer && playerState != state::END) {
        if (body && !body->IsVisible()) {
            KnockOut(kOutOfBorder, "drop");
            return;
        }
        // The borders slant with the track, at a fixed x distance from the line x = kStepX * y. A
        // forward hop adds kStepX * moveDistance to x and moveDistance to y, so before snapping it
        // keeps that distance; side hops and moving platforms change it.
        if (crossroad::PastBorder(object->Position())) {
            KnockOut(kOutOfBorder, "drop");
            return;
        }
        TakeInput();
    }
    // A swipe waits in `tapped` until the hop under way has landed.
    if (game->gameState == Game::PLAY && !game->popupActive && playerState == state::TAP && controlledPlayer &&
        tapped) {
        PerformSwipe();
    }
    // Comes after the swipe, so a hop begun in this frame also takes its first step in it.
    if (playerState == state::MOVE) Move();
}

// Relies on Update having found the game. While one swipe waits, further presses and releases are
// ignored, so at most one hop is queued.
void CrossRoadPlayer::TakeInput() {
    const Ref<CrossRoadGame> game = Game();
    if (tapped || game->popupActive) return;
    if (Input::PointerPressed() && !gin::IsPointerOverUI()) swipeStartPos = Input::PointerPosition();
    if (Input::PointerReleased() && !gin::IsPointerOverUI()) {
        tapped = true;
        swipeEndPos = Input::PointerPosition();
        // During a hop the state must stay MOVE, or the runner would stop halfway. Move sets TAP
        // on landing, and the waiting swipe is performed in the next Update.
        if (playerState != state::MOVE) playerState = state::TAP;
    }
}

void CrossRoadPlayer::ClearSwipe() { swipeStartPos = swipeEndPos = {}; }

// The sound and the voice counter go with the swipe itself, so they also count for a hop that is
// then refused.
void CrossRoadPlayer::PerformSwipe() {
    AudioSystem::PlayMinigameSound(kHopSound);
    --moveCounter;
    tapped = false;
    // With a threshold of 40, any movement shorter than 40 is a forward tap whatever its
    // direction. A swipe of (-100, 0) reads as left, (100, 0) as right, and (0, -100), straight
    // down, as none.
    const crossroad::Hop hop = crossroad::ReadSwipe(swipeStartPos, swipeEndPos, tapThresh);
    const Vec3 from = object->Position();
    // With moveDistance 1, forward adds (kStepX, 1), left (-kStepX, 0.5) and right (kStepX, -0.5).
    // For no hop the old target comes back, so the runner lands again on the spot it last aimed
    // at.
    targetPos = crossroad::HopTarget(from, targetPos, hop, moveDistance);
    switch (hop) {
        case crossroad::Hop::Forward:
            animator->SetTrigger("forward");
            movementType = 0;
            break;
        case crossroad::Hop::Left:
            animator->SetTrigger("left");
            movementType = 1;
            break;
        case crossroad::Hop::Right:
            animator->SetTrigger("right");
            movementType = 2;
            break;
        case crossroad::Hop::None: break;
    }
    // A hop over the border is refused rather than punished: the target goes back to where the
    // runner stands, no message is sent, and INPUT waits for a new release.
    if (crossroad::PastBorder(targetPos)) {
        targetPos = from;
        ClearSwipe();
        playerState = state::INPUT;
        return;
    }
    Land(from, hop == crossroad::Hop::Forward);
}

// Collects everything at the target first and decides afterwards, so the order of the hits does
// not matter between kinds. A platform beats a ditch, a ditch beats an obstacle, and with none of
// them the target is open ground.
void CrossRoadPlayer::Land(Vec3 from, bool forward) {
    Ref<Object> platform;
    bool ditch = false;
    bool blocked = false;
    for (const Ref<Collider>& hit : Physics::AtPoint(targetPos.XY())) {
        const Ref<Object>& other = hit->object;
        if (other == object) continue;
        if (other->tag == "hoop_floor" && !platform) {
            platform = other;
        } else if (!platform && other->Find<CrossRoadTile>()) {
            // A row counts as a ditch when its own collider covers the point. A platform floating
            // on that row still wins, even if it is found later.
            ditch = true;
        } else if (other->tag == "obstacle") {
            blocked = true;
        } else if (other->tag == "cross_dropoff") {
            // Aims at the drop-off object's own position instead of the computed point.
            targetPos = other->Position();
        }
    }
    ClearSwipe();
    if (platform) {
        truckPos = platform;
        onTruck = true;
        playerState = state::MOVE;
        if (forward) {
            ++steps;
            AudioSystem::PlayMinigameSound(kPlatformSound);
            StepEffects();
        }
    } else if (ditch) {
        onTruck = false;
        // Still an ordinary hop for now; Move reads the flag on arrival and starts the sink there.
        dropped = true;
        playerState = state::MOVE;
        if (IsRace()) DoMove(targetPos, ViewID(), movementType);
    } else if (blocked) {
        targetPos = from;
        playerState = state::INPUT;
    } else {
        playerState = state::MOVE;
        onTruck = false;
        // After a ride the runner can stand off the grid. x goes to the nearest multiple of kStepX
        // and y up to the next half: 3.2 becomes 3.5. This has to precede StepEffects, which sends
        // `targetPos` to the other devices.
        targetPos = crossroad::SnapToGrid(targetPos);
        if (forward) {
            ++steps;
            StepEffects();
        }
    }
}

// Callers raise `steps` first, because the indicator is placed from it.
void CrossRoadPlayer::StepEffects() {
    if (IsRace()) DoMove(targetPos, ViewID(), movementType);
    MoveIndicator();
    const Ref<Camera> camera = Camera::Main();
    if (const Ref<CrossRoadCamera> follow = camera ? camera->object->Find<CrossRoadCamera>() : nullptr) {
        follow->camTimer -= kStepCameraDelay;
    }
    if (const Ref<CrossRoadGame> game = Game()) game->AddScore();
}

void CrossRoadPlayer::MoveIndicator() {
    const Ref<CrossRoadGame> game = Game();
    // A distance of 0 or less leaves the indicator where it is and keeps the division below valid.
    if (!progressCharacter || !game || game->finishLineDistance <= 0) return;
    // 30 steps of a distance of 120 give 0.25, so x = 0.25 * 1900 + 50 = 525. The cap holds the
    // indicator at 1950 for steps beyond the line.
    const float along = std::min(1.0f, static_cast<float>(steps) / game->finishLineDistance);
    progressCharacter->SetLocalPosition({along * kBarLength + kBarStart, 0, 0});
}

// Returns true once the target is reached. Only x and y are steered; z stays the runner's own.
bool CrossRoadPlayer::MoveTowardTarget() {
    const Vec3 at = object->Position();
    const Vec3 to{targetPos.x, targetPos.y, at.z};
    const Vec3 way = to - at;
    const float reach = speed * Time::Delta();
    // At speed 8 a frame of 0.02 s covers 0.16 units. A shorter remainder is closed exactly, which
    // prevents overshooting and keeps a zero-length vector from being normalized below.
    if (way.Length() <= reach) {
        object->SetPosition(to);
        return true;
    }
    object->SetPosition(at + way.Normalized() * reach);
    return false;
}

void CrossRoadPlayer::Move() {
    // The platform has moved since the last frame, so the target is taken anew until the runner
    // arrives.
    if (onTruck && truckPos) targetPos = truckPos->Position();
    if (!MoveTowardTarget()) return;
    // The counter falls in PerformSwipe, which copies of other players' runners never run, so the
    // voice comes from the controlled runner.
    if (moveCounter <= 0) {
        moveCounter = Random::Int(kLeastHopsToVoice, kMostHopsToVoice + 1);
        const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
        // A character that a peer named is used only when the scene has it.
        if (characterType >= 0 && (!lobby || lobby->characterCount == 0 || lobby->IsCharacter(characterType))) {
            AudioSystem::PlayMinigameSound(kFirstVoice + kVoicesEach * characterType + Random::Int(0, kVoicesEach));
        }
    }
    if (dropped) {
        playerState = state::DROP;
        targetPos = object->Position() - Vec3{0, kSinkDepth, 0};
    } else {
        playerState = state::TAP;
    }
}

void CrossRoadPlayer::Sink() {
    // DROP lasts for a single pass: the message goes out and the state becomes KILLED at once, so
    // later frames sink on without sending again. Copies are put straight into KILLED by the
    // message and send nothing.
    if (IsRace() && controlledPlayer && playerState == state::DROP) DoKill(kDrop, ViewID());
    if (playerState == state::DROP) playerState = state::KILLED;
    animator->SetTrigger("drop");
    // Height sorting is switched off so that the sinking body is no longer reordered as it goes
    // down; the background layer then puts it behind the track's front layers.
    if (const Ref<CrossRoadDepth> depth = object->Find<CrossRoadDepth>()) depth->SetEnabled(false);
    if (body) body->sortingLayer = SortingLayer::Bg;
    if (!MoveTowardTarget()) return;
    playerState = state::END;
    if (controlledPlayer) {
        if (const Ref<CrossRoadGame> game = Game()) game->EndRun();
    }
}

// For ends without a sink, by a hazard or by leaving the view or border. END is set first, so
// IsOut already holds and a second trigger cannot end the run again.
void CrossRoadPlayer::KnockOut(int type, const char* trigger) {
    playerState = state::END;
    animator->SetTrigger(trigger);
    AudioSystem::PlayMinigameSound(kKnockOutSound);
    if (const Ref<CrossRoadGame> game = Game()) game->EndRun();
    if (IsRace()) DoKill(type, ViewID());
}

void CrossRoadPlayer::Finish() {
    playerState = state::END;
    DoFinish(ViewID());
}

void CrossRoadPlayer::OnTriggerEnter(Ref<Collider> other) {
    // Solid colliders and the parts of other runners neither hurt nor count as coins.
    if (!other->isTrigger || other->object->FindInParents<CrossRoadPlayer>()) return;
    const Ref<CrossRoadCoin> coin = other->object->FindInParents<CrossRoadCoin>();
    const Ref<Animator> coinAnimator = coin ? coin->object->Find<Animator>() : nullptr;
    // A copy just shows the coin being picked up. Whether it was hit is decided on its owner's
    // device and arrives as "CrossRoadKill".
    if (!controlledPlayer) {
        if (coinAnimator) coinAnimator->SetTrigger("pickup");
        return;
    }
    const Ref<CrossRoadGame> game = Game();
    if (!game || game->gameState != CrossRoadGame::state::PLAY || IsOut()) return;
    // Whatever trigger is left and has no coin among its parents is a hazard, so a harmless
    // trigger on the track would also end the run.
    if (!coin) {
        KnockOut(kHit, "hit");
        return;
    }
    if (coinAnimator) coinAnimator->SetTrigger("pickup");
    // A coin is taken once, however its colliders meet the runner.
    if (const Ref<Collider> own = coin->object->Find<Collider>()) own->SetEnabled(false);
    if (game->coinDisplay) game->coinDisplay->ShowCoin(1);
    AudioSystem::PlayMinigameSound(kCoinSound);
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby) return;
    // Alone, the player is the first row of the lobby's list; in a race the row is found by view
    // ID.
    if (!IsRace()) {
        if (!lobby->players.empty()) ++lobby->players[0].coin;
        return;
    }
    for (auto& row : lobby->players) {
        if (row.viewID == ViewID()) ++row.coin;
    }
}

// Messages

void CrossRoadPlayer::DoStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                              const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                              const std::vector<float>& animShift) {
    // The call goes to this device as well, so the sender starts the race through CrossRoadStart
    // like the others.
    if (view && view->IsMine()) {
        view->Call(To::All, "CrossRoadStart", playerIDs, startPositions, levelGen, coinGen, animShift);
    }
}

void CrossRoadPlayer::DoMove(Vec3 targetPosition, int playerID, int type) {
    if (view && view->IsMine()) view->Call(To::All, "CrossRoadMove", targetPosition, playerID, type);
}

void CrossRoadPlayer::DoKill(int type, int playerID) {
    if (view && view->IsMine()) view->Call(To::All, "CrossRoadKill", type, playerID);
}

void CrossRoadPlayer::DoFinish(int playerID) {
    if (view && view->IsMine()) view->Call(To::All, "CrossRoadFinish", playerID);
}

void CrossRoadPlayer::DoSpawnTile() {
    if (view && view->IsMine()) view->Call(To::All, "CrossRoadSpawnTile");
}

// Requires that the message name this very runner and that its sender own the view, so one player
// cannot move or end another's runner.
bool CrossRoadPlayer::IsSendersOwn(int playerID, const CallInfo& info) const {
    return view && playerID == view->Id() && info.sender == view->Owner();
}

void CrossRoadPlayer::CrossRoadStart(const std::vector<int>& playerIDs, const std::vector<int>& startPositions,
                                     const std::vector<int>& levelGen, const std::vector<bool>& coinGen,
                                     const std::vector<float>& animShift, const CallInfo& info) {
    const Ref<CrossRoadGame> game = Game();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    // AcceptStartCall stands last, so it is not asked when the game or lobby is absent or the game
    // has left START.
    if (!game || !lobby || game->gameState != CrossRoadGame::state::START || !AcceptStartCall(info)) return;
    // One start slot for each seat, each slot a start spot, and a track that the scene has rows for.
    const bool seatsFit = playerIDs.size() == game->playerIDs.size() && startPositions.size() == playerIDs.size();
    // With 4 start spots the slots 0 to 3 pass and 4 is refused, though the call's own range would
    // let it through.
    const bool slotsFit =
        std::ranges::all_of(startPositions, [&](int slot) { return slot >= 0 && slot < Count(game->startPositions); });
    const bool rowsFit =
        std::ranges::all_of(levelGen, [&](int code) { return code >= 0 && code < Count(game->availableRoads); });
    // All tests come before the first change, so a refused start leaves the game and the lobby as
    // they were.
    if (!seatsFit || !slotsFit || !rowsFit || !CrossRoadGame::IsValidRaceTrack(levelGen, coinGen, animShift)) {
        Log::Warn("Lane race: a start that cannot be run is ignored");
        return;
    }
    game->TakeRaceTrack(playerIDs, levelGen, coinGen, animShift);
    lobby->startPositions = startPositions;
    lobby->StartButton();
    game->SpawnPlayers(startPositions, info.sentAt);
}

void CrossRoadPlayer::CrossRoadMove(Vec3 targetPosition, int playerID, int type, const CallInfo& info) {
    // The owner's runner made this hop before sending it, and a move that arrives after the end
    // must not bring a copy back to life.
    if (!IsSendersOwn(playerID, info) || view->IsMine() || IsOut()) return;
    targetPos = targetPosition;
    playerState = state::MOVE;
    switch (type) {
        case 2: animator->SetTrigger("right"); break;
        case 1: animator->SetTrigger("left"); break;
        case 0:
            animator->SetTrigger("forward");
            // Keeps a copy's own count, which its indicator and, after a knock-out, its score are
            // taken from.
            ++steps;
            MoveIndicator();
            break;
        default: break;
    }
}

void CrossRoadPlayer::CrossRoadKill(int type, int playerID, const CallInfo& info) {
    const Ref<CrossRoadGame> game = Game();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    // CountFinished is asked last, after the sender check, so a message that fails that check
    // cannot use up the runner's one ending.
    if (!game || !IsSendersOwn(playerID, info) || !game->CountFinished(playerID)) return;
    if (lobby) {
        for (auto& row : lobby->players) {
            if (row.viewID == playerID) row.score = steps;
        }
    }
    // The score above is recorded on the owner's device too; its state and animation were already
    // set in KnockOut or Sink.
    if (view->IsMine()) return;
    switch (type) {
        case kOutOfBorder:
            playerState = state::END;
            animator->SetTrigger("drop");
            break;
        case kDrop:
            targetPos = object->Position() - Vec3{0, kSinkDepth, 0};
            // KILLED rather than END, so that the copy's Update plays the sink down to this target
            // and ends it there.
            playerState = state::KILLED;
            break;
        case kHit:
            animator->SetTrigger("hit");
            playerState = state::END;
            break;
        default: break;
    }
}

void CrossRoadPlayer::CrossRoadFinish(int playerID, const CallInfo& info) {
    const Ref<CrossRoadGame> game = Game();
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!game || !IsSendersOwn(playerID, info)) return;
    // Worked out before CountFinished, so it rests on those counted earlier: with
    // `finishedPlayers` at 2 the score is kFinishScore - 2. A repeated finish returns below and
    // leaves the score alone.
    const int place = CrossRoadGame::kFinishScore - game->finishedPlayers;
    if (!game->CountFinished(playerID)) return;
    if (lobby) {
        for (auto& row : lobby->players) {
            if (row.viewID == playerID) row.score = place;
        }
    }
    if (!view->IsMine()) playerState = state::END;
}

void CrossRoadPlayer::CrossRoadSpawnTile(const CallInfo&) {
    if (const Ref<CrossRoadGame> game = Game()) game->SpawnTile(false);
}

}  // namespace roam
