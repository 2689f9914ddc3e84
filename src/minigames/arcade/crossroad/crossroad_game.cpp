/*
 * Runs the lane race from the drawing of its track to the results, alone or in a room. Row codes,
 * coin flags and animation phases go into parallel tables first; SpawnTile turns one entry after
 * another into a row, and SpawnAndRecycle adds and removes rows by the camera's height. Update
 * drives gameState: COUNTDOWN leads to PLAY, where SpawnSingle puts a solo run directly, and END
 * and WAIT lead on to RESULTS. The tables have to be filled before rows are spawned from them,
 * since currentTile indexes all three.
 */
#include "minigames/arcade/crossroad/crossroad_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_data_store.h"
#include "core/scene_state.h"
#include "items/room_manager.h"
#include "minigames/arcade/basketball/score_board.h"
#include "minigames/arcade/crossroad/crossroad_parts.h"
#include "minigames/arcade/crossroad/crossroad_player.h"
#include "minigames/arcade/crossroad/crossroad_rules.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/lists.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/rooms/network_view.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/label.h"
#include "player/player_controller.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

constexpr const char* kGame = "crossroad";
constexpr const char* kBestScoreKey = "crossy_best_score";
constexpr int kCountDownSound = 0;

/// A row is spawned while the second newest lies lower than this above the camera, and the oldest goes once it lies
/// this far below.
constexpr float kSpawnAhead = 6;
// With the camera at height 10, a row is added while the second newest lies below 16, and the
// oldest goes once it lies below 1.
constexpr float kRecycleBehind = 9;

/// Phases of the rows' animations, in seconds: solo and race.
constexpr float kSoloShiftLow = 0;
constexpr float kRaceShiftLow = 0.5f;
constexpr float kShiftHigh = 3;

// Without a main camera the height counts as 0, so rows are still added, but only up to that
// level.
float CameraHeight() {
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->object->Position().y : 0;
}

// A null object gives a null runner, so callers can pass a reference that may be gone and test
// just the result.
Ref<CrossRoadPlayer> RunnerOf(const Ref<Object>& object) { return object ? object->Find<CrossRoadPlayer>() : nullptr; }

}  // namespace

ROAM_COMPONENT(CrossRoadGame);

// The InspectOnly fields are state that the game writes as it runs; the others come from the
// scene. guiInfo, scoreBoard, playerChatButton, countDown and progressBar may be absent, so their
// uses are guarded by a null test.
void CrossRoadGame::Describe(Type<CrossRoadGame>& type) {
    type.Field("availableRoads", &CrossRoadGame::availableRoads).Required();
    type.Field("startPositions", &CrossRoadGame::startPositions).Required();
    type.Field("currentRoads", &CrossRoadGame::currentRoads).Required();
    type.Field("playerPrefab", &CrossRoadGame::playerPrefab).Required();
    type.Field("level", &CrossRoadGame::level).Required();
    type.Field("roadDifficulty", &CrossRoadGame::roadDifficulty);
    type.Field("guiInfo", &CrossRoadGame::guiInfo);
    type.Field("scoreBoard", &CrossRoadGame::scoreBoard);
    type.Field("playerChatButton", &CrossRoadGame::playerChatButton);
    type.Field("countDown", &CrossRoadGame::countDown);
    type.Field("countDownTimer", &CrossRoadGame::countDownTimer);
    type.Field("progressBar", &CrossRoadGame::progressBar);
    type.Field("coinDisplay", &CrossRoadGame::coinDisplay);
    type.Field("levelGen", &CrossRoadGame::levelGen).InspectOnly();
    type.Field("levelGenMulti", &CrossRoadGame::levelGenMulti).InspectOnly();
    type.Field("finishLineDistance", &CrossRoadGame::finishLineDistance).InspectOnly();
    type.Field("currentTile", &CrossRoadGame::currentTile).InspectOnly();
    type.Field("score", &CrossRoadGame::score).InspectOnly();
    type.Field("waitTimer", &CrossRoadGame::waitTimer).InspectOnly();
    type.Field("finishedPlayers", &CrossRoadGame::finishedPlayers).InspectOnly();
    type.Field("gameState", &CrossRoadGame::gameState).InspectOnly();
    type.Field("popupActive", &CrossRoadGame::popupActive).InspectOnly();
    type.Field("bestScore", &CrossRoadGame::bestScore).InspectOnly();
    type.Field("player", &CrossRoadGame::player).InspectOnly();
    type.Method("InGameExitPopup", &CrossRoadGame::InGameExitPopup);
    type.Method("SwitchPopupActive", &CrossRoadGame::SwitchPopupActive);
    type.Method("PlayCountDownSound", &CrossRoadGame::PlayCountDownSound);
}

