#pragma once

#include <optional>

#include "core/catalogue/records.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class CharacterRenderer;
class Image;
class Label;

/// A panel of decoration tiles hears through this of a tap on a tile that lies within it, so that the tile need not
/// know the panel.
class ItemTileListener {
public:
    virtual void OnTileChosen(const std::string& itemID) = 0;

protected:
    ~ItemTileListener() = default;
};

/// Shows one item of the catalogue in a panel, and passes a tap on to that panel. All parts but the icon are optional.
class itempanelext : public Component {
public:
    enum class UIType { CHARACTER, INVENTORY, STORE, CUSTOMIZATION, CATALOG };

    static constexpr int kNoPrice = -1;
    /// Until the tutorial has left the store, only a tile of this price answers.
    static constexpr int kTutorialPrice = 2;

    static void Describe(Type<itempanelext>& type);

    UIType uiType = UIType::INVENTORY;
    const ItemDescriptor* itemDescriptor = nullptr;
    std::optional<ItemSlot> itemSlot;
    std::string itemID;
    int index = 0;  ///< In its panel's list.
    bool bLocked = false;
    bool isLoaded = false;
    int priceOverride = kNoPrice;
    Ref<Object> equipIcon;
    Ref<Object> selectedIcon;
    Ref<Object> checkMarkObject;

    /// The slot is a store's, and may be null. While an icon is still loading, the item waits for its turn.
    void SetItem(const ItemDescriptor* desc, const ItemSlot* slot);
    void OverridePrice(int newPrice);
    int Price() const;
    /// Shows whether whoever is being dressed wears the item.
    void CheckEquipped();
    void Select(bool bSelect);
    void SetState(bool selected);
    void ClearSprites();
    void onClick();

    void Update() override;

private:
    void ShowPrice();
    void ShowOwned();
    void ShowNewMarker();
    void LoadIcon();
    void TintIcon();
    bool IsWorn() const;
    void PutOn();
    void PutOnDoll(CharacterRenderer& doll) const;
    void PutOnAvatar() const;

    Ref<Image> iconObject;
    Ref<Image> iconTopLayerObject;  ///< The highlights of a hair style.
    Ref<Label> priceText;           ///< Its parent is the price badge.
    Ref<Label> lockText;
    std::vector<Ref<Object>> lockedObjects;
    Ref<Object> giftObject;
    Ref<Object> giftSpecialObject;
    Ref<Object> newIndicatorObject;
    Color colorBlue;
    Color colorUnselected;
    Color colorSelected;

    std::string fileName;
    AssetRequest<Sprite> loadOperation;
    AssetRequest<Sprite> loadOperationTopLayer;
    const ItemDescriptor* nextItem = nullptr;
};

}  // namespace roam
