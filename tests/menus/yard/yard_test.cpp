/*
 * Checks the yard where items are laid on a grid of cells: the cell bookkeeping alone, then the
 * whole editor with its file, its dragging and its resize handles. Items mark the cells they stand
 * on, and the editor saves them and lays them again from the file. The file is read as the yard
 * starts, so a test that needs one writes it before SpawnYard(). Later frames let new items take
 * their cells, and Layout() reads the result as cells, so that small rounding of positions does
 * not matter.
 */
#include <fstream>

#include "menus/yard/build_grid.h"
#include "menus/yard/grid_cells.h"
#include "menus/yard/item_dragger.h"
#include "menus/yard/yard_editor.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/template.h"
#include "platform/storage/files.h"
#include "platform/storage/records.h"
#include "support/engine_test.h"

namespace roam {
namespace {

using ItemData = home_ui::ItemData;

// A block is its first column and row, then its width and height. In a grid of 4 by 3, the last
// cell is 3,2.
TEST(GridCellsTest, BlocksThatReachPastTheGridAreBlockedAndNothingOutsideIsTouched) {
    GridCells cells(4, 3);
    cells.Mark({1, 1, 1, 1}, true);
    const struct {
        CellBlock block;
        bool blocked;
    } cases[] = {
        {{0, 0, 1, 1}, false}, {{0, 0, 4, 1}, false}, {{3, 2, 1, 1}, false},  // inside, free
        {{0, 0, 2, 2}, true},                                                 // over the occupied cell
        {{3, 0, 2, 1}, true},  {{0, 2, 1, 2}, true},  {{2, 2, 3, 3}, true},   // past the last column or row
        {{-1, 0, 1, 1}, true}, {{0, -1, 1, 1}, true}, {{0, 0, 0, 1}, true},   // before the first, or empty
    };
    for (const auto& [block, blocked] : cases) {
        EXPECT_EQ(cells.IsBlocked(block), blocked)
            << block.x << "," << block.y << " " << block.width << "x" << block.height;
    }
    // Five by five from 2,1 marks just columns 2 and 3 of rows 1 and 2.
    cells.Mark({2, 1, 5, 5}, true);  // Clipped to the grid when marked.
    EXPECT_TRUE(cells.IsOccupied(3, 2));
    EXPECT_TRUE(cells.IsOccupied(4, 0));  // Outside reads as occupied.
    // Clearing is clipped in the same way, and the whole grid is free after it, so marking left
    // nothing behind.
    cells.Mark({0, 0, 9, 9}, false);
    EXPECT_FALSE(cells.IsBlocked({0, 0, 4, 3}));
}

// The viewport runs from 0 to 1 on both axes. The axes are added up without scaling, so a corner
// moves by -5 on both and is faster than an edge.
TEST(EdgeScrollTest, MovesFiveUnitsASecondNearEachEdge) {
    constexpr float kSecond = 1;
    const struct {
        Vec2 viewport;
        Vec2 move;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}},   {{0.5f, 0.1f}, {0, -5}}, {{0.5f, 0.95f}, {0, 5}},
        {{0.05f, 0.5f}, {-5, 0}}, {{0.95f, 0.5f}, {5, 0}}, {{0.05f, 0.05f}, {-5, -5}},
    };
    for (const auto& [viewport, move] : cases) {
        EXPECT_EQ(ItemDragger::EdgeScroll(viewport, kSecond), move) << viewport.x << "," << viewport.y;
    }
}

/// A yard of 18 by 10 cells of 1.5 by 0.75, as the Garden Shop's, with its editor and its flip and delete icons.
class YardTest : public EngineTest {
protected:
    // The position of cell 0,0. Columns go right from it and rows go down, so a higher row has a
    // lower y.
    static constexpr Vec3 kOrigin{-12.69f, 15.945f, 0};
    static constexpr float kCellWidth = 1.5f, kCellDepth = 0.75f;

