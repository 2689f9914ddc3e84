/*
 * Drives a round of basketball as a state machine: Update brings the role and the clock up to date
 * each frame, then RunPhase acts on gamePhase. A throw travels from TrackSwipe through
 * ComputeThrow to Release, with the swipe's ends and duration kept in fields between frames, and
 * WaitForSpawn leads back to the next ball. EndRound holds the round open while a ball is in the
 * air, and Report hands the scores over for the results. Scores are read from the lobby's rows,
 * while each ball object carries its own state.
 */
#include "minigames/arcade/basketball/basketball_game.h"

#include "avatar/customization_matrix.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_state.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "minigames/arcade/basketball/ball_script.h"
#include "minigames/arcade/basketball/basketball_player.h"
#include "minigames/arcade/basketball/basketball_rules.h"
#include "minigames/arcade/basketball/score_board.h"
#include "minigames/arcade/basketball/score_detector.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/math/scalar.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/rooms/rooms.h"
#include "platform/scene/scenes.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "progression/mission_system.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

/// The ways a game ends, each with its results layout in the game's row.
constexpr std::string_view kAloneEnding = "alone";
constexpr std::string_view kTogetherEnding = "together";
// Sounds of the scene's minigame list.
constexpr int kEndSound = 6;
constexpr int kFirstLoop = 9;
constexpr int kLoopCount = 4;
constexpr float kLoopGapMin = 25;
constexpr float kLoopGapMax = 35;

constexpr float kCreatorWait = 0.1f;  ///< Seconds from the swipe to the throw on the room's creator.
// Seconds, used twice: from the clock running out to the whistle, and from the last ball coming
// down to the results.
constexpr float kEndDelay = 2;
// The largest tilt, to either side, that a fresh ball is placed with; it puts no limit on the
// throw.
constexpr float kMaxLaunchAngle = 65;
// The ball that is instantiated through the room; single-player scenes use basketballPrefab
// instead.
constexpr const char* kNetworkBall = "players/basketball";

// Row 0 belongs to the solo player or the room's creator, row 1 to the guest or the computer.
constexpr int kRow0 = 0;
constexpr int kRow1 = 1;

const char* kFailedStep = "DANCE: FAILED STEP 1";
const char* kCheer = "cheer";

Ref<PlayerControlMain> ControlOf(const Ref<Object>& avatar) {
    return avatar ? avatar->Find<PlayerControlMain>() : nullptr;
}

// A row that does not exist counts as 0, so callers may ask for row 1 in solo play too.
int ScoreOf(int row) {
    const auto* player = BasketballGame::Row(row);
    return player ? player->score : 0;
}

}  // namespace

ROAM_COMPONENT(BasketballGame);

void BasketballGame::Describe(Type<BasketballGame>& type) {
    type.Field("gamePhase", &BasketballGame::gamePhase).InspectOnly();
    type.Field("gameStart", &BasketballGame::gameStart).InspectOnly();
    type.Field("popupActive", &BasketballGame::popupActive).InspectOnly();
    type.Field("timer", &BasketballGame::timer);
    type.Field("timerFloat", &BasketballGame::timerFloat).InspectOnly();
    type.Field("endTimer", &BasketballGame::endTimer);
    type.Field("isSwipe", &BasketballGame::isSwipe).InspectOnly();
    type.Field("throwDir", &BasketballGame::throwDir).InspectOnly();
    type.Field("throwForce", &BasketballGame::throwForce).InspectOnly();
    type.Field("waitTimeSet", &BasketballGame::waitTimeSet);
    type.Field("waitSpawnSet", &BasketballGame::waitSpawnSet);
    type.Field("basketball", &BasketballGame::basketball).InspectOnly();
    type.Field("basketballOpponent", &BasketballGame::basketballOpponent).InspectOnly();
    type.Field("basketballPrefab", &BasketballGame::basketballPrefab).Required();
    type.Field("launchPositions", &BasketballGame::launchPositions).Required();
    type.Field("firstSpawn", &BasketballGame::firstSpawn);
    type.Field("hoopDetectorCenter", &BasketballGame::hoopDetectorCenter).Required();
    type.Field("hoopDetectorLeft", &BasketballGame::hoopDetectorLeft).Required();
    type.Field("floorHoop", &BasketballGame::floorHoop).Required();
    type.Field("background", &BasketballGame::background);
    type.Field("hoopHolder", &BasketballGame::hoopHolder);
    type.Field("scoreDetectors", &BasketballGame::scoreDetectors).Required();
    type.Field("scoreBoardOne", &BasketballGame::scoreBoardOne).Required();
    type.Field("scoreBoardTwo", &BasketballGame::scoreBoardTwo).Required();
    type.Field("timeBoard", &BasketballGame::timeBoard).Required();
    type.Field("lifeObjects", &BasketballGame::lifeObjects);
    type.Field("lifeDisplay", &BasketballGame::lifeDisplay);
    type.Field("lifes", &BasketballGame::lifes).InspectOnly();
    type.Field("miss", &BasketballGame::miss).InspectOnly();
    type.Field("currentLevel", &BasketballGame::currentLevel).InspectOnly();
    type.Field("isClient", &BasketballGame::isClient).InspectOnly();
    type.Field("disconnected", &BasketballGame::disconnected).InspectOnly();
    type.Field("info", &BasketballGame::info);
    type.Field("playerChatButtons", &BasketballGame::playerChatButtons);
    type.Field("tutorialObject", &BasketballGame::tutorialObject);
    type.Field("musicTimer", &BasketballGame::musicTimer);
    type.Method("InGameExitPopup", &BasketballGame::InGameExitPopup);
}

