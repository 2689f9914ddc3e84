#pragma once

#include <optional>

#include "core/singleton.h"
#include "core/yard_editing.h"
#include "platform/resources/asset.h"

namespace roam {

class ItemDragger;
class Template;
class draggableicon;

/// The editor of the home's yard: a bar of the player's garden items, one tab at a time, from which they are dragged
/// onto the yard's build grid, and the switch of edit mode. Leaving edit mode writes the yard to "homeyard.dat", which
/// is read back when the yard's scene starts.
class home_ui : public Singleton<home_ui>, public YardEditing {
public:
    static void Describe(Type<home_ui>& type);

    static constexpr std::string_view kYardFile = "homeyard.dat";
    static constexpr std::string_view kHouseID = "main_house";
    static constexpr std::string_view kTemplateFolder = "packages/prefabs_garden/";
    static constexpr std::string_view kPictureFolder = "packages/images_garden/";
    /// Where the house stands in a yard that has none yet.
    static constexpr Vec3 kHousePosition{-2.19f, 14.82f, 0};
    static constexpr int kTabCount = 6;

    /// One garden item of the yard, as the yard file keeps it. `flipped` came last, and a file without it reads as
    /// unflipped.
    struct ItemData {
        static void Describe(Type<ItemData>& type);

        std::string itemName;  ///< Catalogue id of the item, which also names its template.
        float positionX = 0;   ///< World position of the item's root.
        float positionY = 0;
        int scaleX = 1;
        int scaleY = 1;
        bool flipped = false;
    };

    /// The tab's catalogue sub-category, "" for none.
    static std::string_view TabCategory(int tab);
    /// The sound records of the yard file, for a grid of that size. An item that does not read, or could not stand in
    /// the yard, is logged and left out; the file is then kept as it was beside it, and rewritten with the rest. A file
    /// that holds no list, or no sound item in it, is set aside, and answers none.
    static std::optional<std::vector<ItemData>> ReadYardFile(int columns, int rows);
    /// Whether an item of that id may stand in the yard: the house, or a garden item of the catalogue.
    static bool IsYardItem(std::string_view itemID);

    Ref<Object> content;   ///< The bar's row; its children are the icons.
    Ref<Object> homeArea;  ///< Parent of every garden item of the yard, with its tile copies and handles.
    Ref<Object> mainUI;    ///< The scene's HUD, hidden while editing.
    Asset<Template> refDraggableIcon;
    Ref<draggableicon> currentDragged;
    Ref<Object> rotateIcon;  ///< The flip icon.
    Ref<Object> trashIcon;   ///< The delete icon.
    std::vector<Ref<Object>> iconList;
    std::vector<Ref<Object>> tabs, tabglows, backglows;
    /// Buttons of the interface that lie over the yard while editing, besides the bar: the view may scroll the yard
    /// out from under them.
    std::vector<Ref<Object>> coverings;

    void TabClicked(int index);
    /// Turns the bar to the tab of that garden item, so that one just bought is in view when editing begins.
    void ShowTabOf(std::string_view itemID);
    void onScroll(bool bLeft);
    void RefreshItems();
    /// The finger left the bar: a dragged icon becomes a yard item.
    void Exit();
    /// Takes a yard item back onto the bar, which then offers one more of it.
    void TakeBack(ItemDragger& item);
    /// How many of that garden item the bar offers: those she owns that are not in the yard.
    int OnBar(std::string_view itemID) const;
    /// How many of that garden item stand in the yard, or are held over it.
    int InYard(std::string_view itemID) const;
    bool IsPointerOverBar() const { return pointerOverBar; }
    /// Builds the bar again with the counts of now, where it was scrolled to.
    void RefreshCounts();
    /// The top of the bar, as a share of the screen's height from its bottom; 0 while not editing.
    float BarTop() const;
    /// The camera's place, kept where the view shows only the yard, and where scrolling brings each of its cells, and
    /// the handles around them, out from under the bar and the buttons.
    Vec2 KeepViewInYard(Vec2 camera) const;
    void OnEditModeButton();
    void Save();
    void Load();

    Ref<Object> DraggedItem() const override;
    std::optional<Vec2> KeepCameraInYard(Vec2 camera) const override;

    void Wake() override;
    void Start() override;
    void Update() override;
    void Validate(ContentReport& report) override;
    /// Closed or sent away while editing, the game keeps the yard as a tap on the edit button would.
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;
    /// The scene left while editing, by whatever way, keeps the yard too.
    void End() override;

private:
    Ref<Object> Panel() const;
    void TrackPointerOverBar();
    void DiscardUnplaced();
    /// Writes every item that stands in the yard; an item that a finger holds is written where it last stood.
    void WriteYard();
    void SaveWhileEditing();
    Ref<Object> AddItem(const Asset<Template>& source, const std::string& itemID, Vec3 position);
    void AddHouse();

    float scrollDelta = 0;
    int currentTab = 0;
    bool pointerOverBar = false;
    std::optional<Vec2> editingFrom;  ///< Where the camera stood when the editing began.
};

}  // namespace roam
