#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Animator;
class Image;
class Label;
class MinigameResultsDisplay;
class Sprite;
class Template;
struct ItemDescriptor;

/// The box that the older results panel shows its reward in: coins alone, coins and experience, or an item.
class MinigameRewardBox : public Component {
public:
    static void Describe(Type<MinigameRewardBox>& type);

    enum Kind { kCoinsOnly = 0, kCoinsAndXp = 1, kItem = 2 };

    /// Called by the box's clip: it opens the way its reward asks.
    void SetAnim();

    Ref<Image> rewardOneImage;
    Ref<Image> rewardTwoImage;
    Ref<Image> rewardItemImage;
    Ref<Label> rewardOneAmount;
    Ref<Label> rewardTwoAmount;
    int animType = kCoinsOnly;
};

/// The older results panel that a minigame scene may carry beside the results screen: a top text, up to six player
/// rows, a reward by tier and buttons to leave, play again or go on. The results screen is the one that the games
/// open; this one answers its buttons and clips.
class MinigameResultsPanel : public Singleton<MinigameResultsPanel> {
public:
    static void Describe(Type<MinigameResultsPanel>& type);

    /// What a tier pays, and in which of the three boxes.
    struct Tier {
        int box = 0;
        int coins = 0;
        int xp = 0;
    };
    static constexpr int kTopTier = 4;
    static Tier TierReward(int tier);
    /// The tier that a place pays; none where the scene's game pays no place.
    std::optional<int> PlaceTier(int place) const;

    void Wake() override;
    void Update() override;

    void Activate();
    void SwitchLayout();
    void Restart();
    void Exit();
    void Continue();
    void SetDisplay(int _display, const std::string& _name, int _place, bool _currentPlayer);
    void SetMultiRewardTier(int _place);
    void SetReward(int _tier);
    void SetItem(const ItemDescriptor& _desc);
    void GetMinigameSavedProgress();

    // Scene data: how the scene's game is told and paid.
    std::vector<int> placeTiers;  ///< The tier of each place from the first; empty for a game that pays no place.
    int otherPlaceTier = -1;      ///< The tier of the places after those; -1 none.
    bool pairGame = false;        ///< A game for two: the top text congratulates the winner or comforts the loser.
    bool ranksAlone = false;      ///< Even alone the game ranks its players, so the rows show.
    bool boatLayout = false;      ///< The boat puzzle's own layout of the panel.

    std::vector<Ref<MinigameResultsDisplay>> displays;
    Ref<Label> singlePlayerScore;
    Ref<Label> topText;
    std::string roomNamePlayers;
    bool bAppearDisplays = false;
    float appearDelay = 2.5f;
    int finishedPlayers = 0;
    int currentDisplay = 0;
    bool wonTwoPlayerGame = false;
    std::vector<Asset<Template>> rewardBoxPrefabs;
    Ref<Object> currentReward;
    Ref<Object> rewardAnchor;
    std::vector<Asset<Sprite>> rewardSprites;  ///< The coin, then the experience.
    int rewardCoin = 0;
    int rewardXp = 0;
    int minigameXp = 0;
    AssetRequest<Sprite> loadOperation;
    bool isLoaded = false;
    bool bRewardAlreadyGiven = false;

private:
    Ref<Animator> animator;
    void Credit();
};

}  // namespace roam