// The pointer leads into the lobby's own vector, so use it at once and do not keep it across
// frames: a change to the player list can leave it dangling.
MinigameStartPopup::MinigamePlayer* BasketballGame::Row(int row) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby || row < 0 || row >= static_cast<int>(lobby->players.size())) return nullptr;
    return &lobby->players[row];
}

// The lobby's flag counts only in a single-player scene, so a round in a room is not taken for one
// against the computer.
bool BasketballGame::HasComputerOpponent() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    return IsSinglePlayerScene() && lobby && lobby->bFakeMultiplayer;
}

bool BasketballGame::IsSinglePlayerScene() { return SceneState::IsSinglePlay(); }

// A missing ball gives false as well, and that is what sends the INPUT phase back to SPAWN.
bool BasketballGame::OwnBallWaits() const {
    const Ref<BallScript> own = OwnBall();
    return own && own->ballState == BallScript::state::SPAWN;
}

// The guest owns row 1's ball and everybody else row 0's, so the answer depends on isClient, which
// Update refreshes while the round runs.
Ref<BallScript> BasketballGame::OwnBall() const {
    const Ref<Object> own = isClient ? basketballOpponent : basketball;
    return own ? own->Find<BallScript>() : nullptr;
}

void BasketballGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    gamePhase = phase::PRE_START;
    popupActive = true;
}

// The role and the clock come before RunPhase, so a clock that has run out switches to END and
// EndRound acts on it in the same frame. EndRound clears gameStart, which stops this block;
// otherwise RunClock would set endTimer anew each frame and the delay would not run down.
void BasketballGame::Update() {
    PlayBackgroundLoop();
    RemoveChecksWhenDue();
    if (gameStart) {
        if (HasComputerOpponent() && gamePhase != phase::RESULTS && gamePhase != phase::RESULTS_WAIT) {
            const Ref<BallScript> opponent = basketballOpponent ? basketballOpponent->Find<BallScript>() : nullptr;
            // The computer's next ball is made as soon as its last one is flying down. This may
            // ask again on later frames; SpawnBall ignores the request while a ball of that row
            // still waits.
            if (!opponent || opponent->ballState == BallScript::state::FLYDOWN) SpawnBall(true);
        }
        if (!IsSinglePlayerScene()) {
            // Without a room neither the clock nor the phases advance, since this return skips
            // RunPhase too.
            if (!Rooms::InRoom()) return;
            const Ref<NetSystem> net = NetSystem::Instance();
            // Once gameStart is cleared this is no longer refreshed, so EndRound and Report work
            // with the last role the running round had.
            isClient = net && !net->isCreatedRoom;
        } else if (scoreBoardTwo) {
            scoreBoardTwo->object->SetActive(HasComputerOpponent());
        }
        RunClock();
    }
    RunPhase();
}

// Runs whether or not a round is on. A timer at 0 or below plays a loop at once and then draws the
// gap to the next, between 25 and 35 seconds.
void BasketballGame::PlayBackgroundLoop() {
    if (musicTimer > 0) musicTimer -= Time::Delta();
    if (musicTimer > 0) return;
    AudioSystem::PlayMinigameSound(Random::Int(kFirstLoop, kFirstLoop + kLoopCount));
    musicTimer = Random::Real(kLoopGapMin, kLoopGapMax);
}

