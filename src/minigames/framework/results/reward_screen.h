#pragma once

#include <string>
#include <vector>

#include "core/results_layout.h"
#include "core/results_screen.h"
#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Image;
class Label;
class MinigameResultsDisplay;
class RewardCenter;
class RewardUserInfo;
class Texture;
struct ItemDescriptor;

/// The screen that ends every minigame, and shows a mission's reward or a level-up in the town. The minigame frame
/// opens it (minigames/framework/minigame_finish.h): the reward step once, then `Activate` in the layout of the game's
/// row; for a ranking game the lobby fills the rows first. A timed sequence brings in
/// the centre, the rows and the player panel, counts up what was won, runs a level-up when one is due, and ends on a
/// group of picture buttons.
class RewardScreen : public Singleton<RewardScreen>, public ResultsScreen {
public:
    /// The layout, which the game's row names (`results:`) or the town chooses.
    using type = ResultsLayout;

    enum class state {
        OFF,
        START,
        ACTIVATE_CENTER,
        ACTIVATE_MULTI,
        SPAWN_BOXES,
        DROP_BOXES,
        OPEN_BOXES,
        ITEM_OPENED,
        REWARD_COLLECT,
        BUTTONS,
        LEVELUP,
    };

    static constexpr int kMaxRows = 6;
    static constexpr float kRowSpacing = 400;

    static void Describe(Type<RewardScreen>& table);

    // Scene data.
    bool bMainScreen = false;  ///< The town's screen.
    bool bReward = false;      ///< Boxes after the centre; off, the centre is followed by the buttons.
    Asset<Template> centerPrefab;
    Ref<Animator> topHud;  ///< Bools "active" and "instant".
    Ref<RewardUserInfo> userInfoPanel;
    Ref<Object> multiPart;  ///< Parent of the result rows.
    Ref<Animator> buttons;  ///< Bools "single", "two_player" and "continue".
    Asset<Template> multiDisplayPrefab;
    Asset<Template> boxPrefab;
    std::vector<Ref<Object>> oddBoxPositions;
    std::vector<Ref<Object>> evenBoxPositions;
    std::vector<Asset<Texture>> characterRenderTextures;  ///< Index 0 the local or first player.
    std::vector<Asset<Sprite>> badgeGlowSprites;          ///< By badge rank, from rank 1.
    std::vector<Asset<Sprite>> locationSprites;           ///< Of the town's locations, by sprite id.
    Asset<Sound> levelUpStartSound;

    // The running screen.
    type screenType = type::SINGLE_SCORE;
    state currentState = state::OFF;
    float timer = 0;  ///< Seconds, counting down.

    Ref<RewardCenter> centerPart;
    Ref<Label> scoreText;  ///< Games may write it.
    Ref<Label> RewardText;
    Ref<Label> infoText;
    Ref<Label> tokenText;  ///< Games may write it.
    Ref<Image> centerCharacterRenderer;
    Ref<Image> centerCharacterRenderer_Small;

    // Result rows, written by the lobby's ranking.
    int finishedPlayers = 0;
    int ownPlace = 0;             ///< The local player's place in the ranking, once it is known.
    std::string roomNamePlayers;  ///< The human players' names, for a restart in the same company.
    std::vector<Ref<MinigameResultsDisplay>> multiDisplaysList;
    int currentMultiDisplay = 0;
    bool bHideMultiCircles = false;

    // Boxes.
    int boxCount = 0;  ///< One for each reward that is not empty.
    std::vector<Ref<Object>> boxes;
    std::vector<Ref<Object>> boxesToDrop;
    int currentBoxPos = 0;
    int droppedBoxes = 0;

    // What this game gives.
    int rewardCoin = 0;
    int rewardXp = 0;        ///< Within the day's allowance.
    int rewardItem = 0;      ///< Items whose picture is loaded or on its way.
    int rewardLocation = 0;  ///< New town locations, at a level-up.
    int minigameXp = 0;      ///< All the experience ever earned in this minigame; other players see it.
    bool bRewardAlreadyGiven = false;
    bool bGotItem = false;
    std::vector<Asset<Sprite>> itemSprites;
    std::vector<Asset<Sprite>> itemTopSprites;  ///< An empty entry for an item without a top layer.
    Color hairColorA = kWhite;
    Color hairColorB = kWhite.WithAlpha(0);
    Asset<Sprite> locationRewardImage;

