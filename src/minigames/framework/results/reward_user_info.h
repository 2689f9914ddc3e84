#pragma once

#include "platform/scene/component.h"

namespace roam {

class Image;
class Label;

/// The strip with the player's level badge, coins and experience bar on the results screen. It notices when the bar
/// fills and tells the screen that a level-up is due.
class RewardUserInfo : public Component {
public:
    static void Describe(Type<RewardUserInfo>& type);

    Ref<Label> textLevel;
    Ref<Label> textCoin;
    Ref<Image> imageXpBar;
    Ref<Image> imageLevelBadge;
    Ref<Object> barXPLock;  ///< Shown when today's experience is used up.

    int startXp = 0;
    int startCoin = 0;
    int startLevel = 0;
    int currentXp = 0;
    int currentLevel = 0;
    int xpForNextLevel = 0;
    int xpForCurrentLevel = 0;
    int currentCoin = 0;
    bool bMinigameScene = false;
    bool bSecondLevelup = false;

    /// The values before this game's reward.
    void SetStartInfo();
    /// Redraws coins and bar, and flags a level-up when the bar is full.
    void UpdateInfoPanel();
    void SwitchLevel();
    /// The start values of a level-up alone.
    void LevelupOnly();
    void SetBadge(int level);
    /// Counts the coins and the bar up by what was won, over about a second.
    void CountUp(int coins, int xp);
    bool IsCounting() const { return countTime < 1; }

    void Start() override;
    void Update() override;

private:
    int fromXp = 0;
    int fromCoin = 0;
    int toXp = 0;
    int toCoin = 0;
    float countTime = 1;
    bool startInfoSet = false;  ///< `SetStartInfo` has read the record.
};

}  // namespace roam
