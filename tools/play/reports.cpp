#include "reports.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "frames.h"
#include "platform/render/graphics.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "script.h"
#include "targets.h"

namespace roam::play {
namespace {

double Rounded(double value) { return std::round(value * 1000) / 1000; }

Json DescribeComponents(const Object& object, const std::string& only) {
    Json components = Json::Object();
    for (const auto& component : object.OwnedComponents()) {
        const TypeInfo& type = component->GetType();
        if (!only.empty() && type.name != only) continue;
        std::string key = type.name;
        for (int nth = 2; components.Has(key); ++nth) key = Concat(type.name, "#", nth);
        components.Set(key, type.Inspect(component.get()));
    }
    return components;
}

Json DescribeObject(Ref<Object> object, const std::string& onlyComponent) {
    const Rect place = PlaceOnScreen(object);
    const Vec2 corner = Flipped({place.min.x, place.max.y});
    return Json::Object({
        {"path", object->Path()},
        {"active", object->IsActiveInHierarchy()},
        {"world", Json::Array({Rounded(object->Position().x), Rounded(object->Position().y)})},
        {"screen", Json::Array({RoundToInt(corner.x), RoundToInt(corner.y), RoundToInt(place.Width()),
                                RoundToInt(place.Height())})},
        {"components", DescribeComponents(*object, onlyComponent)},
    });
}

void ListTree(Ref<Object> object, int depth, const DumpFilter& filter, Json& list) {
    if (depth > filter.depth || (filter.activeOnly && !object->IsActiveInHierarchy())) return;
    if (filter.component.empty() || object->FindComponent(filter.component)) {
        list.Push(DescribeObject(object, filter.component));
    }
    for (const Ref<Object>& child : object->Children()) ListTree(child, depth + 1, filter, list);
}

int CountBelow(const Object& object) {
    int count = object.ChildCount();
    for (const auto& child : object.OwnedChildren()) count += CountBelow(*child);
    return count;
}

double Percentile(std::vector<double> values, int percent) {
    if (values.empty()) return 0;  // The game quit before a frame ran.
    std::ranges::sort(values);
    return Rounded(values[(values.size() - 1) * percent / 100]);
}

void StartDrawing() {
    if (!Graphics::IsStarted() && !Graphics::StartOffscreen()) throw Failure("this machine cannot draw");
}

}  // namespace

Json Dump(const DumpFilter& filter) {
    Json objects = Json::Array();
    for (const Ref<Object>& root : filter.root ? std::vector{filter.root} : Scenes::Top().Children()) {
        ListTree(root, 0, filter, objects);
    }
    return Json::Object({{"scene", Scenes::ActiveName()}, {"objects", std::move(objects)}});
}

Json FrameCosts::ToJson() const {
    return Json::Object({
        {"logic_ms_p99", logicP99},
        {"frame_ms_p50", frameP50},
        {"frame_ms_p99", frameP99},
        {"draw_calls", drawCalls},
        {"objects", objects},
        {"rss_mb", residentMegabytes},
    });
}

FrameCosts MeasureFrames(Frames& frames, float seconds) {
    StartDrawing();
    Graphics::DrawFrame(Graphics::Quality::Exact);  // A window would have painted these pictures long ago.
    std::vector<double> logic;
    std::vector<double> whole;
    int drawCalls = 0;
    // Each frame is drawn once, as a window draws it: a recording of the game takes its pixels from that drawing.
    frames.SetWatcher([&](const Frames::Cost& cost) {
        logic.push_back(cost.logicMs);
        whole.push_back(cost.wholeMs);
        drawCalls = std::max(drawCalls, Graphics::Stats().drawCalls);
    });
    struct Unwatch {
        Frames& frames;
        ~Unwatch() { frames.SetWatcher(nullptr); }
    } unwatch{frames};
    frames.Run(std::max(1, Frames::In(seconds)));
    return {
        .logicP99 = Percentile(logic, 99),
        .frameP50 = Percentile(whole, 50),
        .frameP99 = Percentile(whole, 99),
        .drawCalls = drawCalls,
        .objects = CountBelow(Scenes::Top()),
        .residentMegabytes = ResidentMegabytes(),
    };
}

long ResidentMegabytes() {
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) >> 20;
}

void SaveShot(const std::string& file) {
    StartDrawing();
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    if (!Graphics::SaveScreenshot(file)) throw Failure("cannot write " + file);
}

}  // namespace roam::play