void CrossRoadGame::Wake() {
    Singleton::Wake();
    // A duplicate stops here, before it sets up any state of its own.
    if (IsDuplicate()) return;
    startPositionsLeft = startPositions;
    levelGen.assign(crossroad::kSoloRows, 0);
    levelGenMulti.assign(crossroad::kRaceRows, 0);
    // Both modes share this table. It starts at the race's length, and GenerateLevel or
    // GenerateLevelMulti gives it the length of the track being drawn.
    tileAnimShift.assign(crossroad::kRaceRows, 0);
    coinGen.assign(crossroad::kSoloRows, false);
    players.clear();
    currentTile = 0;
    popupActive = true;
    gameState = state::START;
    if (playerIDs.empty()) playerIDs.assign(4, 0);
}

void CrossRoadGame::Start() {
    if (const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance()) {
        // At least one slot, even if the lobby counts no players. TakeRaceTrack keeps this length,
        // so it also limits how many ids of a race are held.
        playerIDs.assign(std::max(1, lobby->playerCount), 0);
    }
    AudioSystem::PlayMusic(Music::CROSSY);
    if (const Ref<GameDataStore> data = GameDataStore::Instance()) {
        // A negative stored value counts as 0.
        bestScore = std::max(0, data->GetGameDataInt(kBestScoreKey));
    }
    if (guiInfo) guiInfo->SetActive(false);
    if (progressBar) progressBar->SetActive(false);
    if (countDown) countDown->object->SetActive(false);
}

bool CrossRoadGame::IsRace() const { return !SceneState::IsSinglePlay(); }

// Draws the solo tables in ascending order, because SoloCode works from the row's number and the
// code of the row before. Row 0 has no row before it, so it is a resting row and its coin flag
// stays false. All three tables end up equally long, which SpawnTile relies on when it appends to
// them.
void CrossRoadGame::GenerateLevel() {
    levelGen.assign(crossroad::kSoloRows, 0);
    coinGen.assign(crossroad::kSoloRows, false);
    tileAnimShift.assign(crossroad::kSoloRows, 0);
    for (int row = 0; row < crossroad::kSoloRows; ++row) {
        tileAnimShift[row] = Random::Real(kSoloShiftLow, kShiftHigh);
        if (row == 0) {
            levelGen[row] = crossroad::RestCode();
            continue;
        }
        coinGen[row] = crossroad::DrawCoin();
        levelGen[row] = crossroad::SoloCode(row, levelGen[row - 1]);
    }
}