    YardTest() {
        // The drag test works out finger positions from these constants, so the screen must have
        // that size.
        Screen::Resize(kScreenWidth, kScreenHeight);
        camera = Spawn("{name: camera, at: [0, 12.5, -20], Camera: {size: 7.65}, FollowCam: {enabled: false}}");
    }

    // The two points mark the last column and row, not the far edges: 17 steps of 1.5 make 25.5,
    // and 9 steps of 0.75 make 6.75. The scene items become children of home_area and stand for
    // the yard as it is without a file.
    void SpawnYard(const std::string& sceneItems = "[]") {
        yard = Spawn(R"({name: yard, children: [
            {name: grid, at: [-12.69, 15.945],
             BuildGrid: {xRes: 18, yRes: 10, rightPoint: right_point, downPoint: down_point, refGridObject: yard/cell,
                         filledRectObject: rect, gridRectObject: lattice},
             children: [{name: right_point, at: [25.5, 0]}, {name: down_point, at: [0, -6.75]},
                        {name: rect, MeshRenderer: {}}, {name: lattice, MeshRenderer: {}}]},
            {name: home_area, children: )" +
                     sceneItems + R"(},
            {use: yard/flip_tool, name: flip_icon},
            {use: yard/delete_tool, name: trash_icon},
            {name: panel, children: [{name: bar, Widget: {size: [1700, 280]}, children: [{name: row},
                {name: editor, home_ui: {content: row, homeArea: home_area, refDraggableIcon: yard/bar_icon,
                                         rotateIcon: flip_icon, trashIcon: trash_icon}}]}]}]})");
        // The grid and the editor start in these frames, and the yard's items are laid.
        Step(3);
    }

    // For example, cell 1,2 is at -12.69 + 1.5 = -11.19 and 15.945 - 1.5 = 14.445, where several
    // tests put the apple tree.
    static Vec3 Cell(int x, int y) { return kOrigin + Vec3{kCellWidth * x, -kCellDepth * y, 0}; }

    /// With its ground point, its corner cell, on that cell.
    Ref<Object> Add(const std::string& id, int x, int y) {
        const Ref<Object> item = Instantiate(Load<Template>("packages/prefabs_garden/" + id),
                                             {.parent = yard->FindChild("home_area"), .position = Cell(x, y)});
        // An item's root need not be on its corner cell. The offset between the two is measured
        // once the item exists, and the item is then moved back by it.
        const Vec3 ground = item->FindChild("ground")->Position() - item->Position();
        item->SetPosition(Cell(x, y) - ground);
        // The item takes its cells in this frame, so callers can look at bPlaced straight away.
        Step();
        return item;
    }

    std::vector<Ref<ItemDragger>> Items() const {
        std::vector<Ref<ItemDragger>> items;
        // Resize handles carry an ItemDragger too, so the search is narrowed to items. Hidden ones
        // are included.
        for (const auto& dragger : yard->FindChild("home_area")->FindAllInChildren<ItemDragger>(Inactive::Include)) {
            if (dragger->IsItem()) items.push_back(dragger);
        }
        return items;
    }

    /// What the yard file keeps of each item, with its corner cell in place of its position.
    struct Laid {
        std::string id;
        Vec2 cell;
        int scaleX, scaleY;
        bool flipped, placed;
        bool operator==(const Laid&) const = default;
    };
    std::vector<Laid> Layout() const {
        std::vector<Laid> laid;
        // The order is that of the children in home_area, which the tests compare as well. A flip
        // is read from the root's negative x scale.
        for (const auto& item : Items()) {
            laid.push_back({item->itemID, BuildGrid::Instance()->GridCoord(item->groundOccluder->Position()),
                            item->scaleX, item->scaleY, item->ItemRoot()->LocalScale().x < 0, item->bPlaced});
        }
        return laid;
    }

    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // when this returns. An older file is replaced.
    void WriteYardFile(const std::string& text) const { std::ofstream(dataFolder.Path() + "/homeyard.dat") << text; }
    /// Its content, and it is gone.
    std::string TakeFile(const std::string& name) const {
        // A missing file gives an empty string. Taking the file away lets the next case of a loop
        // find its own copy under the same name.
        const std::string path = dataFolder.Path() + "/" + name;
        std::string content;
        {
            // The inner block closes the stream before the removal, since some platforms refuse to
            // delete an open file.
            std::ifstream file(path);
            content.assign(std::istreambuf_iterator<char>(file), {});
        }
        std::remove(path.c_str());
        return content;
    }

    Ref<Object> camera;
    Ref<Object> yard;
};