// A one-shot countdown: raising removeChecks with a time in checkTimer hides the detectors' check
// objects when that time is over, and the flag drops so that later frames do nothing.
void BasketballGame::RemoveChecksWhenDue() {
    if (!removeChecks) return;
    checkTimer -= Time::Delta();
    if (checkTimer > 0) return;
    removeChecks = false;
    for (const Ref<ScoreDetector>& detector : scoreDetectors) {
        if (detector && detector->check) detector->check->SetActive(false);
    }
}

// Solo play is untimed, so there timerFloat keeps the full value that Prepare gave it, and Release
// relies on that.
void BasketballGame::RunClock() {
    const bool timed = (!IsSinglePlayerScene() && gamePhase != phase::DISCONNECT) || HasComputerOpponent();
    if (!timed) return;
    if (timer < 1) {
        gamePhase = phase::END;
        endTimer = kEndDelay;
        return;
    }
    timerFloat -= Time::Delta();
    // The exact time is kept in timerFloat and timer only holds it rounded. At 12.4 seconds the
    // board shows 12, and the round ends once less than about half a second is left, when timer
    // becomes 0.
    timer = RoundToInt(timerFloat);
    if (const Ref<TimeBoard> clock = timeBoard ? timeBoard->Find<TimeBoard>() : nullptr) clock->SetTimeDisplay(timer);
}

// Runs on every frame of PRE_START with started false, and once more in START with true, when the
// lobby's choice of character can be used for the life pictures. It must therefore bear
// repetition.
void BasketballGame::Prepare(bool started) {
    if (hoopHolder) hoopHolder->SetTrigger("reset");
    if (scoreBoardOne) scoreBoardOne->SetScoreDisplay(ScoreOf(kRow0));
    if (scoreBoardTwo) scoreBoardTwo->SetScoreDisplay(ScoreOf(kRow1));
    lifes = kLives;
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const auto* own = Row(kRow0);
    for (const Ref<Object>& life : lifeObjects) {
        if (!life) continue;
        life->SetActive(true);
        // The lives wear the player's character; one out of range keeps the scene's picture.
        if (!started || !lobby || !own || own->character < 0) continue;
        const auto index = static_cast<size_t>(own->character);
        const Ref<Image> image = life->Find<Image>();
        if (image && index < lobby->currentChars.size() && lobby->currentChars[index]) {
            image->sprite = lobby->currentChars[index];
        }
    }
    // RunClock counts timerFloat down and overwrites timer with it. In a timed round a timerFloat
    // left at 0 would bring timer to 0 on the first tick and end the round.
    timerFloat = static_cast<float>(timer);
    SetDifficulty();
}

// Lives and the tutorial belong to solo play, the time board and chat buttons to two-player
// rounds. Passing -1 matches no index and so hides all chat buttons.
void BasketballGame::ShowPanels() {
    auto showChat = [this](int shown) {
        for (int i = 0; i < static_cast<int>(playerChatButtons.size()); ++i) {
            if (playerChatButtons[i]) playerChatButtons[i]->SetActive(i == shown);
        }
    };
    const bool solo = IsSolo();
    if (timeBoard) timeBoard->SetActive(!solo);
    if (lifeDisplay) lifeDisplay->SetActive(solo);
    bTutorial = solo;
    if (solo) return showChat(-1);
    showChat(!IsSinglePlayerScene() && !Rooms::IsMaster() ? kRow1 : kRow0);
}

