#pragma once

#include <array>

#include "core/singleton.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"

namespace roam {

class Label;
class RewardBox;
struct ItemDescriptor;

/// Presents a heart gift: three boxes to open, or first one box of hearts.
class GiftScreen : public Singleton<GiftScreen> {
public:
    static constexpr int kBoxCount = 3;

    /// What one box holds.
    struct Offer {
        const ItemDescriptor* item = nullptr;
        bool isCoin = false;  ///< The box gives coins in place of its item.
        Color hairColorA = kWhite;
        Color hairColorB = kWhite.WithAlpha(0);
        AssetRequest<Sprite> picture;
        AssetRequest<Sprite> topLayer;
    };

    static void Describe(Type<GiftScreen>& type);

    Asset<Template> giftPrefab;
    Asset<Template> giftVipPrefab;
    Asset<Template> giftAdPrefab;
    std::array<Ref<Object>, kBoxCount> giftPositions;
    Ref<Object> topBar;
    Ref<Label> textObject;
    Ref<Object> raycastBlocker;
    Ref<Object> collectButton;
    Asset<Sprite> missingItemIconSprite;
    Asset<Sound> openSound;
    Asset<Sound> selectItemSound;

    bool bActive = false;
    std::vector<Offer> items;  ///< By box; empty for a heart box.
    std::array<const ItemDescriptor*, kBoxCount> selectedItems{};
    std::array<Ref<RewardBox>, kBoxCount> rewardBoxes;
    int openedBoxes = 0;
    int heartCount = 0;  ///< Hearts of the heart box that are still to be picked up.
    bool openInventory = false;

    /// Three gift boxes, or with `hearts` above 0 one box of that many hearts.
    void OpenGiftScreen(int hearts);
    /// `heartsClose`: the heart box is done, and the three boxes follow.
    void CloseGiftScreen(bool heartsClose);
    void SetOpenInventory(bool open) { openInventory = open; }
    bool GetOpenInventory() const { return openInventory; }

    void Update() override;

private:
    void OpenHeartBox(int hearts);
    void SetItem(const ItemDescriptor& item);
    void SpawnBoxes();
    Ref<RewardBox> MakeBox(const Asset<Template>& box, int position);
    void DismissBoxes();

    bool isLoaded = true;  ///< False while pictures are on their way.
    bool stoppedScrolling = false;
    std::string caption;  ///< The term that content gave.
};

/// The gift screen's button that takes what the boxes held, for the hearts that a gift costs.
class CollectButton : public Component {
public:
    static void Describe(Type<CollectButton>& type);

    void ButtonClick();
};

}  // namespace roam
