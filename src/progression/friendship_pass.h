#pragma once

#include <string>
#include <vector>

#include "backend/backend_user.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class Duration;
class FriendshipPassItem;
class Image;
class Label;
class ScrollView;
class Template;

/// The friendship pass: a season's track of levels, reached by pass tokens, each with a reward on the free track and
/// one on the second track. Each track is claimed in level order, one reward at a time. It builds the track into its
/// panel when its scene starts.
class FriendshipPassManager : public Singleton<FriendshipPassManager>, public PassTokenListener {
public:
    /// One row of the pass table.
    struct FriendshipPassLevel {
        int level = 0;
        int token = 0;            ///< The total tokens at which the level is reached.
        std::string freeItem;     ///< "quantity-type-name".
        std::string premiumItem;  ///< The same, on the second track.
    };

    /// A reward in its table form, taken apart.
    struct Reward {
        int quantity = 0;
        std::string type;
        std::string name;
    };

    static constexpr int kSeasonOneLevels = 20;
    static constexpr const char* kLastFreeReward = "dollhouse_friendshouse";

    static void Describe(Type<FriendshipPassManager>& type);
    void Wake() override;
    void Start() override;
    /// In a house, the levels that the new tokens reach light up.
    void OnPassTokensEarned() override;
    void Update() override;

    /// The rows of a pass table; a blank or malformed row is passed over.
    static std::vector<FriendshipPassLevel> ReadTable(std::string_view text);
    static Reward ParseReward(std::string_view text);

    void LoadPass();
    /// Re-reads the reached levels after the tokens changed; `checkLog` reports newly reached ones.
    void CheckLevelUp(bool checkLog);
    /// The claim button of the reward panel.
    void PassRewardUnlock();
    void OpenProgressPanel();
    void CloseProgressPanel();
    void CloseRewardOpenPanel();
    void OpenInfoPanel();
    void CloseInfoPanel();
    /// The right button runs to the end of the track, the left one back to the level in focus.
    void ScrollRight();
    void ScrollLeft();
    /// The first call shows how far the next level is, over its marker; the next closes it.
    void TokenPopup();
    /// The sparkles of every reward tile.
    void ParticlesManager(bool on);
    /// "ENDS IN : " and the whole hours below a day, else the whole days.
    static std::string CountdownText(Duration left);
    /// The marker one to the right of the next reward to claim on either track.
    int FocusIndex() const;
    /// Opens the reward panel for a claimable tile; any other tile shows how far its level is.
    void OpenReward(FriendshipPassItem& tile);

    Ref<Object> progressPanel;  ///< Its `HudPanel` opens and closes it.
    Ref<Object> infoPanel;
    std::vector<FriendshipPassLevel> friendshipPassLevels;
    int nextLevel = 0;  ///< The number of the highest level reached + 1; 0 before any.
    bool passLoaded = false;
    int currentToken = 0;  ///< What the progress shows.
    float tokenRate = 0;   ///< Progress within the level being reached, 0..1.
    bool scrollLeft = false, scrollRight = false;
    bool bTokenPopup = false;

private:
    void Grant(const Reward& reward);
    void ShowFill();
    /// The share of the progress bar that `tokens` fill: a lead-in, then one equal step per level.
    float FillAmount(int tokens) const;
    /// Where the track's content stands with the level in focus near its left end.
    float FocusX() const;
    void StepScrolling();

    Asset<Template> progressColumn;  ///< One level: its free tile, marker and second tile.
    Ref<Object> progressContentObj;
    Ref<Image> progressLevelFill;  ///< One bar under all the markers, its steps as far apart as the levels.
    Ref<Object> rewardOpenPanel;
    Ref<Image> rewardPicture;
    Ref<Label> rewardQuantity;
    Ref<Object> tokenPopup;
    Ref<Label> tokenText;
    Ref<Label> endsInText;
    Ref<Label> endsInTextPremium;
    Ref<Object> premiumTitle;  ///< Moves over on narrow screens.
    Ref<Label> tokensText;
    Ref<ScrollView> scrollRect;
    Ref<Object> scrollRightBtn, scrollLeftBtn;
    Ref<Object> passButton;     ///< The HUD's button; hidden once the season is over.
    Ref<Object> claimableMark;  ///< On the pass button, while a reward can be claimed.
    std::string passTable = "packages/friendship_pass_01";
    int currentSeason = 1;

    std::vector<Ref<FriendshipPassItem>> freeObjects, premiumObjects, levelObjects;
    Ref<FriendshipPassItem> currentRewardPanel;
};

/// A reward tile or level marker of the pass's panel.
class FriendshipPassItem : public Component {
public:
    enum class ItemType { FREEITEM, PREMIUMITEM, LEVELITEM, OPENITEM };

    static void Describe(Type<FriendshipPassItem>& type);
    void Update() override;

    /// The tile's button.
    void OpenRewardOpenPanel();
    /// Claimable when its level is its track's next and reached; claimed when below it.
    void PassRewardSetUnlockable();
    void ItemRewardUnlock();
    /// Shows it claimed: ticked, and no longer a button.
    void ShowClaimed();
    bool IsUnlocked() const { return unlocked; }
    bool IsUnlockable() const { return unlockable; }
    /// Its track's counter: the level of the next reward to claim.
    int& TrackCounter() const;
    const std::string& RewardText() const;

    ItemType itemType = ItemType::FREEITEM;
    Ref<Image> item;
    Ref<Label> quantity;
    Asset<class Sprite> levelOnSprite, levelOffSprite;
    Ref<Object> glowImg, lockObj, doneObj;
    Ref<Object> particleObj;  ///< Sparkles while it can be claimed.
    FriendshipPassManager::FriendshipPassLevel passLevel;
    bool unlockable = false;
    bool unlocked = false;
    bool reached = false;
};

}  // namespace roam