// Row 0 and the rows past kRaceFinishRow are resting rows, and each row between the start and the
// finish follows from the code before it. RaceCode is not given the row's number, as SoloCode is.
// A track drawn here has no coins: the flags all stay false.
void CrossRoadGame::GenerateLevelMulti() {
    levelGenMulti.assign(crossroad::kRaceRows, 0);
    tileAnimShift.assign(crossroad::kRaceRows, 0);
    coinGen.assign(crossroad::kSoloRows, false);
    for (int row = 0; row < crossroad::kRaceRows; ++row) {
        tileAnimShift[row] = Random::Real(kRaceShiftLow, kShiftHigh);
        if (row == 0 || row > crossroad::kRaceFinishRow) {
            levelGenMulti[row] = crossroad::RestCode();
        } else if (row == crossroad::kRaceFinishRow) {
            levelGenMulti[row] = crossroad::kFinish;
        } else {
            levelGenMulti[row] = crossroad::RaceCode(levelGenMulti[row - 1]);
        }
    }
    // Comes last because it reads the filled table. Update and LeaveEnd compare the runner's steps
    // with the result.
    finishLineDistance = crossroad::FinishLineDistance(levelGenMulti);
}

// Codes and phases need exactly one entry for each race row. The coin flags may be fewer, but not
// more than kSoloRows, because TakeRaceTrack writes them by index into a table of that length. An
// infinite or NaN phase is refused, as CrossRoadTile::Start adds it to its clock.
bool CrossRoadGame::IsValidRaceTrack(const std::vector<int>& codes, const std::vector<bool>& coins,
                                     const std::vector<float>& shifts) {
    if (codes.size() != crossroad::kRaceRows || shifts.size() != crossroad::kRaceRows) return false;
    if (coins.size() > crossroad::kSoloRows) return false;
    const bool codesFit = std::ranges::all_of(codes, [](int code) { return code >= 0 && code < crossroad::kRowCodes; });
    const bool shiftsFit = std::ranges::all_of(shifts, [](float shift) { return std::isfinite(shift); });
    // With a distance of 0 or less, a runner would be over the line by its first step.
    return codesFit && shiftsFit && crossroad::FinishLineDistance(codes) > 0;
}

// Checks nothing itself: the codes, coins and phases must have passed IsValidRaceTrack.
void CrossRoadGame::TakeRaceTrack(const std::vector<int>& ids, const std::vector<int>& codes,
                                  const std::vector<bool>& coins, const std::vector<float>& shifts) {
    raceStarted = true;
    // The list keeps its length: ids {7, 9} with four slots give 7, 9, 0, 0, and ids beyond the
    // last slot are dropped.
    for (int slot = 0; slot < Count(playerIDs); ++slot) playerIDs[slot] = HasIndex(ids, slot) ? ids[slot] : 0;
    levelGenMulti = codes;
    finishLineDistance = crossroad::FinishLineDistance(codes);
    // Clearing the whole table first leaves the rows that `coins` does not reach without a coin.
    coinGen.assign(crossroad::kSoloRows, false);
    for (int row = 0; row < Count(coins); ++row) coinGen[row] = coins[row];
    tileAnimShift = shifts;
}

// Once a code is read, currentTile moves on whether or not an object comes of it, so a row that
// cannot be made is passed over instead of being tried again every frame.
void CrossRoadGame::SpawnTile(bool single) {
    if (!level || currentRoads.empty()) return;
    std::vector<int>& codes = single ? levelGen : levelGenMulti;
    if (currentTile >= Count(codes)) {
        // The race ends with its last row; a solo run goes on as its last stretch does.
        if (!single) return;
        // The new row goes into all three tables together, so that currentTile stays a valid index
        // in each of them.
        codes.push_back(crossroad::SoloCode(currentTile, codes.empty() ? 0 : codes.back()));
        coinGen.push_back(crossroad::DrawCoin());
        tileAnimShift.push_back(Random::Real(kSoloShiftLow, kShiftHigh));
    }
    const int code = codes[currentTile];
    // A code without a road is skipped. This leaves no gap, since the next row is placed from the
    // last object in currentRoads and not from currentTile.
    if (!HasIndex(availableRoads, code)) {
        ++currentTile;
        return;
    }
    const Ref<Object> newest = currentRoads.back();
    const Vec3 at = crossroad::NextRowPosition(newest ? newest->Position() : Vec3{});
    const float shift = HasIndex(tileAnimShift, currentTile) ? tileAnimShift[currentTile] : 0;
    const bool coin = HasIndex(coinGen, currentTile) && coinGen[currentTile];
    // The phase is handed over in `prepare` because the tile's Start reads it just once, to choose
    // where the animation begins.
    const Ref<Object> row =
        Instantiate(availableRoads[code], {.parent = level, .position = at, .prepare = [&](Object& made) {
                                               if (const Ref<CrossRoadTile> tile = made.Find<CrossRoadTile>()) {
                                                   tile->animTimeShift = shift;
                                               }
                                           }});
    if (const Ref<CrossRoadTile> tile = row ? row->Find<CrossRoadTile>() : nullptr; tile && tile->coin) {
        // Set both on and off, so the table decides and not the state the template was saved in.
        tile->coin->SetActive(coin);
    }
    ++currentTile;
    if (row) currentRoads.push_back(row);
}

