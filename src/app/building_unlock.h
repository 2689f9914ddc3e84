#pragma once

#include "platform/resources/asset.h"
#include "platform/scene/component.h"
#include "platform/storage/files.h"

namespace roam {

class ActionIcon;
class Image;
class Label;

/// The popup that offers the ways into a building that is for sale.
class building_unlock : public Component {
public:
    static void Describe(Type<building_unlock>& type);

    Ref<Image> icon;
    std::vector<Asset<Sprite>> buildings;  ///< Each named by its building's item id.
    Ref<Object> unlockButtonCoin;
    Ref<Object> unlockButtonKey;
    Ref<Object> tryoutButton;
    Ref<Object> passButton;
    Ref<Object> greyKey;
    Ref<Label> priceText;
    Ref<Label> keyPriceText;
    Ref<Label> GreyKeyText;
    Ref<Label> remainingKeysText;
    Ref<Label> coinPanelText;

    int price = 0;
    int keyPrice = 1;
    Ref<ActionIcon> buildingToUnlock;

    void SetItem(Ref<ActionIcon> building);
    /// Without payment, as a reward.
    void Unlock(const std::string& building_id);

    // The buttons.
    void Buy();
    void Unlock();
    void BuildingAd();
    void GoToPass();
    void Close();

    void OnEnable() override;
    void Update() override;

private:
    bool IsOwned() const;
    void FinishPurchase(const Files::Together& purchase);
    void FollowVideo();
};

}  // namespace roam
