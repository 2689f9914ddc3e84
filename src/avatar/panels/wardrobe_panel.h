#pragma once

#include "core/catalogue/records.h"
#include "core/singleton.h"
#include "platform/resources/asset.h"

namespace roam {

class CharacterRenderer;
class Image;
class itempanelext;

/// The wardrobe, which dresses the HUD's target doll, or else the player's avatar. Its animator has the bool "open".
class inventory_uiext : public Singleton<inventory_uiext> {
public:
    static constexpr int kWardrobeTheme = 0;
    static constexpr int kDecorationTheme = 2;

    static void Describe(Type<inventory_uiext>& type);

    bool isOpen = false;
    int currentPage = 1;  ///< 1 clothing, 2 hats, 3 shoes, 4 glasses and necklaces, 5 hair.
    int currentTheme = kWardrobeTheme;

    /// The panel's object must be active. It ends on the page of the last of `newItems`, with that item first.
    void onOpen(const ItemList* newItems = nullptr, bool bDontSave = false);
    void onClose();
    /// Undoes a try-on that was not kept.
    void RecallDollState();
    void RefreshItems(const ItemDescriptor* newItem = nullptr);
    /// Turns to the page of `newItem`, if there is one.
    void RefreshTabs(const ItemDescriptor* newItem = nullptr);
    /// What the current page lists, in its order.
    ItemList ListItems(const ItemDescriptor* newItem = nullptr) const;

    /// For a tile that has just put its item on.
    void ClickItem(const std::string& itemid);
    void ClickTab(int page);
    void ClickTheme(int theme);
    void ClickClose();
    void ClickUnlock() { onClose(); }

    void Update() override;

private:
    ItemList CollectItems() const;
    bool IsOnPage(const ItemDescriptor& item) const;
    void FillTiles(const ItemList& items);
    void ShowNewMarker(int page, bool shown);
    void MarkPageAsSeen();
    void FindPreview();
    void RefreshPreview();
    void ShowWhetherKept(bool kept);
    void ClearSprites();
    void Release();

    std::vector<Ref<Object>> tabs;  ///< Tab j shows page j + 1.
    std::vector<Ref<Image>> tabGlows;
    std::vector<Ref<Image>> tabIcons;
    std::vector<Ref<Object>> tabNews;
    std::vector<Ref<Object>> themes;   ///< A theme without a button is null.
    std::vector<Asset<Sprite>> icons;  ///< Of the tabs, theme after theme.
    std::vector<int> themeTabCount;
    Asset<Template> refItemPanel;
    Ref<Object> content;
    Ref<CharacterRenderer> characterRenderer;
    Ref<Image> previewImage;
    Ref<Object> okButton;
    Ref<Object> moreheartsText;

    std::vector<Ref<itempanelext>> itemPanels;  ///< A pool that grows to the longest list.
    int itemCount = 0;
    bool itemsCleared = true;
};

}  // namespace roam