    // Counters of the box sequence.
    int openedBoxes = 0;
    int totalRewardsSpawned = 0;
    int rewardsInPos = 0;
    int coinsFlying = 0;
    int xpsFlying = 0;
    int itemsFlying = 0;
    int rewardsAdded = 0;
    std::vector<Ref<Object>> spawnedCoins;
    std::vector<Ref<Object>> spawnedXps;
    std::vector<Ref<Object>> spawnedItems;

    // Level-up, flagged by the player panel when its bar fills once, or twice.
    bool bLevelUp = false;
    bool bLevelUpAgain = false;
    bool bLevelUpCalled = false;

    void Wake() override;
    void Start() override;
    void Update() override;

    /// Lays out the centre for the layout and starts the sequence.
    void Activate(type resultsType, bool bNewHighScore);
    /// The reward of a game: coins, experience and the chances of a common, rare or epic item (0..100). Once a game.
    void SetReward(int coin, int xp, int commonChance, int rareChance, int epicChance);
    void ShowMissionReward(int coins, int xp, int commonChance, int rareChance, int epicChance) override;
    /// Which rarity a roll of 0..99 gives against the three chances, the rarest first: 2 epic, 1 rare, 0 common, -1
    /// none.
    static int RollRarity(int roll, int commonChance, int rareChance, int epicChance);
    /// The dice race's reward by place.
    void SetMultiRewardTier(int _place);
    /// One row for each of `finishedPlayers`.
    void SpawnMultiDisplays();
    /// Fills one row; for the local player also the reward by place.
    void SetMultiDisplay(int display, int playerID, const std::string& name, int place, bool currentPlayer);
    void SetTwoPlayerResults();
    void SetCharacterRenderers();
    void SpawnCenter();
    void GetMinigameSavedProgress();
    void SetItem(const ItemDescriptor& desc);
    /// Puts the loaded item pictures into the dropped boxes.
    void SetRewardsInBoxes();
    /// Clears the game's rewards and pieces; the per-game experience stays.
    void Reset();

    // Buttons and animation events.
    /// 1 leaves, 2 plays again; in the counting games the centre counts first.
    void Count_reward(int mode);
    void Exit();
    void Restart();
    void Continue();
    void SingleContinue();
    void SetCenterBadge();
    void LevelUp(int level, bool secondLevelUp);

private:
    bool Showing() const override { return currentState != state::OFF; }
    /// One step of the sequence in each frame; each state's step below.
    void RunState();
    Animator& CenterAnimator() const;
    void ShowHeader();
    void ShowCenter();
    void ShowNextRow();
    void SpawnNextBox(bool due);
    void DropNextBox();
    void WaitForOpenedBoxes();
    void FinishCollecting();
    void RunLevelUp();
    void ShowButtons();
    /// The banner's term for the local player's place.
    const char* PlaceBanner() const;
    void ShowHomeBesideContinue();
    void ReleasePiece();
    void ShowWonItem();
    void EnterLevelUp();
    void GiveLevelUpReward();
    void CreditRecord(const std::string& source, int coins, int xp);
    void PollItemLoads();
    void HideGameHud();
    void HandOverTown(bool shown);
    void SetButtonsInteractable(bool interactable);
    void ForgetPaidEarnings();

    AssetRequest<Sprite> loadOperation;
    AssetRequest<Sprite> loadOperationTopLayer;
    /// Whether the game counts its coins up in the centre before it leaves or restarts.
    static bool CountsInCenter();

    std::string layoutBanner;  ///< Shown again after a level-up.
    bool rowsHidden = false;   ///< After a level-up the rows stay away.
    bool panelCounting = false;
};

}  // namespace roam
