#pragma once

#include "core/catalogue/records.h"
#include "platform/math/color.h"
#include "platform/resources/asset.h"
#include "platform/scene/component.h"

namespace roam {

class CharacterRenderer;
class Image;
class Label;
class itempanelext;

/// A store's panel (store_panel.cpp), or without `isStore` the five pages on which an avatar is made
/// (creation_panel.cpp). A scene has one for each of its stores; the HUD's `storePanel` is the one opened last.
class character_uiext : public Component {
public:
    static void Describe(Type<character_uiext>& type);

    bool isStore = false;
    std::string storeID;
    int currentPage = 0;
    int iClothing = 0;  ///< In a store the selected tile, or -1.
    bool finished = false;
    std::vector<Ref<itempanelext>> clothingItems;  ///< The clothes or shoes, or the store's list.

    /// To be called right after its object is shown.
    void onOpen();
    void ClickTab(int page);
    /// `item` is a tile's index.
    void ClickItem(int item);

    // A store

    void ClickBuy();
    void ClickClose();

    // Making an avatar

    bool IsFinished() const { return finished; }
    void ClickNext();
    void ClickBack();
    void ClickSubCategory(int cat);
    void ClickGender(bool boy);
    void ClickSkinTone(int tone);
    void ClickHead(int head);
    void ClickFace(int face);

    void Start() override;
    void Update() override;

private:
    using Tiles = std::vector<Ref<itempanelext>>;

    static void DescribeCreation(Type<character_uiext>& type);
    static void ClearTiles(Tiles& tiles);
    static void SelectOnly(const Tiles& tiles, int selected);
    static void ScrollTo(Ref<Object> content, int tile);
    itempanelext& AddTile(Tiles& tiles, Ref<Object> content, const ItemDescriptor* item, const ItemSlot* slot);
    void FindPreview();

    void OpenStore();
    bool IsListed(const ItemDescriptor& item) const;
    void RefreshStore();
    void TryOn(const ItemDescriptor& item);
    void SelectStoreItem(int item);
    void ShowBuyable(bool buyable);
    void UpdatePriceWarning();

    void DrawRandomChoices(int shoeCount);
    void RefreshLists();
    void RefreshHair();
    void RefreshClothing();
    void ListChoices(Tiles& tiles, Ref<Object> content, std::string_view type, int& chosen);
    void Wear(const Tiles& tiles, int chosen);
    void ChooseTile(int item);
    void ShowChoice();
    void PreparePage();
    void Finish();
    void UpdateCreation();
    void UpdateLookPage();

    Asset<Template> refItemPanel;
    std::vector<Ref<Object>> tabs;
    std::vector<Ref<Image>> tabGlows;
    Ref<CharacterRenderer> characterRenderer;
    Ref<Image> previewImage;
    Ref<Object> clothingContent;
    Ref<Object> backdrop;  ///< Drawn for 16:9.

    std::vector<ItemSlot> item_slots;
    Ref<Label> storePriceText;
    Ref<Label> storeBuyText;
    Ref<Object> storeGrayButton;  ///< Covers the buy button.
    Color colorGray;
    Color colorGreen;
    float redPriceTimer = 0;  ///< Seconds left of the price's warning pulse.
    int hairColorAtOpening = 0;

    std::vector<Ref<Object>> pages;
    Ref<Label> caption;
    std::vector<Ref<Object>> girlBoySelectFrames;
    std::vector<Ref<Object>> skinToneFrames;
    std::vector<Ref<Image>> skinTones;
    std::vector<Ref<Object>> headTypeFrames;
    std::vector<Ref<Image>> headTypes;
    std::vector<Ref<Object>> faceTypeFrames;
    std::vector<Ref<Image>> faceTypes;
    std::vector<Asset<Sprite>> girlFaces;
    std::vector<Asset<Sprite>> boyFaces;
    std::vector<Ref<Object>> subCategoryButtons;
    std::vector<Ref<Image>> subCategoryButtonGlows;
    Ref<Object> prevButton;
    Ref<Object> buttonArrow;
    Ref<Object> buttonCheck;
    Ref<Object> hairContent;
    Ref<Object> faceContent;
    Ref<Label> currentName;
    Tiles hairItems;
    bool bBoy = false;
    int iSkinTone = 0;
    int iFace = 0;
    int iHead = 0;
    int iHair = 0;
    int iShoe = 0;
    int subPage = 0;  ///< 0 clothing, 1 shoes.
};

}  // namespace roam