TEST_F(YardTest, AYardWithoutAFileGetsItsHouseBesideWhatTheSceneHas) {
    SpawnYard("[{use: packages/prefabs_garden/gnome, at: [-11.19, 15.945]}]");
    const auto house = yard->FindChild("home_area/main_house(Clone)");
    ASSERT_TRUE(house);
    EXPECT_EQ(house->Position(), home_ui::kHousePosition);  // It stands on its cells as it is.
    EXPECT_TRUE(house->FindInChildren<ItemDragger>()->bPlaced);
    EXPECT_TRUE(yard->FindChild("home_area/gnome"));
}

TEST_F(YardTest, FortyItemsComeBackOnTheSameCellsFlippedAndInOrder) {
    SpawnYard();
    const std::string kinds[] = {"gnome", "rose_bush", "picket_fence", "bench", "paving"};
    for (int i = 0; i < 40; ++i) {
        // Items stand two columns apart, eight to a row, so those of two cells fit without
        // touching. The last, number 39, begins at 14,7 and ends at column 15.
        const std::string& kind = kinds[i % 5];
        // Rows 3 to 9 are free of the house; a bench takes two cells and a fence or paving is stretched over two.
        const int x = (i % 8) * 2, y = 3 + i / 8;
        const Ref<Object> item = Add(kind, x, y);
        const auto dragger = item->FindInChildren<ItemDragger>();
        if (dragger->isScalable) {
            // The cells are given up before the width changes, and Rescale() takes the new ones.
            dragger->UnplaceIfNeeded();
            dragger->scaleX = 2;
            dragger->Rescale();
        }
        if (i % 3 == 0) item->SetLocalScale({-1, 1, 1});
    }
    Step(3);
    // Taken after the flips, so the comparison covers them too.
    const std::vector<Laid> before = Layout();
    ASSERT_EQ(before.size(), 41u);  // and the house
    for (const Laid& item : before) EXPECT_TRUE(item.placed) << item.id << " at " << item.cell.x << "," << item.cell.y;
    home_ui::Instance()->Save();

    // A fresh start leaves the file as the one source of the layout. The vectors must match in
    // order, cells, sizes and flips.
    Restart();
    SpawnYard("[{use: packages/prefabs_garden/apple_tree, at: [-11.19, 14.445]}]");  // Replaced by the file's.
    EXPECT_EQ(Layout(), before);
    EXPECT_FALSE(yard->FindChild("home_area/apple_tree"));
}

TEST_F(YardTest, AFileWithoutTheFlipFlagReadsAsUnflipped) {
    WriteYardFile(R"([{"itemName": "gnome", "positionX": -11.19, "positionY": 15.945, "scaleX": 1, "scaleY": 1},
                      {"itemName": "gnome", "positionX": -9.69, "positionY": 15.945, "scaleX": 1, "scaleY": 1,
                       "flipped": true}])");
    SpawnYard();
    const std::vector<Laid> laid = Layout();
    ASSERT_EQ(laid.size(), 3u);
    EXPECT_FALSE(laid[0].flipped);
    EXPECT_TRUE(laid[1].flipped);
    // The file names no house, yet the yard has one: it is added after the file's items.
    EXPECT_EQ(laid[2].id, "main_house");
}