// Each call handles one phase, and a phase set here takes effect on the next frame. START and
// SPAWN last a single frame, while INPUT, WAIT, WAITFORSPAWN, END and RESULTS may repeat until
// their condition is met.
void BasketballGame::RunPhase() {
    switch (gamePhase) {
        case phase::PRE_START: Prepare(false); break;
        case phase::START:
            if (info) info->SetActive(true);
            Prepare(true);
            ShowPanels();
            gamePhase = phase::SPAWN;
            break;
        case phase::SPAWN:
            // The guest does not create its ball itself: it sends a request through its player
            // object, and the creator answers with SpawnBall(true).
            if (!IsSinglePlayerScene() && isClient) {
                const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
                const Ref<BasketballPlayer> player =
                    rooms && rooms->localPlayer ? rooms->localPlayer->Find<BasketballPlayer>() : nullptr;
                if (player) player->DoSpawn();
            } else {
                SpawnBall(false);
            }
            gamePhase = phase::INPUT;
            break;
        case phase::INPUT:
            // With a throw to come there is always a ball to throw: one that is gone is made again.
            if (!isClient && !OwnBallWaits()) {
                gamePhase = phase::SPAWN;
                break;
            }
            // This comes after the ball check, so a lost ball is replaced even under an open
            // popup, while swipes are ignored.
            if (popupActive) break;
            if (tutorialObject) tutorialObject->SetActive(bTutorial);
            TrackSwipe();
            break;
        case phase::WAIT: ComputeThrow(); break;
        case phase::THROW: Release(); break;
        case phase::WAITFORSPAWN: WaitForSpawn(); break;
        case phase::END: EndRound(); break;
        case phase::RESULTS:
            if (endTimer > 0) {
                endTimer -= Time::Delta();
                break;
            }
            // Report moves on to RESULTS_WAIT, so it runs once for a round.
            Report();
            break;
        case phase::RESULTS_WAIT:
        case phase::RESTART:
        case phase::DISCONNECT: break;
    }
}

void BasketballGame::TrackSwipe() {
    // Time is added before the press is looked at, so the frame of the press counts as 0 and the
    // duration starts with the next frame.
    if (isSwipe) swipeTime += Time::Delta();
    const Vec2 pointer = Input::PointerPosition();
    if (Input::PointerPressed()) {
        isSwipe = false;
        swipeTime = 0;
        const Ref<Camera> camera = Camera::Main();
        if (camera) {
            for (const Ref<Collider>& hit : Physics::AtPoint(camera->ScreenToWorld(pointer))) {
                if (!hit->object->FindInParents<BallScript>()) continue;
                swipeStartPos = pointer;
                isSwipe = true;
                // The ball answers the finger at once, before any throw.
                AudioSystem::PlaySound(SoundEffect::UI_TAPONHUD);
                break;
            }
        }
    }
    // The distance is measured from the last stored start even when no ball was touched, so
    // isSwipe must also be checked below. Lifting after 20 pixels cancels the swipe, lifting after
    // 50 throws, and passing 120 throws with the finger still down.
    const float travelled = Distance(swipeStartPos, pointer);
    const bool ended =
        (Input::PointerReleased() && travelled > basketball::kShortestSwipe) || travelled > basketball::kLongestSwipe;
    // A finger lifted too soon, or away from a ball, leaves the ball where it is.
    if (Input::PointerReleased() && !ended) isSwipe = false;
    if (!ended || !isSwipe) return;
    swipeEndPos = pointer;
    isSwipe = false;
    waitTime = IsSinglePlayerScene() || isClient ? waitTimeSet : kCreatorWait;
    bTutorial = false;
    if (tutorialObject) tutorialObject->SetActive(false);
    gamePhase = phase::WAIT;
}

// Repeats on each frame of WAIT until waitTime has run out. The swipe's fields no longer change by
// then, so each pass gives the same throw. A swipe that is too flat returns to INPUT with the ball
// still in place.
void BasketballGame::ComputeThrow() {
    const basketball::Throw shot = basketball::ThrowOf(swipeStartPos, swipeEndPos, swipeTime);
    swipeSpeed = shot.speed;
    throwDir = shot.direction;
    if (!shot.accepted) {
        gamePhase = phase::INPUT;
        return;
    }
    throwForce = shot.force;
    const Ref<BallScript> own = OwnBall();
    // Direction and force must be on the ball before Release sets it to SHOOT on the next frame.
    if (!isClient && own) {
        own->throwDir = throwDir;
        own->throwForce = throwForce;
    }
    waitTime -= Time::Delta();
    if (waitTime > 0) return;
    gamePhase = phase::THROW;
    // The guest passes the finished impulse on, once, as it leaves WAIT. Straight up with a force
    // of 800 this is (0, 800, 0).
    if (isClient && own) own->DoThrow(throwDir.x * throwForce, throwDir.y * throwForce, 0);
}

