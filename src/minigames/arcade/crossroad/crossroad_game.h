#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"
#include "progression/economy/coin_bar.h"

namespace roam {

class Label;
class ScoreBoard;
class Template;

/// The lane race "crossroad": the runner hops over a track of rows that climbs across the screen, past cars, rivers
/// and trains, while the camera creeps on ahead. Alone it is an endless run whose score pays; in a room everybody runs
/// the master's track to a finish line and is ranked by when they crossed it or how far they got. The runner is
/// `CrossRoadPlayer`; the rows, lanes and camera are in crossroad_parts.h.
class CrossRoadGame : public Singleton<CrossRoadGame>, public Minigame {
public:
    static void Describe(Type<CrossRoadGame>& type);

    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    bool Resumed(const MinigameExitPopup& popup) override;
    void ChatSent() override { SwitchPopupActive(); }

    enum class state { START, COUNTDOWN, PLAY, END, WAIT, RESULTS };

    /// Seconds between the end of a run and its message, and between the message and the results.
    static constexpr float kDeathWait = 1;
    static constexpr float kMessageWait = 2;
    /// The score that the first runner over the line takes; each finish or knock-out before lowers it by one.
    static constexpr int kFinishScore = 200;

    // Scene data
    std::vector<Asset<Template>> availableRoads;  ///< By row code.
    std::vector<Ref<Object>> startPositions;
    std::vector<Ref<Object>> currentRoads;  ///< Oldest first; the scene gives the first two or more.
    Asset<Template> playerPrefab;
    Ref<Object> level;
    int roadDifficulty = 1;
    Ref<Object> guiInfo;
    Ref<ScoreBoard> scoreBoard;
    Ref<Object> playerChatButton;
    Ref<Label> countDown;
    float countDownTimer = 3;
    Ref<Object> progressBar;
    Ref<UiCoinBar> coinDisplay;

    // The track
    std::vector<int> levelGen;
    std::vector<int> levelGenMulti;
    std::vector<float> tileAnimShift;
    std::vector<bool> coinGen;
    float finishLineDistance = 10;
    int currentTile = 0;

    // The run
    std::vector<Ref<Object>> startPositionsLeft;
    Ref<Object> player;  ///< The local runner.
    std::vector<Ref<Object>> players;
    std::vector<int> playerIDs;  ///< The race's runners by view id; 0 an empty slot.
    int score = 0;
    float waitTimer = 0;
    double startTime = 0;  ///< Room time at which the race's start was sent.
    int finishedPlayers = 0;
    state gameState = state::START;
    bool popupActive = true;
    int bestScore = 0;

    void Wake() override;
    void Start() override;
    void Update() override;

    void GenerateLevel();
    void GenerateLevelMulti();
    /// Adds the next row; a solo track grows past its table, a race track ends with its last row.
    void SpawnTile(bool single);
    void SpawnSingle();
    void SpawnPlayers(const std::vector<int>& startSlots, double sentAt);
    void SetProgressBar();
    void PlayCountDownSound();
    void SwitchPopupActive() { popupActive = !popupActive; }
    void InGameExitPopup();

    /// One more point: a forward hop landed or a car lane passed.
    void AddScore();
    /// A run is over on this device: the end sequence starts unless it has.
    void EndRun();
    /// Whether the race track received from the master can be run: its lengths, codes and phases.
    static bool IsValidRaceTrack(const std::vector<int>& codes, const std::vector<bool>& coins,
                                 const std::vector<float>& shifts);
    /// Takes the master's race track.
    void TakeRaceTrack(const std::vector<int>& ids, const std::vector<int>& codes, const std::vector<bool>& coins,
                       const std::vector<float>& shifts);
    /// A runner is out or over the line: counted once for each runner; false when it already was.
    bool CountFinished(int viewID);
    bool IsRace() const;

private:
    void RunCountdown(float dt);
    void RunPlay(float dt);
    void LeaveEnd();
    void SoloResults();
    void SpawnAndRecycle();
    void FollowWith(const Ref<Object>& runner);
    int SoloCharacter() const;

    std::vector<int> finishedIDs;
    bool raceStarted = false;
};

}  // namespace roam