TEST_F(YardTest, AFileWithoutASoundItemLeavesTheDefaultYardAndIsSetAside) {
    // Each text fails at a different stage: it does not parse, it parses but is no list, or it is
    // a list with no item the yard knows.
    const struct {
        const char* fault;
        std::string text;
    } cases[] = {
        {"garbage", "[{\"itemName\": \"gno"},
        {"not a list", R"({"itemName": "gnome"})"},
        {"only unknown items",
         R"([{"itemName": "../../main", "positionX": 0, "positionY": 12, "scaleX": 1, "scaleY": 1},
             {"itemName": "lamp_01", "positionX": 0, "positionY": 12, "scaleX": 1, "scaleY": 1}])"},
    };
    for (const auto& [fault, text] : cases) {
        Restart();
        // It must come between the restart and the spawn, because the new yard reads the file as
        // it starts.
        WriteYardFile(text);
        SpawnYard("[{use: packages/prefabs_garden/apple_tree, at: [-11.19, 14.445]}]");
        TakeErrors();
        const std::vector<Laid> laid = Layout();
        ASSERT_EQ(laid.size(), 2u) << fault;
        EXPECT_EQ(laid[0].id, "apple_tree") << fault;
        EXPECT_EQ(laid[1].id, "main_house") << fault;
        // The yard has not written a new file in its place, unlike when some of the items could be
        // kept.
        EXPECT_FALSE(Files::Exists("homeyard.dat")) << fault;
        EXPECT_EQ(TakeFile("homeyard.dat.damaged-1"), text) << fault;
    }
}

TEST_F(YardTest, OneBadItemIsLeftOutAndTheRestOfTheYardKept) {
    // The two sound items stand on cells 1,0 and 3,0: -11.19 and -8.19 are one and three columns
    // of 1.5 right of -12.69.
    const std::string gnome =
        R"({"itemName": "gnome", "positionX": -11.19, "positionY": 15.945, "scaleX": 1, "scaleY": 1})";
    const std::string bush =
        R"({"itemName": "rose_bush", "positionX": -8.19, "positionY": 15.945, "scaleX": 1, "scaleY": 1})";
    const struct {
        const char* fault;
        std::string entry;
    } cases[] = {
        {"an id the catalogue no longer knows",
         R"({"itemName": "sundial", "positionX": 0, "positionY": 12, "scaleX": 1, "scaleY": 1})"},
        {"no size", R"({"itemName": "paving", "positionX": 0, "positionY": 12, "scaleX": 0, "scaleY": 1})"},
        {"a negative size", R"({"itemName": "paving", "positionX": 0, "positionY": 12, "scaleX": 1, "scaleY": -2})"},
        {"half a cell", R"({"itemName": "paving", "positionX": 0, "positionY": 12, "scaleX": 2.5, "scaleY": 1})"},
        {"a huge size", R"({"itemName": "paving", "positionX": 0, "positionY": 12, "scaleX": 1e9, "scaleY": 1})"},
        {"too wide", R"({"itemName": "paving", "positionX": 0, "positionY": 12, "scaleX": 19, "scaleY": 1})"},
        {"a flip that is no flag",
         R"({"itemName": "gnome", "positionX": 0, "positionY": 12, "scaleX": 1, "scaleY": 1, "flipped": "x"})"},
    };
    for (const auto& [fault, entry] : cases) {
        Restart();
        // The faulty entry stands between the sound ones, so the bush shows that reading goes on
        // after it.
        const std::string text = "[" + gnome + ", " + entry + ", " + bush + "]";
        WriteYardFile(text);
        SpawnYard("[{use: packages/prefabs_garden/apple_tree, at: [-11.19, 14.445]}]");
        TakeErrors();
        const std::vector<Laid> laid = Layout();
        // The gnome, the bush and the added house. The scene's apple tree is gone, as one sound
        // entry is enough for the file to replace the default yard.
        ASSERT_EQ(laid.size(), 3u) << fault;
        EXPECT_EQ(laid[0], (Laid{"gnome", {1, 0}, 1, 1, false, true})) << fault;
        EXPECT_EQ(laid[1], (Laid{"rose_bush", {3, 0}, 1, 1, false, true})) << fault;
        EXPECT_EQ(laid[2].id, "main_house") << fault;
        // The file as it was is kept beside the yard's, which now holds what the yard shows.
        EXPECT_EQ(TakeFile("homeyard.dat.damaged-1"), text) << fault;
        std::vector<ItemData> saved;
        ASSERT_EQ(Records::Read("homeyard.dat", saved), ReadStatus::Ok) << fault;
        ASSERT_EQ(saved.size(), 2u) << fault;
        EXPECT_EQ(saved[1].itemName, "rose_bush") << fault;
    }
}