// Adds at most one row and removes at most one in a call, so after a jump of the camera the track
// catches up over several frames.
void CrossRoadGame::SpawnAndRecycle() {
    // Destroyed rows have to go first, since the positions below are read without a null test.
    std::erase_if(currentRoads, [](const Ref<Object>& row) { return !row; });
    const float camera = CameraHeight();
    // The second newest row is the measure, so with fewer than two rows none is ever added; the
    // scene has to place the first ones.
    if (currentRoads.size() >= 2 && currentRoads[currentRoads.size() - 2]->Position().y < camera + kSpawnAhead) {
        SpawnTile(!IsRace());
    }
    // The countdown only adds rows. They are removed in PLAY and END, and only while the local
    // runner exists.
    if ((gameState == state::PLAY || gameState == state::END) && player && !currentRoads.empty() &&
        currentRoads.front()->Position().y < camera - kRecycleBehind) {
        currentRoads.front()->Destroy();
        currentRoads.erase(currentRoads.begin());
    }
}

// With a null runner the camera stands still, because CrossRoadCamera returns early without a
// player.
void CrossRoadGame::FollowWith(const Ref<Object>& runner) {
    const Ref<Camera> camera = Camera::Main();
    if (const Ref<CrossRoadCamera> follow = camera ? camera->object->Find<CrossRoadCamera>() : nullptr) {
        follow->player = runner;
    }
}

// Starts without a countdown: PLAY begins as soon as the runner exists, at the first start
// position or, without one, at the origin. If the runner cannot be made, gameState stays as it
// was.
void CrossRoadGame::SpawnSingle() {
    const Vec3 at =
        !startPositionsLeft.empty() && startPositionsLeft.front() ? startPositionsLeft.front()->Position() : Vec3{};
    player = Instantiate(playerPrefab, {.parent = {}, .position = at});
    if (!player) return;
    players.push_back(player);
    if (const Ref<CrossRoadPlayer> runner = RunnerOf(player)) runner->SetCharacter(SoloCharacter());
    FollowWith(player);
    gameState = state::PLAY;
    if (guiInfo) guiInfo->SetActive(true);
    if (playerChatButton) playerChatButton->SetActive(false);
}

// A negative number means no pick. The lobby's selectedChar comes first, then the first entry of
// playerChars, then the first player's character, and 0 if none is set: selectedChar -1 with
// playerChars {3} gives 3.
int CrossRoadGame::SoloCharacter() const {
    // A posing game's lobby picks for the player, who then has no pick of their own.
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    if (!lobby) return 0;
    if (lobby->selectedChar >= 0) return lobby->selectedChar;
    if (!lobby->playerChars.empty() && lobby->playerChars[0] >= 0) return lobby->playerChars[0];
    if (!lobby->players.empty() && lobby->players[0].character >= 0) return lobby->players[0].character;
    return 0;
}

