#pragma once

#include <vector>

#include "core/singleton.h"
#include "minigames/framework/minigame.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class BallScript;
class ScoreDetector;
class ScoreBoard;
class Template;
class TimeBoard;

/// The basketball court: a swipe upward from a resting ball throws it at three hoops in the distance. Played alone
/// with five lives and levels, against a computer that poses as an online player, or by two players in a room, where
/// the room's creator simulates both balls and streams them to the guest.
class BasketballGame : public Singleton<BasketballGame>, public Minigame {
public:
    void SeatsReady(MinigameStartPopup& lobby) override;
    void MasterStart(MinigameStartPopup& lobby) override;
    void SetPaused(bool paused) override;
    void OthersLeft() override;
    void EndWithoutOthers() override;
    std::optional<int> Level() const override { return currentLevel; }

    enum class phase {
        PRE_START,
        START,
        SPAWN,
        INPUT,
        WAIT,
        THROW,
        WAITFORSPAWN,
        END,
        RESULTS,
        RESULTS_WAIT,
        RESTART,
        DISCONNECT
    };

    static constexpr int kLives = 5;
    static constexpr const char* kMissionKey = "basketball";

    static void Describe(Type<BasketballGame>& type);

    phase gamePhase = phase::PRE_START;
    bool gameStart = false;
    bool popupActive = true;  ///< Throws wait: for the lobby, and while the pause popup is open.

    int timer = 60;  ///< Seconds of a timed round; then the whole seconds left.
    float timerFloat = 0;
    float endTimer = 0;

    Vec2 swipeStartPos;  ///< Pixels, y up.
    Vec2 swipeEndPos;
    bool isSwipe = false;
    float swipeTime = 0;
    float swipeSpeed = 0;  ///< Pixels a second.
    Vec2 throwDir;
    int throwForce = 0;
    float waitTime = 0.1f;
    float waitTimeSet = 0.1f;  ///< From the swipe to the throw, for all but the room's creator.
    float waitSpawn = 1;
    float waitSpawnSet = 1;  ///< From a throw to the next ball, in timed rounds.

    Ref<Object> basketball;          ///< Row 0's live ball.
    Ref<Object> basketballOpponent;  ///< Row 1's.
    Asset<Template> basketballPrefab;
    std::vector<Ref<Object>> launchPositions;  ///< The fixed spot, then row 1's and row 0's in two-ball rounds.
    Ref<Object> launchPos;
    bool firstSpawn = true;

    Ref<Object> hoopDetectorCenter;  ///< Heights that a falling ball must have passed.
    Ref<Object> hoopDetectorLeft;
    Ref<Object> floorHoop;
    Ref<Animator> background;  ///< Triggers "score" and "miss".
    Ref<Animator> hoopHolder;  ///< Trigger "reset".
    std::vector<Ref<ScoreDetector>> scoreDetectors;
    Ref<ScoreBoard> scoreBoardOne;
    Ref<ScoreBoard> scoreBoardTwo;
    Ref<Object> timeBoard;  ///< Carries the TimeBoard.
    std::vector<Ref<Object>> lifeObjects;
    Ref<Object> lifeDisplay;
    int lifes = kLives;
    bool miss = false;
    bool spawnAllowed = false;
    bool callLevelUp = false;
    int currentLevel = 0;
    bool removeChecks = false;
    float checkTimer = 0;
    bool waitForBall = false;
    bool isClient = false;
    bool disconnected = false;
    Ref<Object> info;
    std::vector<Ref<Object>> playerChatButtons;
    bool bTutorial = false;
    Ref<Object> tutorialObject;
    float musicTimer = 0;

    void Wake() override;
    void Update() override;

    void SpawnBall(bool bSecondPlayer);
    /// Picks the next launch spot, and asks for a level at every fifth basket of solo play.
    void SetDifficulty();
    void InGameExitPopup();

    /// A row of the lobby's table, or null.
    static MinigameStartPopup::MinigamePlayer* Row(int row);
    /// A computer plays the second ball.
    static bool HasComputerOpponent();
    /// The scene is played alone or against the computer.
    static bool IsSinglePlayerScene();
    /// Solo play with lives and levels.
    bool IsSolo() const { return IsSinglePlayerScene() && !HasComputerOpponent(); }
    /// The ball of the player on this device, which the swipe throws.
    Ref<BallScript> OwnBall() const;
    bool OwnBallWaits() const;

private:
    void PlayBackgroundLoop();
    void RemoveChecksWhenDue();
    void RunClock();
    void RunPhase();
    void Prepare(bool started);
    void ShowPanels();
    void TrackSwipe();
    void ComputeThrow();
    void Release();
    void WaitForSpawn();
    void EndRound();
    void ReactAvatars();
    void Report();
};

}  // namespace roam