TEST_F(YardTest, AnItemThatCannotStandGoesBackToTheBarAndNothingElseGoes) {
    SpawnYard();
    home_ui::Instance()->OnEditModeButton();
    const Ref<Object> gnome = Add("gnome", 6, 2);  // On the house.
    Add("rose_bush", 2, 6);
    Step(2);
    // The reference reads as empty once its object is destroyed.
    EXPECT_FALSE(gnome);
    // The same call that opened the editor closes it, and closing writes the file read below.
    home_ui::Instance()->OnEditModeButton();
    Step();
    std::vector<ItemData> saved;
    ASSERT_EQ(Records::Read("homeyard.dat", saved), ReadStatus::Ok);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].itemName, "main_house");
    EXPECT_EQ(saved[1].itemName, "rose_bush");
}

TEST_F(YardTest, TheGridFreesTheCellsItMarkedWhereverTheItemHasGone) {
    SpawnYard();
    const Ref<Object> gnome = Add("gnome", 3, 6);
    const auto dragger = gnome->FindInChildren<ItemDragger>();
    ASSERT_TRUE(dragger->bPlaced);
    ASSERT_TRUE(BuildGrid::Instance()->IsOccupied(3, 6));
    // The gnome now stands over column 7 while column 3 is still marked. Freeing by its present
    // position would leave column 3 taken for good.
    gnome->SetPosition(gnome->Position() + Vec3{kCellWidth * 4, 0, 0});  // Moved without being lifted first.
    dragger->UnplaceIfNeeded();
    EXPECT_FALSE(BuildGrid::Instance()->IsOccupied(3, 6));
    EXPECT_FALSE(BuildGrid::Instance()->IsOccupied(7, 6));
    // And taken away while placed, it frees its cells too.
    ASSERT_TRUE(dragger->TryPlace());
    ASSERT_TRUE(BuildGrid::Instance()->IsOccupied(7, 6));
    ItemDragger::Discard(gnome);
    // The discarded item is gone after this frame, and its cells with it.
    Step();
    EXPECT_FALSE(BuildGrid::Instance()->IsOccupied(7, 6));
}

TEST_F(YardTest, AFootprintPastTheGridIsBlocked) {
    SpawnYard();
    const Ref<Object> fence = Add("picket_fence", 16, 9);
    const auto dragger = fence->FindInChildren<ItemDragger>();
    ASSERT_TRUE(dragger->bPlaced);
    dragger->UnplaceIfNeeded();
    dragger->scaleX = 3;  // Two columns past the last.
    dragger->Rescale();
    // An item that does not fit is left unplaced and marks nothing, not even the cells that lie
    // inside the grid.
    EXPECT_FALSE(dragger->bPlaced);
    EXPECT_FALSE(BuildGrid::Instance()->IsOccupied(16, 9));
    // Two wide from column 16 ends on 17, the last column, so Rescale() places it again.
    dragger->scaleX = 2;
    dragger->Rescale();
    EXPECT_TRUE(dragger->bPlaced);
    EXPECT_TRUE(BuildGrid::Instance()->IsOccupied(17, 9));
}