// Sets up the runners already in `players` and makes none itself. Each is matched to its lobby row
// by the id of its NetworkView, not by its place in the list; the row then gives start slot,
// character and name. With startSlots {2, 0}, the runner of row 1 stands at startPositions[0].
void CrossRoadGame::SpawnPlayers(const std::vector<int>& startSlots, double sentAt) {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const Ref<NetworkRoomManager> room = NetworkRoomManager::Instance();
    if (!lobby) return;
    player = room ? room->localPlayer : nullptr;
    // Race rows measure their animation phase from this time in CrossRoadTile::Start, so it must
    // be set before they start.
    startTime = sentAt;
    for (const Ref<Object>& runnerObject : players) {
        const Ref<CrossRoadPlayer> runner = RunnerOf(runnerObject);
        const Ref<NetworkView> view = runnerObject ? runnerObject->Find<NetworkView>() : nullptr;
        if (!runner || !view) continue;
        for (int row = 0; row < Count(lobby->players) && row < lobby->playerCount; ++row) {
            if (lobby->players[row].viewID != view->Id()) continue;
            // A row without an entry takes slot 0. A slot without a position leaves the runner
            // where it stands.
            const int slot = HasIndex(startSlots, row) ? startSlots[row] : 0;
            if (HasIndex(startPositions, slot) && startPositions[slot]) {
                runnerObject->SetPosition(startPositions[slot]->Position());
                // The target moves along with the runner, so it does not keep pointing at the
                // place it was taken from.
                runner->targetPos = runnerObject->Position();
            }
            runner->SetCharacter(HasIndex(lobby->playerChars, row) ? lobby->playerChars[row] : 0);
            runner->ShowName(runnerObject == player ? "" : lobby->players[row].name, runnerObject != player);
        }
    }
    FollowWith(player);
    if (guiInfo) guiInfo->SetActive(true);
    if (playerChatButton) playerChatButton->SetActive(true);
}

// Indicator n belongs to lobby row n, so a runner whose row lies past the last indicator, or whose
// indicator is null, gets none. `players` and the lobby's rows have to be filled before this is
// called.
void CrossRoadGame::SetProgressBar() {
    const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
    const Ref<CrossRoadProgressBar> bar = progressBar ? progressBar->Find<CrossRoadProgressBar>() : nullptr;
    if (!lobby || !bar) return;
    progressBar->SetActive(true);
    for (const Ref<Object>& runnerObject : players) {
        const Ref<CrossRoadPlayer> runner = RunnerOf(runnerObject);
        const Ref<NetworkView> view = runnerObject ? runnerObject->Find<NetworkView>() : nullptr;
        if (!runner || !view) continue;
        for (int row = 0; row < Count(lobby->players) && row < Count(bar->indicators); ++row) {
            if (lobby->players[row].viewID != view->Id() || !bar->indicators[row]) continue;
            bar->indicators[row]->SetActive(true);
            runner->progressCharacter = bar->indicators[row];
            runner->ShowIcon(lobby->players[row].character);
        }
    }
}

void CrossRoadGame::PlayCountDownSound() { AudioSystem::PlayMinigameSound(kCountDownSound); }

void CrossRoadGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    popupActive = true;
    // Clears the start of a swipe, so that one cut off by the popup is not measured from its old
    // place.
    if (const Ref<CrossRoadPlayer> runner = RunnerOf(player)) runner->swipeStartPos = {};
}

// The score also steers: CrossRoadCamera takes its goal from it.
void CrossRoadGame::AddScore() {
    ++score;
    if (scoreBoard) scoreBoard->SetScoreDisplay(score);
}

// Acts only in PLAY, so a second knock neither restarts the wait nor pulls the run back from WAIT
// or RESULTS.
void CrossRoadGame::EndRun() {
    if (gameState != state::PLAY) return;
    gameState = state::END;
    waitTimer = kDeathWait;
}

// finishedPlayers rises only with a new id. A repeated report would otherwise let Update show the
// race's results while others are still running.
bool CrossRoadGame::CountFinished(int viewID) {
    if (Includes(finishedIDs, viewID)) return false;
    finishedIDs.push_back(viewID);
    ++finishedPlayers;
    return true;
}

