#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "minigames/arcade/rush_hour/rush_hour_levels.h"
#include "minigames/framework/minigame.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Image;
class Label;
class RushHourCar;
class Sprite;
class Template;

/// The sliding-block boat puzzle "rush_hour": boats, barges and animals on a 6 x 6 board of water slide along their
/// own axis until the goal boat reaches the exit at the right end of its row. Three difficulties of 200 levels each,
/// played in order; the fewer the moves, the more stars, and a better star count pays. Alone only: the frame's lobby
/// hosts the scene and the pause popup holds it.
class RushHourGame : public Singleton<RushHourGame>, public Minigame {
public:
    static void Describe(Type<RushHourGame>& type);

    enum class state { POPUP, START, LEVEL, PLAY, WIN, END, EXIT, REWARD, REWARD_WAIT };

    /// One undo entry: the piece and its anchor before the move.
    struct Steps {
        Ref<RushHourCar> movedCar;
        int movedFromX = 0;
        int movedFromY = 0;
    };

    /// The local player alone in the one seat, whose row the results screen credits.
    void SeatsReady(MinigameStartPopup& lobby) override;
    AfterResults AfterSoloResults() const override { return AfterResults::Close; }
    void ResultsClosed() override;
    void SetPaused(bool paused) override;
    bool Resumed(const MinigameExitPopup& popup) override;
    /// In the level select: back to the board in play, or out of the game from its first choice.
    bool Back() override;
    std::optional<int> Level() const override { return played.level + 1; }

    void Wake() override;
    void Start() override;
    void Update() override;
    void End() override;

    // The board.
    /// Reads line `level` into `carLocations` and `minimumSteps`; false when it is no level.
    bool LoadLevel(int level);
    void SpawnCars();
    void ClearBoard();
    void ReleaseSelected();
    void UndoButton();
    void UseTurn();
    void SetStars();
    /// A piece was dropped on a new anchor: one move, which undo can take back.
    void RecordMove(RushHourCar& car, int fromX, int fromY);
    /// The goal boat reached the exit.
    void Won(RushHourCar& goal);
    bool Occupied(int x, int y) const;
    void Mark(const rush_hour::Piece& piece, bool occupied);

    // The level select and the flow around the board.
    void OpenLevelSelect();
    void CloseLevelSelect();
    void SetDifficulty(int diff);
    void MenuScroll(bool right);
    void SelectLevel(int button);
    void StartGame();
    void JumpToCurrentLevel();
    void PlayLevelSelectSound();
    void ResetButton();
    void InGameExitPopup();
    void GetSavedProgress();
    void SaveProgress();
    void RefreshPage();
    void Analytics_StartLevel(int current_analytics_level);
    void Analytics_FinishLevel(int score);
    void Analytics_AbortLevel();

    // The board's content and state.
    std::vector<std::string> levelsStrings;
    float gridSize = 1.5f;  ///< Scene units a cell; exact in binary, so that a cell's edge divides to a whole number.
    int boardSize = rush_hour::kBoardSize;
    float boardOffsetX = 0;
    float boardOffsetY = 0;
    std::vector<std::vector<bool>> grid;         ///< [x][y]: occupied.
    std::vector<std::vector<int>> carLocations;  ///< [x][y]: the piece code at a piece's anchor, 0 elsewhere.
    std::vector<Asset<Template>> cars;           ///< The nine piece templates, by code / 2.
    std::vector<Ref<RushHourCar>> spawnedCars;
    Ref<RushHourCar> selectedCar;
    std::vector<Steps> undoSteps;
    int minimumSteps = 0;
    int currentSteps = 0;
    int stepsMax = 0;
    int stars = 3;
    Ref<Image> starBar;
    std::vector<Ref<Image>> starsMenu;  ///< Each with a label as its first child.
    Ref<Object> board;                  ///< The pieces' parent, its origin at cell (0, 0).

    // The flow.
    state gameState = state::POPUP;
    int currentDifficulty = 0;
    int currentLevel = 0;
    std::array<int, rush_hour::kDifficulties> progressInDifficulty{};
    std::string starsData;
    std::vector<int> levelStars;
    float waitTime = 0;
    bool popupActive = false;
    bool bLevelLoaded = false;
    bool bReward = false;
    bool familyAnimCalled = false;
    int last_analytics_logged_level = -1;
    int page = 0;
    std::vector<Ref<Object>> levelSelectButtons;
    std::vector<Ref<Animator>> difficultyTabs;
    std::vector<Asset<Sprite>> selectButtonSprites;
    Ref<Animator> difficultyPopup;
    Ref<Animator> fader;
    Ref<Label> pageText;
    Ref<Object> menuExitButton;
    Ref<Object> cardGridZero;
    float cardGridSize = 60;
    std::vector<Asset<Template>> cardTemplates;  ///< Previews: 0 the goal boat, 1 two cells, 2 three cells.
    std::vector<Ref<Object>> cardSpawned;
    Ref<Animator> inGameMenu;
    Ref<Label> levelNumber;
    Ref<Image> header;
    std::vector<Asset<Sprite>> headerSprites;
    Ref<Animator> exitBlock;
    Ref<Object> endPopup;
    Ref<Animator> background;  ///< The family on the ice and the fish; see `RushHourBgControl`.

private:
    /// The level on the board, which a look into the level select does not change.
    struct Played {
        int difficulty = 0;
        int level = 0;
        int minimum = 0;
    };

    void StartLevel();
    void EvaluateWin();
    void EndStep();
    void ShowResults();
    void BoardInput();
    void TapBackground();
    /// The level a difficulty's progress leads to: its frontier, or its last level once it is complete.
    int LevelOf(int difficulty) const;
    void ShowInfo(bool shown);
    void SetTabsAndButtons(bool active);

    Played played;
};

}  // namespace roam
