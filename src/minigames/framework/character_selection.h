#pragma once

#include <vector>

#include "core/catalogue/records.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class Animator;
class CharacterButton;
class Image;
class Label;
class Sprite;
class Template;

/// The lobby's picker: a scrolling row of character buttons from the catalogue, the colour buttons, and a panel that
/// sells a locked character for hearts.
class CharacterSelection : public Component {
public:
    static void Describe(Type<CharacterSelection>& type);

    static constexpr float kButtonSpacing = 300;
    static constexpr float kFirstColorDelay = 1;
    static constexpr float kColorDelay = 0.1f;

    Ref<Object> nodeContent;
    std::vector<Ref<CharacterButton>> characterButtons;
    Asset<Template> refButton;
    std::vector<Ref<Animator>> colorButtons;  ///< Colour c is entry c: bools "active", "selected", "disabled".
    bool bColorButtonsStart = false;
    int currentButton = 0;
    bool bActive = false;
    bool initialized = false;
    float timer = 0;  ///< Before the first load; then the colour buttons' reveal.
    Ref<Object> buyPanel;
    Ref<Object> buyBadge;
    Ref<Image> buyItemImage;
    int price = 0;
    Ref<Label> priceText;
    Ref<Label> btnText;
    ItemDescriptor buyItemDesc;
    Ref<Object> buyButton;
    int characterType = -1;
    std::vector<ItemDescriptor> unlockedItems;
    std::vector<ItemDescriptor> lockedItems;

    void LoadItems();
    void LoadButtons();
    void SetColors();
    void Refresh();
    void SelectButton();
    void SetMultiSelections();
    void ColorButton(int color);
    void ActivateColorButtons();
    /// Grey out a colour that another seat holds, or free it again.
    void SetColorHeld(int color, bool held);
    void BuyMenu(const ItemDescriptor& desc, Asset<Sprite> sprite, int _price, int _characterType);
    void ButtonExit();
    void ButtonBuy();
    void Reset();

    void Update() override;
};

}  // namespace roam