void CrossRoadGame::Update() {
    const float dt = Time::Delta();
    const Ref<CrossRoadPlayer> own = RunnerOf(player);
    // The line has to be passed, not just reached: at a distance of 10, step 10 runs on and step
    // 11 finishes. waitTimer is not set here, so a finisher gets the message without the delay
    // that EndRun gives a knocked-out runner.
    if (IsRace() && own && gameState == state::PLAY && static_cast<float>(own->steps) > finishLineDistance) {
        gameState = state::END;
    }
    // Counted down before the switch, so a wait that LeaveEnd sets in this frame starts to run in
    // the next.
    if (waitTimer > 0) waitTimer -= dt;
    std::erase_if(players, [](const Ref<Object>& runner) { return !runner; });
    switch (gameState) {
        case state::START:
        case state::RESULTS: break;
        case state::COUNTDOWN: RunCountdown(dt); break;
        case state::PLAY: RunPlay(dt); break;
        case state::END:
            SpawnAndRecycle();
            if (waitTimer <= 0) LeaveEnd();
            break;
        case state::WAIT: {
            // The timer stops at 0 if a frame lands on it exactly; that too has run out.
            if (waitTimer > 0) break;
            const Ref<MinigameStartPopup> lobby = MinigameStartPopup::Instance();
            if (!IsRace()) {
                SoloResults();
            } else if (lobby && finishedPlayers >= lobby->currentPlayerCount) {
                gameState = state::RESULTS;
                lobby->Results();
            }
            break;
        }
    }
}

void CrossRoadGame::RunCountdown(float dt) {
    SpawnAndRecycle();
    if (countDownTimer >= 0) {
        countDownTimer -= dt;
        if (countDown) {
            countDown->object->SetActive(true);
            // Rounding up shows 3 for 2.98 and 1 for 0.4. The lower bound keeps a long frame, say
            // one that takes the timer from 0.5 to -1.5, from showing -1.
            countDown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, countDownTimer)))));
        }
        return;
    }
    if (countDown) countDown->SetTerm("MINIGAME_CROSSYTOWN_GO");
    // From here the same timer measures how long the "go" label stays up; RunPlay counts it out.
    countDownTimer = 1;
    gameState = state::PLAY;
}

// Hides the label once the timer has run below 0. A solo run skips the countdown, so it uses up
// the timer's starting value here while the label is already hidden.
void CrossRoadGame::RunPlay(float dt) {
    if (countDownTimer >= 0) {
        countDownTimer -= dt;
    } else if (countDown && countDown->object->IsActive()) {
        countDown->object->SetActive(false);
    }
    SpawnAndRecycle();
}

void CrossRoadGame::LeaveEnd() {
    const Ref<CrossRoadPlayer> own = RunnerOf(player);
    // Worked out from the steps again, as END does not record how it was reached. A solo run is
    // never `finished` and shows the knocked-out message.
    const bool finished = IsRace() && own && static_cast<float>(own->steps) > finishLineDistance;
    if (countDown) {
        countDown->object->SetActive(true);
        countDown->SetTerm(finished ? "MINIGAME_CROSSYTOWN_FINISHED" : "MINIGAME_CROSSYTOWN_KNOCKED");
    }
    if (finished) own->Finish();
    gameState = state::WAIT;
    waitTimer = kMessageWait;
}

// Leaving WAIT for RESULTS makes this run once. A solo run counts as won whatever its score, and
// the score alone sets the reward.
void CrossRoadGame::SoloResults() {
    if (const Ref<PlayerControlMain> avatar = PlayerControlMain::Local()) avatar->isForProfileImage = true;
    gameState = state::RESULTS;
    EndMinigame(kGame, {.score = score, .won = true, .reward = crossroad::SoloReward(score)});
}

}  // namespace roam