void BasketballGame::Release() {
    if (!isClient) {
        if (const Ref<BallScript> own = OwnBall()) own->ballState = BallScript::state::SHOOT;
    }
    swipeTime = 0;
    swipeSpeed = 0;
    swipeStartPos = {};
    swipeEndPos = {};
    waitSpawn = waitSpawnSet;
    // The next ball needs waitSpawnSet seconds to appear. With the default of 1 and 0.8 seconds
    // left it would come too late, so this throw is the last and the round goes to END.
    gamePhase = timerFloat > waitSpawnSet ? phase::WAITFORSPAWN : phase::END;
}

// Solo play waits for spawnAllowed, not for a time, so the outcome of the throw can settle lives
// and score first. Timed rounds just count waitSpawn down.
void BasketballGame::WaitForSpawn() {
    if (IsSolo()) {
        if (!spawnAllowed) return;
        // Icons from index lifes upward are hidden: with 3 lives left of 5, those at 3 and 4. The
        // lower bound of 0 keeps a negative count from becoming an index.
        for (int i = std::max(lifes, 0); i < static_cast<int>(lifeObjects.size()); ++i) {
            if (lifeObjects[i]) lifeObjects[i]->SetActive(false);
        }
        spawnAllowed = false;
        miss = false;
        gamePhase = lifes < 1 ? phase::END : phase::SPAWN;
        return;
    }
    waitSpawn -= Time::Delta();
    if (waitSpawn <= 0) gamePhase = phase::SPAWN;
}

void BasketballGame::SpawnBall(bool bSecondPlayer) {
    // One ball waits at a row's launch spot at a time: a peer that asked for its ball again and again would pile balls
    // up there, every one touching all the others, until each frame took seconds.
    for (const Ref<BallScript>& waiting : Scenes::FindAll<BallScript>()) {
        if (waiting->isSecondPlayer == bSecondPlayer && waiting->ballState == BallScript::state::SPAWN) return;
    }
    const bool twoBalls = !IsSinglePlayerScene() || HasComputerOpponent();
    // With two balls each row has its own spot, which replaces whatever SetDifficulty chose. With
    // fewer than three positions both rows share launchPos.
    if (twoBalls && launchPositions.size() > 2) launchPos = launchPositions[bSecondPlayer ? 1 : 2];
    if (!launchPos && !launchPositions.empty()) launchPos = launchPositions[0];
    if (!launchPos) return;

    Ref<Object> ball;
    if (IsSinglePlayerScene()) {
        ball = Instantiate(basketballPrefab, {.position = launchPos->Position()});
    } else {
        ball = Rooms::Instantiate(kNetworkBall, launchPos->Position());
    }
    const Ref<BallScript> script = ball ? ball->Find<BallScript>() : nullptr;
    if (!script) return;
    script->isSecondPlayer = bSecondPlayer;
    // Only the very first ball can carry the greeting, and only if it is the second player's,
    // because firstSpawn is cleared after any successful spawn.
    if (bSecondPlayer && firstSpawn) script->bHelloMessage = true;
    ball->SetParent(launchPos);
    ball->SetPosition(launchPos->Position());
    ball->SetAngle(Random::Real(-kMaxLaunchAngle, kMaxLaunchAngle));
    script->Wait();
    firstSpawn = false;
}

void BasketballGame::SetDifficulty() {
    if (launchPositions.empty()) return;
    if (!IsSolo()) {
        launchPos = launchPositions[0];
        return;
    }
    // A solo player starts at the fixed spot at score 0, gets a random one from 1 to 44, and
    // returns to the fixed one from 45 on.
    const int score = ScoreOf(kRow0);
    const bool paired = score >= basketball::kPairedHoopsScore;
    if (score <= 0 || paired) {
        launchPos = launchPositions[0];
    } else {
        launchPos = Random::Pick(launchPositions);
    }
    // After a miss the score is unchanged, so a player still at 5 would be given another level for
    // the same basket if miss were not checked.
    if (basketball::IsLevelScore(score) && !miss) callLevelUp = true;
}

void BasketballGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
}

