#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class Image;
class Label;

/// The middle of the results screen: a bent banner, the score, the coins, the pass tokens, the player's picture and
/// the level badge. In the games whose row counts up, it counts the score down and the coins up, then leaves or
/// restarts.
class RewardCenter : public Component {
public:
    static constexpr float kReferenceCameraSize = 6.5f;
    static constexpr int kHoldFrames = 240;

    static void Describe(Type<RewardCenter>& type);

    Ref<Object> bannerText;  ///< A world text with an animator (bool "active") and a bend.
    Ref<Label> scoreText;
    Ref<Label> infoText;
    Ref<Label> RewardText;  ///< The coins.
    Ref<Label> tokenText;
    Ref<Image> CharacterRenderer;
    Ref<Image> CharacterRenderer_Small;
    Ref<Object> badge;
    Ref<Image> imageBadge;
    Ref<Image> imageBadgeGlow;
    Ref<Label> textBadge;
    Ref<Image> itemImage;  ///< Optional: the item that the game gave, when it comes without boxes.
    Asset<Sound> appearSound;
    Asset<Sound> levelUpSound;

    bool startCounting = false;
    int player_level = 0;  ///< The badge counts up to it.
    float player_score = 0;
    float player_result = 0;  ///< This game's coins, counted up.
    float score = 0;
    float level = 0;
    float result = 0;
    float timer = 0;  ///< Counting progress, 0 to 1 and beyond.
    float result_multiplier = 1;
    int current_coin = 0;
    int previous_coin = 0;
    /// The coins that the game paid: the count ends no lower.
    int coinsWon = 0;
    int frames = 0;  ///< Since the score reached 0, up to `delay`.
    int delay = kHoldFrames;
    bool bexit = true;  ///< After counting: leave, or else play again.
    /// Whether the coins and badge numbers are written each frame; off in layouts that do not show them.
    bool bShowNumbers = true;
    bool bShowScore = true;  ///< Off where the score line shows a place.

    void SetBannerText(const std::string& text);
    void StartCounting();
    // Animation events.
    void PlayAppearSound();
    void PlayLevelUpSound();
    void TurnOnBannerText();
    void TurnOffBannerText();
    void TurnOffBannerWarp();

    void Start() override;
    void Update() override;

private:
    void FollowCamera();
    void Count();
    void BendBanner();

    bool bWarp = false;
};

}  // namespace roam
