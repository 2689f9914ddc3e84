/*
 * Times the engine's step while a finger drags one large item round a yard that is otherwise full.
 * The fixture builds the yard from inline node text and two loaded templates, sizes the item and
 * then presses the edit mode button. The benchmark puts a finger on the item, makes sure that it
 * is being dragged, and moves the finger on before each timed step. The 99th percentile of those
 * steps becomes the benchmark's time.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "menus/yard/item_dragger.h"
#include "menus/yard/yard_editor.h"
#include "platform/device/screen.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/resources/node.h"
#include "platform/scene/template.h"
#include "support/temp_folder.h"

namespace roam {
namespace {

constexpr float kFrame = 1.0f / 60;
// The grid's node text repeats this count as xRes and yRes, and its end points follow from it and
// the cell size: the last cell, 29, lies at 29 * 1.5 = 43.5 across and 29 * 0.75 = 21.75 down.
// Change them together.
constexpr int kCells = 30;
constexpr int kMeasuredFrames = 600;
constexpr float kCellWidth = 1.5f, kCellDepth = 0.75f;

/// A yard of 30 by 30 cells, every one covered by a placed item but for the nine that an item of three by three
/// tiles leaves when it is picked up from them.
struct FullYard {
    FullYard() {
        Screen::Resize(1280, 720);
        const auto make = [](const std::string& yaml) {
            return Instantiate(Asset<Template>(Template::FromNode(Node::Parse(yaml, ""))));
        };
        make("{name: camera, at: [22, -11, -20], Camera: {size: 12}}");
        const Ref<Object> yard = make(
            "{name: yard, children: [{name: grid, BuildGrid: {xRes: 30, yRes: 30, rightPoint: right, downPoint: down, "
            "refGridObject: yard/cell, filledRectObject: rect, gridRectObject: lattice}, children: [{name: right, at: "
            "[43.5, 0]}, {name: down, at: [0, -21.75]}, {name: rect, MeshRenderer: {}}, {name: lattice, MeshRenderer: "
            "{}}]}, {name: home_area}, {use: yard/flip_tool, name: flip}, {use: yard/delete_tool, name: trash}, {name: "
            "panel, children: [{name: bar, children: [{name: row}, {name: editor, home_ui: {content: row, homeArea: "
            "home_area, refDraggableIcon: yard/bar_icon, rotateIcon: flip, trashIcon: trash}}]}]}]}");
        area = yard->FindChild("home_area");
        const Asset<Template> gnome = Load<Template>("packages/prefabs_garden/gnome");
        const Asset<Template> paving = Load<Template>("packages/prefabs_garden/paving");
        for (int y = 0; y < kCells; ++y) {
            for (int x = 0; x < kCells; ++x) {
                if (x < 3 && y < 3) continue;
                Instantiate(gnome, {.parent = area, .position = Cell(x, y)});
            }
        }
        item = Instantiate(paving, {.parent = area, .position = Cell(0, 0)})->FindInChildren<ItemDragger>();
        engine.Step(kFrame);
        item->scaleX = item->scaleY = 3;
        item->Rescale();
        engine.Step(kFrame);
        home_ui::Instance()->OnEditModeButton();
        engine.Step(kFrame);
    }
    static Vec3 Cell(int x, int y) { return {kCellWidth * x, -kCellDepth * y, 0}; }

    // The order matters: the engine takes its folder from `data`, so the folder is made before it
    // and removed after it, and the references are let go before the engine ends.
    TempFolder data;
    Engine engine{{.dataFolder = data.Path()}};
    Ref<Object> area;
    Ref<ItemDragger> item;
};

/// The logic of each frame while the item is dragged round the yard, where every footprint it meets is blocked.
void DragNineTilesOverAFull30By30Grid(benchmark::State& state) {
    for (auto _ : state) {
        FullYard yard;
        const Ref<Camera> view = Camera::Main();
        const Vec2 start = view->WorldToScreen(yard.item->ItemRoot()->Position().XY());
        InputFeed::FingerDown(0, start);
        yard.engine.Step(kFrame);
        if (!yard.item->bDragged) return state.SkipWithError("the item was not picked up");
        std::vector<double> frames;
        for (int i = 0; i < kMeasuredFrames; ++i) {
            // One full turn over the 600 frames: at frame 150 the finger is at about (640, 610),
            // and it stays within the 1280x720 screen throughout.
            const float turn = static_cast<float>(i) / kMeasuredFrames * 6.2832f;
            InputFeed::FingerMove(0, {640 + 400 * std::cos(turn), 360 + 250 * std::sin(turn)});
            const auto begun = std::chrono::steady_clock::now();
            yard.engine.Step(kFrame);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count());
        }
        InputFeed::FingerUp(0, start);
        std::sort(frames.begin(), frames.end());
        // The product comes first in whole numbers: 600 * 99 / 100 is index 594, which leaves five
        // slower frames above it.
        const double p99 = frames[frames.size() * 99 / 100];
        // The library takes seconds here, so building the yard and picking up the item count for
        // nothing in the reported time.
        state.SetIterationTime(p99 / 1000);
        state.counters["logic_ms_p99"] = p99;
        state.counters["logic_ms_p50"] = frames[frames.size() / 2];
    }
}
BENCHMARK(DragNineTilesOverAFull30By30Grid)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace roam
