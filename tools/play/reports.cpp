#include "reports.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "frames.h"
#include "game_hooks.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/scenes.h"
#include "platform/scene/type_info.h"
#include "platform/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "platform/ui/interface.h"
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

/// Points of a place spread evenly over it, a grid of cell middles, so many a side.
constexpr int kCoverSamples = 8;

std::vector<Vec2> SpreadOver(const Rect& place) {
    std::vector<Vec2> points;
    for (int row = 0; row < kCoverSamples; ++row) {
        for (int column = 0; column < kCoverSamples; ++column) {
            const Vec2 share{(column + 0.5f) / kCoverSamples, (row + 0.5f) / kCoverSamples};
            points.push_back(place.min + Scale(place.Size(), share));
        }
    }
    return points;
}

/// Whether an interface element would take a finger if nothing were in front of it: it is drawn at some size, and no
/// group or canvas above it lets touches through or fades it away.
bool TakesTouches(Ref<Object> element) {
    if (element->WorldTransform().Determinant() == 0) return false;
    for (Ref<Object> each = element; each; each = each->Parent()) {
        const Ref<WidgetGroup> group = each->Find<WidgetGroup>();
        if (group && group->IsEnabled() && (!group->catchesTouches || group->alpha <= 0)) return false;
        const Ref<Canvas> canvas = each->Find<Canvas>();
        if (canvas && (!canvas->catchesTouches || !canvas->IsEnabled())) return false;
    }
    return true;
}

/// A popup's backdrop, which puts away whatever is behind it rather than covering it.
bool IsBackdrop(Ref<Object> element) {
    const auto rect = Interface::ScreenRect(element);
    return rect && rect->Contains(WholeScreen().min) && rect->Contains(WholeScreen().max);
}

/// Where on the screen a finger may land on it, for each view that a child may scroll to, or only in the view that
/// stands: its interface rectangle, or the parts of its colliders (else of the box around what it draws) in the world.
std::vector<std::vector<Vec2>> TouchPoints(Ref<Object> object, bool onlyAsShown) {
    if (const auto rect = Interface::ScreenRect(object)) {
        return {TakesTouches(object) ? SpreadOver(*rect) : std::vector<Vec2>{}};
    }
    const Rect place = PlaceInWorld(object);
    std::vector<Ref<Collider>> colliders = object->FindAll<Collider>();
    if (colliders.empty()) colliders = object->FindAllInChildren<Collider>();
    std::erase_if(colliders, [](Ref<Collider> each) { return !each->IsEnabled() || !each->IsOn(); });
    std::vector<Vec2> inWorld;
    for (const Vec2 point : SpreadOver(place)) {
        const auto holds = [point](Ref<Collider> each) { return each->Contains(point); };
        if (colliders.empty() || std::ranges::any_of(colliders, holds)) inWorld.push_back(point);
    }
    const Affine view = Camera::MainView();
    std::vector<std::vector<Vec2>> views;
    for (const Vec2 shift : onlyAsShown ? std::vector{Vec2{}} : ViewShiftsToShow(place)) {
        std::vector<Vec2>& points = views.emplace_back();
        for (const Vec2 point : inWorld) points.push_back(view.Point(point - shift));
    }
    return views;
}

/// How much of it one view shows, and how much of that lies under the interface, and under what.
struct Cover {
    double shown = 0;
    double covered = 0;
    std::set<std::string> by;
};

Cover CoverIn(Ref<Object> object, std::vector<Vec2> points) {
    const size_t everywhere = std::max<size_t>(1, points.size());
    std::erase_if(points, [](Vec2 point) { return !WholeScreen().Contains(point); });
    Cover cover{.shown = static_cast<double>(points.size()) / everywhere};
    int covered = 0;
    for (const Vec2 point : points) {
        const Ref<Object> hit = Interface::HitAt(point);
        if (!hit || hit->IsWithin(object) || object->IsWithin(hit) || IsBackdrop(hit)) continue;
        ++covered;
        cover.by.insert(hit->Path());
    }
    cover.covered = points.empty() ? 0 : static_cast<double>(covered) / points.size();
    return cover;
}

/// Of the views that show all that any view shows, the one that leaves most of it clear.
Json CoverOf(Ref<Object> object) {
    std::vector<Cover> views;
    for (const std::vector<Vec2>& points : TouchPoints(object, false)) views.push_back(CoverIn(object, points));
    const double mostShown = std::ranges::max(views, {}, &Cover::shown).shown;
    std::erase_if(views, [&](const Cover& view) { return view.shown < mostShown; });
    const Cover& best = std::ranges::min(views, {}, &Cover::covered);
    Json coverers = Json::Array();
    for (const std::string& path : best.by) coverers.Push(path);
    return Json::Object({
        {"path", object->Path()},
        {"interface", Interface::ScreenRect(object).has_value()},
        {"shown", Rounded(best.shown)},
        {"covered", Rounded(best.covered)},
        {"by", std::move(coverers)},
    });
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

Json CoverReport(const std::vector<Ref<Object>>& objects) {
    Json covers = Json::Array();
    for (const Ref<Object>& object : objects) covers.Push(CoverOf(object));
    return Json::Object({{"scene", Scenes::ActiveName()}, {"objects", std::move(covers)}});
}

std::string CoveredAsShown(Ref<Object> object) {
    const Cover cover = CoverIn(object, TouchPoints(object, true).front());
    const auto percent = [](double share) { return Concat(RoundToInt(share * 100), "%"); };
    std::vector<std::string> faults;
    if (cover.shown < 1) faults.push_back(Concat("is only ", percent(cover.shown), " on the screen"));
    if (cover.covered > 0) {
        faults.push_back(
            Concat("lies ", percent(cover.covered), " under ", Join({cover.by.begin(), cover.by.end()}, ", ")));
    }
    return faults.empty() ? "" : Concat(object->Path(), " ", Join(faults, ", and "));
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
    std::vector<double> logicCpu;
    std::vector<double> whole;
    int drawCalls = 0;
    // Each frame is drawn once, as a window draws it: a recording of the game takes its pixels from that drawing.
    frames.SetWatcher([&](const Frames::Cost& cost) {
        logic.push_back(cost.logicMs);
        logicCpu.push_back(cost.logicCpuMs);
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
        .logicCpuP99 = Percentile(logicCpu, 99),
        .logicCpuP50 = Percentile(logicCpu, 50),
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
