// The boat puzzle around its board: the states, the level select, saved progress and stars, rewards and analytics.

#include <algorithm>

#include "avatar/avatar_look.h"
#include "backend/backend_hub.h"
#include "core/audio/audio_system.h"
#include "core/game_data_store.h"
#include "items/room_manager.h"
#include "minigames/arcade/rush_hour/rush_hour_car.h"
#include "minigames/arcade/rush_hour/rush_hour_game.h"
#include "minigames/arcade/rush_hour/rush_hour_parts.h"
#include "minigames/framework/minigame_exit_popup.h"
#include "minigames/framework/minigame_finish.h"
#include "minigames/framework/minigame_start_popup.h"
#include "platform/animation/animator.h"
#include "platform/device/screen.h"
#include "platform/lists.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/resources/content.h"
#include "platform/scene/template.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "sharedplay/net_system.h"

namespace roam {
namespace {

using rush_hour::kDifficulties;
using rush_hour::kLevelsPerDifficulty;
using rush_hour::kLevelsPerPage;

constexpr char kGame[] = "boatrush";
constexpr char kLevelsFile[] = "boatrush_puzzles.txt";
// The saved data is found by these keys. Under another name it would read as empty, and
// `GetSavedProgress` would begin afresh.
constexpr char kProgressKey[] = "rush_progress";
constexpr char kStarsKey[] = "rush_stars";
constexpr int kLoggedLines = 10;
// The waits are in seconds and go into `waitTime`, which the states in `Update` count down.
constexpr float kStartWait = 1;
constexpr float kEndWait = 1.5f;
constexpr float kResultsWait = 1;
constexpr int kItemEvery = 25;  ///< Levels 25, 50, ... 175 bring an item as well.
constexpr int kLevelSelectSound = 0;
constexpr int kStartSound = 1;
constexpr int kTabSound = 2;
constexpr int kResetSound = 4;
constexpr float kPreviewTurn = 90;

// Both forms pass over a missing object or animator, so callers can hand in scene fields that were
// left empty.
void SetBool(const Ref<Animator>& animator, const char* name, bool on) {
    if (animator) animator->SetBool(name, on);
}

void SetBool(const Ref<Object>& object, const char* name, bool on) {
    if (const Ref<Animator> animator = object ? object->Find<Animator>() : nullptr) animator->SetBool(name, on);
}

/// What a better star count pays on a level.
MinigameReward RewardFor(int difficulty, int level, int stars) {
    MinigameReward reward;
    // Coins and experience are equal: 3 stars on difficulty 1 pay 6 of each.
    reward.coin = reward.xp = (difficulty + 1) * stars;
    // Levels count from 0 here, and level 0 would also divide evenly, so the first condition keeps
    // it from paying an item.
    if (level >= 2 && level % kItemEvery == 0) {
        (difficulty == 0 ? reward.common : difficulty == 1 ? reward.rare : reward.epic) = 100;
    }
    return reward;
}

}  // namespace

ROAM_COMPONENT(RushHourGame);

// Only `cars` and `board` are required; the code checks the other scene fields before use. The
// fields marked `InspectOnly` are worked out while the game runs.
void RushHourGame::Describe(Type<RushHourGame>& type) {
    type.Field("gridSize", &RushHourGame::gridSize);
    type.Field("boardSize", &RushHourGame::boardSize);
    type.Field("boardOffsetX", &RushHourGame::boardOffsetX);
    type.Field("boardOffsetY", &RushHourGame::boardOffsetY);
    type.Field("cars", &RushHourGame::cars).Required();
    type.Field("board", &RushHourGame::board).Required();
    type.Field("starBar", &RushHourGame::starBar);
    type.Field("starsMenu", &RushHourGame::starsMenu);
    type.Field("levelSelectButtons", &RushHourGame::levelSelectButtons);
    type.Field("difficultyTabs", &RushHourGame::difficultyTabs);
    type.Field("selectButtonSprites", &RushHourGame::selectButtonSprites);
    type.Field("difficultyPopup", &RushHourGame::difficultyPopup);
    type.Field("fader", &RushHourGame::fader);
    type.Field("pageText", &RushHourGame::pageText);
    type.Field("menuExitButton", &RushHourGame::menuExitButton);
    type.Field("cardGridZero", &RushHourGame::cardGridZero);
    type.Field("cardGridSize", &RushHourGame::cardGridSize);
    type.Field("cardTemplates", &RushHourGame::cardTemplates);
    type.Field("inGameMenu", &RushHourGame::inGameMenu);
    type.Field("levelNumber", &RushHourGame::levelNumber);
    type.Field("header", &RushHourGame::header);
    type.Field("headerSprites", &RushHourGame::headerSprites);
    type.Field("exitBlock", &RushHourGame::exitBlock);
    type.Field("endPopup", &RushHourGame::endPopup);
    type.Field("background", &RushHourGame::background);
    type.Field("gameState", &RushHourGame::gameState).InspectOnly();
    type.Field("currentDifficulty", &RushHourGame::currentDifficulty).InspectOnly();
    type.Field("currentLevel", &RushHourGame::currentLevel).InspectOnly();
    type.Field("progressInDifficulty", &RushHourGame::progressInDifficulty).InspectOnly();
    type.Field("minimumSteps", &RushHourGame::minimumSteps).InspectOnly();
    type.Field("currentSteps", &RushHourGame::currentSteps).InspectOnly();
    type.Field("stepsMax", &RushHourGame::stepsMax).InspectOnly();
    type.Field("stars", &RushHourGame::stars).InspectOnly();
    type.Field("page", &RushHourGame::page).InspectOnly();
    type.Field("popupActive", &RushHourGame::popupActive).InspectOnly();
    type.Field("bLevelLoaded", &RushHourGame::bLevelLoaded).InspectOnly();
    type.Field("bReward", &RushHourGame::bReward).InspectOnly();
    type.Field("starsData", &RushHourGame::starsData).InspectOnly();
    type.Method("OpenLevelSelect", &RushHourGame::OpenLevelSelect);
    type.Method("CloseLevelSelect", &RushHourGame::CloseLevelSelect);
    type.Method("SetDifficulty", &RushHourGame::SetDifficulty);
    type.Method("MenuScroll", &RushHourGame::MenuScroll);
    type.Method("SelectLevel", &RushHourGame::SelectLevel);
    type.Method("StartGame", &RushHourGame::StartGame);
    type.Method("JumpToCurrentLevel", &RushHourGame::JumpToCurrentLevel);
    type.Method("PlayLevelSelectSound", &RushHourGame::PlayLevelSelectSound);
    type.Method("ResetButton", &RushHourGame::ResetButton);
    type.Method("UndoButton", &RushHourGame::UndoButton);
    type.Method("InGameExitPopup", &RushHourGame::InGameExitPopup);
}

// Loads the levels and sets up an empty board, before `Start` reads the saved data. A missing file
// is logged and treated as an empty text. Like the other lifecycle methods, it does no more for a
// duplicate.
void RushHourGame::Wake() {
    Singleton::Wake();
    if (IsDuplicate()) return;
    const std::optional<std::string> text = Content::Read(kLevelsFile);
    if (!text) Log::Error("The boat puzzle's levels ", kLevelsFile, " are missing");
    levelsStrings = rush_hour::SplitLevels(text.value_or(""));
    for (int i = 0; i < kLoggedLines && i < Count(levelsStrings); ++i) Log::Debug(levelsStrings[i]);
    // Gives the grid and `carLocations` their size for the first time.
    ClearBoard();
    gameState = state::POPUP;
    popupActive = false;
    progressInDifficulty = {};
    AudioSystem::PlayMusic(Music::BOATRUSH);
}

void RushHourGame::Start() {
    if (IsDuplicate()) return;
    // Comes first, as it sets the difficulty and progress that the level, the page and the buttons
    // below are worked out from.
    GetSavedProgress();
    currentLevel = LevelOf(currentDifficulty);
    // The minimum is 0 because no level has been started yet; `StartLevel` fills in the real one.
    played = {currentDifficulty, currentLevel, 0};
    SetBool(fader, "active", true);
    SetBool(difficultyPopup, "active", true);
    SetTabsAndButtons(true);
    last_analytics_logged_level = -1;
    // Set before `SetDifficulty`, which keeps the page and draws it. That call also selects the
    // current level and builds its preview.
    page = currentLevel / kLevelsPerPage;
    SetDifficulty(currentDifficulty);
}

// A level still open in the analytics when the scene ends is closed as aborted.
void RushHourGame::End() {
    if (IsDuplicate()) return;
    Analytics_AbortLevel();
}

int RushHourGame::LevelOf(int difficulty) const {
    // A finished difficulty has solved all its levels; its last one stays to be played again.
    return std::clamp(progressInDifficulty[std::clamp(difficulty, 0, kDifficulties - 1)], 0, kLevelsPerDifficulty - 1);
}

// Needs `levelsStrings`, since the stars are read to the number of levels. Data missing from the
// store is created there at once.
void RushHourGame::GetSavedProgress() {
    const Ref<GameDataStore> store = GameDataStore::Instance();
    if (!store) return Log::Error("The boat puzzle needs the game data");
    std::string progress = store->GetGameDataString(kProgressKey);
    if (progress.empty()) {
        progress = rush_hour::FormatProgress({});
        store->SetGameData(kProgressKey, progress);
    }
    Log::Debug("Progress Data: ", progress);
    std::string saved = store->GetGameDataString(kStarsKey);
    if (saved.empty()) {
        // One character for each level, all without stars.
        saved = std::string(levelsStrings.size(), '0');
        store->SetGameData(kStarsKey, saved);
    }
    Log::Debug("Stars: ", saved);
    // Saved data may come from another version or a cloud merge: it is kept to the board and the levels there are.
    levelStars = rush_hour::ParseStars(saved, levelsStrings.size());
    // Written back from the parsed list, so the text and the list hold the same stars.
    starsData = rush_hour::FormatStars(levelStars);
    const rush_hour::Progress read = rush_hour::ParseProgress(progress);
    currentDifficulty = read.difficulty;
    progressInDifficulty = read.solved;
}

// Saves the text in `starsData`, not `levelStars`, so a change to the list must go through
// `FormatStars` first, as in `EvaluateWin`.
void RushHourGame::SaveProgress() {
    const Ref<GameDataStore> store = GameDataStore::Instance();
    if (!store) return;
    store->SetGameData(kProgressKey, rush_hour::FormatProgress({currentDifficulty, progressInDifficulty}));
    store->SetGameData(kStarsKey, starsData);
}

// Runs one step of the current state each frame. A round goes from `START` through `PLAY`, `WIN`
// and `END`, and back to `START` for the next level, with `REWARD` and `REWARD_WAIT` in between
// when the stars improved.
void RushHourGame::Update() {
    if (IsDuplicate()) return;
    const float delta = Time::Delta();
    // Says whether time is still left after this frame. With 0.02 seconds left and a frame of
    // 0.03, the time stops at 0 and the state goes on in the same frame.
    const auto wait = [&] {
        if (waitTime > 0) waitTime = std::max(0.0f, waitTime - delta);
        return waitTime > 0;
    };
    switch (gameState) {
        case state::POPUP:
            // The way back to the board is offered once a level has been started.
            if (menuExitButton) menuExitButton->SetActive(bLevelLoaded);
            break;
        case state::START:
            if (!wait()) StartLevel();
            break;
        case state::PLAY:
            // While the exit popup is marked as open, the board takes no input.
            if (!popupActive) BoardInput();
            break;
        case state::WIN:
            SetBool(exitBlock, "sink", true);
            if (!wait()) EvaluateWin();
            break;
        case state::END: EndStep(); break;
        case state::REWARD: ShowResults(); break;
        // Nothing happens by itself in these states; `REWARD_WAIT` is left through
        // `ResultsClosed`.
        case state::LEVEL:
        case state::REWARD_WAIT:
        case state::EXIT: break;
    }
}

void RushHourGame::StartLevel() {
    // All difficulties share one list of levels, in blocks, so the place in the list is the level
    // within the difficulty plus the blocks before it. `currentLevel` itself stays within its
    // block.
    const int absolute = currentLevel + kLevelsPerDifficulty * currentDifficulty;
    // Must come before `LoadLevel`, because it would wipe the codes that `SpawnCars` needs.
    ClearBoard();
    LoadLevel(absolute);
    // Notes the level in play after the load has set its minimum. `CloseLevelSelect` returns to
    // these values after other levels were looked at.
    played = {currentDifficulty, currentLevel, minimumSteps};
    stars = rush_hour::kMostStars;
    if (levelNumber)
        levelNumber->SetText(std::to_string(currentLevel + 1) + "/" + std::to_string(kLevelsPerDifficulty));
    if (header && HasIndex(headerSprites, currentDifficulty)) header->sprite = headerSprites[currentDifficulty];
    currentSteps = 0;
    // Both step numbers must be set before `SetStars`, which draws the bar and the star labels
    // from them.
    stepsMax = rush_hour::StepsMaxFor(minimumSteps);
    SetStars();
    SpawnCars();
    gameState = state::PLAY;
    ShowInfo(true);
    SetBool(inGameMenu, "active", true);
    SetBool(background, "start", true);
    Analytics_StartLevel(absolute);
}

// Settles the win in a fixed order: the reward and score for the level just played, then the
// choice of the next level, then saving.
void RushHourGame::EvaluateWin() {
    ClearBoard();
    const int absolute = currentLevel + kLevelsPerDifficulty * currentDifficulty;
    std::optional<MinigameReward> reward;
    // Only a better result pays, and it pays for the full new count: going from 2 stars to 3 gives
    // the reward for 3, while a second 3 gives none.
    bReward = HasIndex(levelStars, absolute) && levelStars[absolute] < stars;
    if (bReward) {
        levelStars[absolute] = stars;
        reward = RewardFor(currentDifficulty, currentLevel, stars);
    }
    starsData = rush_hour::FormatStars(levelStars);
    // Called while `currentLevel` is still the level that was won, as it is the score.
    FinishMinigame(kGame, {.score = currentLevel, .won = true, .reward = reward, .logScore = false});

    // The number of solved levels is also the index of the first unsolved one. With 4 solved,
    // winning level 4 makes it 5 and leads to level 5; replaying level 2 leaves it at 4 and leads
    // to level 3.
    int& solved = progressInDifficulty[currentDifficulty];
    const bool frontier = currentLevel == solved && solved < kLevelsPerDifficulty;
    if (frontier) ++solved;
    // While the difficulty has unsolved levels, play goes on within it. Once all are solved, a win
    // leads to the next difficulty, at the level `LevelOf` gives for it.
    if (solved < kLevelsPerDifficulty) {
        currentLevel = frontier ? solved : std::min(currentLevel + 1, kLevelsPerDifficulty - 1);
        waitTime = kEndWait;
        gameState = state::END;
    } else if (currentDifficulty < kDifficulties - 1) {
        ++currentDifficulty;
        currentLevel = LevelOf(currentDifficulty);
        waitTime = kEndWait;
        gameState = state::END;
    } else {
        // With the last difficulty solved as well there is no next level, so the end popup opens
        // and the game rests in `EXIT`.
        if (endPopup) endPopup->SetActive(true);
        ShowInfo(false);
        SetBool(inGameMenu, "active", false);
        gameState = state::EXIT;
    }
    // Saved after the choice above, so the stored difficulty is the one to be played next.
    SaveProgress();
    // The analytics keep their own number of the open level, so it does not matter that
    // `currentLevel` has moved on.
    Analytics_FinishLevel(stars);
}

void RushHourGame::EndStep() {
    SetBool(exitBlock, "sink", false);
    // This step runs every frame of the wait, and the flag lets the family react just once. It is
    // cleared at the end for the next win.
    if (!familyAnimCalled) {
        familyAnimCalled = true;
        SetBool(background, "start", false);
        // Three stars bring a jump, two a hug and fewer a wave.
        if (background) background->SetTrigger(stars >= 3 ? "jump" : stars == 2 ? "hug" : "wave");
    }
    // Unlike the wait in `Update`, this returns even in the frame that uses up the time, so the
    // state changes one frame later.
    if (waitTime > 0) {
        waitTime = std::max(0.0f, waitTime - Time::Delta());
        return;
    }
    familyAnimCalled = false;
    gameState = bReward ? state::REWARD : state::START;
}

// Runs for a single frame, as it leaves `REWARD` itself. The info and the menu that it hides come
// back with `StartLevel`.
void RushHourGame::ShowResults() {
    const Ref<NetworkRoomManager> rooms = NetworkRoomManager::Instance();
    if (const Ref<Object> own = rooms ? rooms->localMinigameCharacter : nullptr) {
        if (const Ref<AvatarLook> look = own->Find<AvatarLook>()) look->isForProfileImage = true;
    }
    ShowInfo(false);
    SetBool(inGameMenu, "active", false);
    ShowMinigameResults();
    Log::Debug("launch rewardscreen");
    // Not counted down while the results are open. It runs in `START`, after they close, and so
    // delays the next level by a second.
    waitTime = kResultsWait;
    gameState = state::REWARD_WAIT;
}

void RushHourGame::ResultsClosed() {
    // The check keeps a call in another state from restarting a level in play.
    if (gameState == state::REWARD_WAIT) gameState = state::START;
}

void RushHourGame::ShowInfo(bool shown) {
    const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance();
    if (popup && popup->info) popup->info->SetActive(shown);
}

void RushHourGame::SetTabsAndButtons(bool active) {
    for (const Ref<Animator>& tab : difficultyTabs) SetBool(tab, "active", active);
    for (const Ref<Object>& button : levelSelectButtons) SetBool(button, "active", active);
}

void RushHourGame::OpenLevelSelect() {
    if (gameState != state::PLAY) return;
    // The board gets no input while the select is open, so the release of a held car would be
    // missed. The cars themselves stay where they are for the return.
    ReleaseSelected();
    gameState = state::POPUP;
    ShowInfo(false);
    SetBool(difficultyPopup, "active", true);
    SetBool(fader, "active", true);
    SetTabsAndButtons(true);
    page = currentLevel / kLevelsPerPage;
    SetDifficulty(currentDifficulty);
}

void RushHourGame::CloseLevelSelect() {
    // Before the first `StartGame` there is no board to go back to, so the select stays open.
    if (gameState != state::POPUP || !bLevelLoaded) return;
    AudioSystem::PlaySound(SoundEffect::UI_PANELCLOSE);
    // Back to the board as it was: what was looked at in the select is not the level in play.
    currentDifficulty = played.difficulty;
    currentLevel = played.level;
    minimumSteps = played.minimum;
    // Only the previews are destroyed here. `ClearBoard` would take the cars of the paused level
    // as well.
    for (const Ref<Object>& preview : cardSpawned) {
        if (preview) preview->Destroy();
    }
    cardSpawned.clear();
    gameState = state::PLAY;
    SetBool(difficultyPopup, "active", false);
    ShowInfo(true);
    SetBool(inGameMenu, "active", true);
    SetBool(fader, "active", false);
    if (menuExitButton) menuExitButton->SetActive(false);
    SetTabsAndButtons(false);
}

// Shows a difficulty in the select. The page is kept, so a caller that wants another one sets it
// first, as `JumpToCurrentLevel` does.
void RushHourGame::SetDifficulty(int diff) {
    AudioSystem::PlayMinigameSound(kTabSound);
    currentDifficulty = std::clamp(diff, 0, kDifficulties - 1);
    for (int i = 0; i < Count(difficultyTabs); ++i) SetBool(difficultyTabs[i], "selected", i == currentDifficulty);
    for (const Ref<Object>& button : levelSelectButtons) {
        const Ref<Image> face = button ? button->Find<Image>() : nullptr;
        if (face && HasIndex(selectButtonSprites, currentDifficulty)) {
            face->sprite = selectButtonSprites[currentDifficulty];
        }
    }
    RefreshPage();
}

void RushHourGame::MenuScroll(bool right) {
    // Stops at the first and last page and does not wrap round.
    page = std::clamp(page + (right ? 1 : -1), 0, rush_hour::kPages - 1);
    AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    RefreshPage();
}

// Redraws the buttons of the page and sets `currentLevel` back to the level that the progress of
// this difficulty gives, which drops an earlier choice.
void RushHourGame::RefreshPage() {
    currentLevel = LevelOf(currentDifficulty);
    const int solved = progressInDifficulty[currentDifficulty];
    page = std::clamp(page, 0, rush_hour::kPages - 1);
    if (pageText) pageText->SetText(std::to_string(page + 1) + "/" + std::to_string(rush_hour::kPages));
    for (int k = 0; k < Count(levelSelectButtons); ++k) {
        const Ref<Object>& button = levelSelectButtons[k];
        if (!button) continue;
        const int level = page * kLevelsPerPage + k;
        SetBool(button, "selected", false);
        const Ref<Object> labelObject = button->Child(0);
        if (const Ref<Label> label = labelObject ? labelObject->Find<Label>() : nullptr) {
            label->SetText(std::to_string(level + 1));
        }
        // The first unsolved level is open too: with 4 solved, levels 0 to 4 are open, and their
        // buttons read 1 to 5.
        const bool open = level <= solved && level < kLevelsPerDifficulty;
        SetBool(button, "open", open);
        const Ref<RushHourLevelButton> stars = button->Find<RushHourLevelButton>();
        const int absolute = level + kLevelsPerDifficulty * currentDifficulty;
        if (stars) stars->SetStars(open && HasIndex(levelStars, absolute) ? levelStars[absolute] : 0);
    }
    // The current level is selected if it lies on this page. On another page no button is marked,
    // though `StartGame` would still start that level.
    if (currentLevel / kLevelsPerPage == page) SelectLevel(currentLevel % kLevelsPerPage);
}

// Chooses a level by its button on the page and builds a small preview of its board. The choice
// stays in `currentLevel`, where `StartLevel` finds it.
void RushHourGame::SelectLevel(int button) {
    button = std::clamp(button, 0, kLevelsPerPage - 1);
    const int level = page * kLevelsPerPage + button;
    // A level beyond the frontier is shown shut and cannot be chosen.
    if (level > progressInDifficulty[currentDifficulty] || level >= kLevelsPerDifficulty) return;
    for (int k = 0; k < Count(levelSelectButtons); ++k) SetBool(levelSelectButtons[k], "selected", k == button);
    for (const Ref<Object>& preview : cardSpawned) {
        if (preview) preview->Destroy();
    }
    // The list is emptied before new previews are added, so it holds those of one level.
    cardSpawned.clear();
    currentLevel = level;
    // Loading replaces `minimumSteps` and `carLocations` even while a paused level waits behind
    // the select. A level that cannot be read, or a missing grid object, leaves the preview empty.
    if (!LoadLevel(currentLevel + kLevelsPerDifficulty * currentDifficulty) || !cardGridZero) return;
    for (int x = 0; x < Count(carLocations); ++x) {
        for (int y = 0; y < Count(carLocations[x]); ++y) {
            const int code = carLocations[x][y];
            if (code == 0) continue;
            // The goal uses template 0, codes 8 to 15 use template 2 and the rest template 1. Code
            // 9 thus shows template 2 with a quarter turn, and code 4 template 1 without one.
            const int shape = code == rush_hour::kGoalCode ? 0 : code >= 8 && code <= 15 ? 2 : 1;
            const bool turned = code != rush_hour::kGoalCode && code % 2 == 1;
            if (!HasIndex(cardTemplates, shape)) continue;
            const Ref<Object> made = Instantiate(cardTemplates[shape], {.parent = cardGridZero});
            if (!made) continue;
            // Placed relative to `cardGridZero`, whereas `SpawnCars` adds the board's position
            // itself.
            made->SetLocalPosition({cardGridSize * static_cast<float>(x), cardGridSize * static_cast<float>(y), 0});
            made->SetLocalAngle(turned ? kPreviewTurn : 0);
            cardSpawned.push_back(made);
        }
    }
}

void RushHourGame::StartGame() {
    if (gameState != state::POPUP) return;
    // Takes away the level that was paused behind the select, which cannot be returned to from
    // here on.
    if (bLevelLoaded) ClearBoard();
    SetBool(difficultyPopup, "active", false);
    SetBool(fader, "active", false);
    waitTime = kStartWait;
    // The level itself is built by `StartLevel` once the wait is over.
    gameState = state::START;
    bLevelLoaded = true;
    AudioSystem::PlayMinigameSound(kStartSound);
    SetTabsAndButtons(false);
    if (menuExitButton) menuExitButton->SetActive(false);
}

void RushHourGame::JumpToCurrentLevel() {
    page = LevelOf(currentDifficulty) / kLevelsPerPage;
    SetDifficulty(currentDifficulty);
}

void RushHourGame::PlayLevelSelectSound() { AudioSystem::PlayMinigameSound(kLevelSelectSound); }

// Restarts the level in play by the same route as `StartGame`. `currentLevel` does not change, and
// `StartLevel` resets the steps and stars.
void RushHourGame::ResetButton() {
    if (gameState != state::PLAY) return;
    AudioSystem::PlayMinigameSound(kResetSound);
    waitTime = kStartWait;
    gameState = state::START;
    ClearBoard();
}

void RushHourGame::InGameExitPopup() {
    if (const Ref<MinigameExitPopup> popup = MinigameExitPopup::Instance()) popup->Activate();
    // `Update` reads this to hold back input on the board; the waits of the other states run on.
    popupActive = true;
}

void RushHourGame::Analytics_StartLevel(int current_analytics_level) {
    // A level that is reset is still open under the same number, so its restart is not logged
    // again.
    if (current_analytics_level == last_analytics_logged_level) return;
    // One level at most is open at a time: if 12 is open and 30 starts, 12 is closed as aborted
    // first.
    Analytics_AbortLevel();
    last_analytics_logged_level = current_analytics_level;
    Log::Debug("RushHour: Start level ", current_analytics_level);
    LogMinigameStart(kGame, false, current_analytics_level);
}

void RushHourGame::Analytics_FinishLevel(int score) {
    // A negative number means that no level is open, so there is nothing to close.
    if (last_analytics_logged_level < 0) return;
    Log::Debug("RushHour: Finished level ", last_analytics_logged_level, " score: ", score);
    LogMinigameScore(kGame, score);
    CloseMinigame(kGame);
    // Marks the level as closed, so playing the same one again after a win is logged as a new
    // start.
    last_analytics_logged_level = -1;
}

// Closes an open level with a score of -1, apart from the star counts that a finished one sends.
// With none open it does nothing, so `End` can call it after a win as well.
void RushHourGame::Analytics_AbortLevel() {
    if (last_analytics_logged_level < 0) return;
    Log::Debug("RushHour: Abort level ", last_analytics_logged_level);
    LogMinigameScore(kGame, -1);
    CloseMinigame(kGame);
    last_analytics_logged_level = -1;
}

}  // namespace roam