TEST_F(YardTest, HandlesResizeFromEitherSideAndTheFarEdgeStays) {
    SpawnYard();
    home_ui::Instance()->OnEditModeButton();
    const Ref<Object> paving = Add("paving", 4, 5);
    const auto item = paving->FindInChildren<ItemDragger>();
    item->UnplaceIfNeeded();
    item->scaleX = 4;
    item->Rescale();
    item->Select();
    // Handles are found by their side among the children of home_area. The result is empty if no
    // handle for that side is there, so an item has to be selected first.
    const auto handle = [&](int side) {
        for (const auto& dragger : yard->FindChild("home_area")->FindAllInChildren<ItemDragger>()) {
            if (dragger->isScaler && dragger->scalerIndex == side) return dragger->ItemRoot();
        }
        return Ref<Object>();
    };
    const auto firstColumn = [&] { return BuildGrid::Instance()->GridCoord(item->groundOccluder->Position()).x; };
    Step(3);
    // Setting the flag by hand stands in for a finger on the handle, which the test then moves
    // itself.
    for (int side = 0; side < 4; ++side) handle(side)->FindInChildren<ItemDragger>()->bDragged = true;
    EXPECT_EQ(item->scaleX, 4);  // Handles at rest change nothing.

    // The right handle rests on the column after the last, so its column less the first is the
    // width: 6 - 4 = 2.
    handle(ItemDragger::kRight)->SetPosition(Cell(6, 5));  // Two columns right of the first: two wide at once.
    Step();
    EXPECT_EQ(item->scaleX, 2);
    // The same sum gives 4 - 4 = 0, and an item cannot be without width, so the pull is ignored.
    handle(ItemDragger::kRight)->SetPosition(Cell(4, 5));  // Onto the first column: nothing.
    Step();
    EXPECT_EQ(item->scaleX, 2);
    // The item shows one tile itself, so two tiles need one copy.
    EXPECT_EQ(item->TileCopies().size(), 1u);

    // Held three columns left of the first, the left handle adds a column a frame until it is one left of the item.
    for (int frame = 0; frame < 4; ++frame) {
        // Put back each frame, as a held finger would do. From column 4 and two wide, the item
        // goes to 3 and then 2, where the handle on 1 is at rest; the spare frames show that it
        // stops.
        handle(ItemDragger::kLeft)->SetPosition(Cell(1, 5));
        Step();
    }
    EXPECT_EQ(item->scaleX, 4);
    EXPECT_EQ(firstColumn(), 2);  // Its last column is still 5.
    EXPECT_TRUE(item->bPlaced);
    for (int x = 2; x <= 5; ++x) EXPECT_TRUE(BuildGrid::Instance()->IsOccupied(x, 5)) << x;
    // Columns 6 and 7 belonged to the item at its first width of four and were given back when it
    // shrank.
    EXPECT_FALSE(BuildGrid::Instance()->IsOccupied(6, 5));
}

