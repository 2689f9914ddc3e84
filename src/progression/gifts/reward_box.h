#pragma once

#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Image;

/// A gift box that drops in, opens at a tap and shows what it holds. Its clips call most of its operations.
class RewardBox : public Component {
public:
    static constexpr int kCoinAmount = 40;

    static void Describe(Type<RewardBox>& type);

    Asset<Template> itemPrefab;  ///< The piece that shows the reward.
    Ref<Object> collectibleLayer;
    Ref<Object> openEffect;
    Ref<Object> dustEffect;
    Ref<Image> adIcon;
    Asset<Sound> appearSound;
    Asset<Sound> openSound;
    Asset<Sound> dropSound;

    // Filled by whoever makes it.
    int number = 0;      ///< Its place on the gift screen.
    int heartCount = 0;  ///< Above 0 for a box of hearts, which has no picture.
    Asset<Sprite> itemSprite;
    Asset<Sprite> itemTopSprite;
    Color hairColorA;
    Color hairColorB;
    std::string sItemID;
    std::string sItemType;
    std::string sItemSubcategory;
    bool isCoin = false;
    bool bAd = false;

    bool bOpen = false;
    Ref<Object> spawnedItem;

    /// The tap. Only the first gives the reward.
    void Open();
    bool GetOpened() const { return bOpen; }

    // Animation events.
    void Dust();
    void SpawnReward();
    void FadeItem();

    void Start() override;
    void Update() override;

private:
    void OnBoxOpened();
    void ReleaseHearts();
    void ShowPiece();

    bool wasTapped = false;
    bool bDelay = false;  ///< A box of hearts waits for them to be picked up.
    float delay = 0;
};

/// The picture of a reward that has come out of its box.
class RewardCollectible : public Component {
public:
    enum class type { COIN, XP, ITEM, KEY };

    static void Describe(Type<RewardCollectible>& table);

    type rewardType = type::ITEM;
    Ref<Image> reward;
    Ref<Image> rewardTopLayer;
    Ref<Object> glow;
    Ref<Object> glow02;
    Ref<Image> customizationSource;             ///< Shows where a decoration belongs,
    std::vector<Asset<Sprite>> LocationSource;  ///< indoors or in the town.

    void OnSelectItem();
    void CallCloseScreen();

    void Update() override;
};

}  // namespace roam