void BasketballGame::EndRound() {
    gameStart = false;
    if (endTimer > 0) {
        endTimer -= Time::Delta();
        return;
    }
    // The whistle sounds once, though the round may wait here for a ball still in the air.
    if (!waitForBall) AudioSystem::PlayMinigameSound(kEndSound);
    // A missing ball, one on the floor and one not yet thrown do not hold the round up; any other
    // state can still change the score.
    auto inFlight = [](const Ref<Object>& ball) {
        const Ref<BallScript> script = ball ? ball->Find<BallScript>() : nullptr;
        return script && script->ballState != BallScript::state::FLOOR && script->ballState != BallScript::state::SPAWN;
    };
    if (inFlight(basketball) || inFlight(basketballOpponent)) {
        waitForBall = true;
        return;
    }
    gamePhase = phase::RESULTS;
    endTimer = kEndDelay;
    if (!disconnected) ReactAvatars();
    LogMinigameScore(kMissionKey, ScoreOf(kRow0));
}

// Solo play is judged by the score alone: below 2 the avatar cries, from 10 it cheers, and in
// between nothing happens. With an opponent the two scores are compared, and a tie makes everyone
// cheer without a change of expression.
void BasketballGame::ReactAvatars() {
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    if (!rooms) return;
    const Ref<PlayerControlMain> own = ControlOf(rooms->localMinigameCharacter);
    auto react = [&](std::optional<CustomizationMatrix::Emotion> emotion, const char* animation) {
        if (emotion) {
            if (const Ref<CustomizationMatrix> looks = CustomizationMatrix::Instance()) looks->SetEmotion(*emotion);
            // A doll has faces of its own for the matrix's expressions.
            if (const Ref<PlayerControlMain> main = ControlOf(rooms->localCharacter))
                main->ShowEmotion(static_cast<int>(*emotion));
            if (own) own->ShowEmotion(static_cast<int>(*emotion));
        }
        if (own) own->PlaySpecialAnim(animation, true);
    };
    auto others = [&](const char* animation) {
        for (const Ref<PlayerControlMain>& avatar : Scenes::FindAll<PlayerControlMain>()) {
            if (avatar != own) avatar->PlaySpecialAnim(animation, true);
        }
    };
    using Emotion = CustomizationMatrix::Emotion;
    if (IsSolo()) {
        const int score = ScoreOf(kRow0);
        if (score < 2) react(Emotion::CRY, kFailedStep);
        if (score >= 10) react(Emotion::SMILE, kCheer);
        return;
    }
    // In a room the master is row 0, so any other device has to swap the rows before comparing.
    const bool ownIsRow1 = !IsSinglePlayerScene() && !Rooms::IsMaster();
    const int ownScore = ScoreOf(ownIsRow1 ? kRow1 : kRow0);
    const int otherScore = ScoreOf(ownIsRow1 ? kRow0 : kRow1);
    if (ownScore > otherScore) {
        react(Emotion::SMILE, kCheer);
        others(kFailedStep);
    } else if (ownScore < otherScore) {
        react(Emotion::CRY, kFailedStep);
        others(kCheer);
    } else {
        react(std::nullopt, kCheer);
        others(kCheer);
    }
}

// Gathers the result for EndMinigame. A round whose opponent left still gets the two-player
// ending, even if the scene now counts as single-player, which is why disconnected is tested
// beside IsSolo.
void BasketballGame::Report() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const int score0 = ScoreOf(kRow0);
    const int score1 = ScoreOf(kRow1);
    // The guest of a room reports row 1, everybody else row 0; the score is logged when the round ends.
    const bool guest = !IsSinglePlayerScene() && isClient;
    MinigameEnd end{.score = guest ? score1 : score0,
                    .multi = !IsSinglePlayerScene(),
                    .won = guest ? score1 >= score0 : score0 >= score1,
                    .logScore = false};
    if (!guest) gin::ScoreCompetition(kMissionKey, score0);
    gameStart = false;
    gamePhase = phase::RESULTS_WAIT;

    const bool together = !IsSolo() || disconnected;
    end.ending = together ? kTogetherEnding : kAloneEnding;
    if (together) {
        // A room is judged from the seat held when the round began; a tie pays both players the winner's reward.
        const bool ownIsRow1 = (!IsSinglePlayerScene() || disconnected) && lobby && !lobby->masterClientAtStart;
        const int own = ownIsRow1 ? score1 : score0;
        const int other = ownIsRow1 ? score0 : score1;
        // At 12 to 12 this gives "win" on both sides, because only a strictly lower score loses.
        end.outcome = own < other ? "lose" : "win";
    } else {
        const auto* own = Row(kRow0);
        end.reward = MinigameReward{.coin = basketball::SoloCoins(own ? own->result : 0)};
    }
    EndMinigame(kMissionKey, end);
}

}  // namespace roam