TEST_F(YardTest, HandlesThatRestOffTheGridAtItsEdgesChangeNothing) {
    SpawnYard();
    home_ui::Instance()->OnEditModeButton();
    const auto handle = [&](int side) {
        for (const auto& dragger : yard->FindChild("home_area")->FindAllInChildren<ItemDragger>()) {
            if (dragger->isScaler && dragger->scalerIndex == side) return dragger->ItemRoot();
        }
        return Ref<Object>();
    };
    const auto corner = [](const Ref<ItemDragger>& item) {
        return BuildGrid::Instance()->GridCoord(item->groundOccluder->Position());
    };

    // Two wide from column 16 of 0 to 17: its right handle rests on column 18, past the grid.
    const auto wide = Add("paving", 16, 5)->FindInChildren<ItemDragger>();
    // As before, the cells are freed before the size changes.
    wide->UnplaceIfNeeded();
    wide->scaleX = 2;
    wide->Rescale();
    wide->Select();
    Step(3);
    EXPECT_EQ(wide->scaleX, 2);
    EXPECT_TRUE(wide->bPlaced);
    const auto hold = [&](int side) { handle(side)->FindInChildren<ItemDragger>()->bDragged = true; };
    hold(ItemDragger::kRight);
    handle(ItemDragger::kRight)->SetPosition(Cell(20, 5));  // Pulled further: it reaches to the edge, no further.
    Step();
    // Column 20 would ask for 20 - 16 = 4 columns, but the grid has just two from there.
    EXPECT_EQ(wide->scaleX, 2);
    EXPECT_TRUE(wide->bPlaced);
    // handle() takes the first match in home_area, so the handles of one item must go before the
    // next item is selected.
    wide->Unselect();

    // On row 0, its top handle rests on row -1; pulled a row down, the bottom handle makes it deeper where it is.
    const auto top = Add("paving", 12, 0)->FindInChildren<ItemDragger>();
    top->Select();
    Step(3);
    EXPECT_EQ(top->scaleY, 1);
    hold(ItemDragger::kBottom);
    // Row 2 less row 0 gives a depth of two. The corner stays on 12,0, so the top handle above the
    // grid has not pulled at the item.
    handle(ItemDragger::kBottom)->SetPosition(Cell(12, 2));
    Step(3);
    EXPECT_EQ(top->scaleY, 2);
    EXPECT_EQ(corner(top), Vec2(12, 0));
    EXPECT_TRUE(top->bPlaced);
    // Its left handle, held past column 0 by an item on column 0, never takes it off the grid.
    top->Unselect();
    const auto first = Add("paving", 0, 8)->FindInChildren<ItemDragger>();
    first->Select();
    hold(ItemDragger::kLeft);
    // A left handle adds one column a frame, so several frames give it more than one chance to
    // push the item out.
    for (int frame = 0; frame < 3; ++frame) {
        handle(ItemDragger::kLeft)->SetPosition(Cell(-3, 8));
        Step();
    }
    EXPECT_EQ(first->scaleX, 1);
    EXPECT_EQ(corner(first), Vec2(0, 8));
    EXPECT_TRUE(first->bPlaced);
}

TEST_F(YardTest, AnItemOfNineTilesScrollsTheCameraOnceAFrame) {
    SpawnYard();
    camera->SetPosition({0, 16, -20});  // The view of the yard, which it keeps to while editing.
    home_ui::Instance()->OnEditModeButton();
    const Ref<Object> paving = Add("paving", 3, 4);
    const auto dragger = paving->FindInChildren<ItemDragger>();
    dragger->UnplaceIfNeeded();
    // The scale counts cells, so three by three makes nine tiles: the item's own and eight copies.
    dragger->scaleX = dragger->scaleY = 3;
    dragger->Rescale();
    Step();
    ASSERT_EQ(dragger->TileCopies().size(), 8u);

    const auto view = Camera::Main();
    // The item is pressed where it is seen, so the screen point is worked out from the camera's
    // view before anything scrolls.
    const Vec2 onItem = view->WorldToScreen(paving->Position().XY());
    InputFeed::FingerDown(0, onItem);
    Step();
    ASSERT_TRUE(dragger->bDragged);
    const Vec2 atEdge{kScreenWidth - 5.0f, onItem.y};  // In the right tenth of the screen.
    InputFeed::FingerMove(0, atEdge);
    Step();
    // Measured after the first frame at the edge, so the count below covers whole frames of
    // scrolling.
    const float startX = camera->Position().x;
    constexpr int kFrames = 12;  // Within the yard, which the view keeps to.
    for (int i = 0; i < kFrames; ++i) Step();
    // The distance is speed times frame time times twelve frames. If each of the nine tiles
    // scrolled for itself, the camera would go nine times as far.
    EXPECT_NEAR(camera->Position().x - startX, ItemDragger::kEdgeScrollSpeed * kFrame * kFrames, 1e-3);
    // Back from the edge before letting go, so that the scrolling ends and the item is dropped
    // inside the view.
    InputFeed::FingerMove(0, onItem);
    Step();
    InputFeed::FingerUp(0, onItem);
    Step();
    // The item still exists, so the drop found free cells and did not send it back to the bar.
    ASSERT_TRUE(dragger);
    EXPECT_FALSE(dragger->bDragged);
    EXPECT_TRUE(dragger->bPlaced);
}

}  // namespace
}  // namespace roam
