/*
 * Turns what a script names into objects and screen points. `TakeTarget` reads a target through
 * `TakePoint`, which converts numbers or world points directly and sends a name through
 * `RequireObject` and `AimAt`. `AimAt` rests on `PlaceOnScreen`, and that on `PlaceInWorld` for
 * whatever has no interface rectangle. Scripts count y downwards and the platform upwards, so y is
 * turned round wherever the two meet.
 */
#include "targets.h"

#include <algorithm>
#include <optional>

#include "platform/device/screen.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/interface.h"
#include "script.h"

namespace roam::play {
namespace {

template <class T>
std::optional<Rect> BoxAround(const std::vector<Ref<T>>& parts) {
    std::optional<Rect> box;
    for (const Ref<T>& part : parts) {
        if (!part->IsEnabled()) continue;
        const Rect bounds = part->Bounds();
        // A box without any size would pull the union towards a point where nothing is.
        if (bounds.Size() != Vec2{}) box = box ? box->Including(bounds) : bounds;
    }
    return box;
}

/// "3,-4" or "+3,-4"
std::optional<Vec2> ParsePair(std::string_view text) {
    const std::vector<std::string> pieces = Split(Replace(text, "+", ""), ',');
    if (pieces.size() != 2) return std::nullopt;
    const auto x = ParseFloat(pieces[0]);
    const auto y = ParseFloat(pieces[1]);
    return x && y ? std::optional(Vec2{*x, *y}) : std::nullopt;
}

/// Cuts a "+X,Y" or "-X,Y" off the end of a name, and gives it with y up.
Vec2 CutOffset(std::string& name) {
    // The search goes back from the last comma, so "door+3,-4" is cut at the '+' and not at the
    // '-' of the second number. Without a comma it finds the name's last sign, but "box-2" gives
    // no pair and stays whole.
    const size_t sign = name.find_last_of("+-", name.rfind(','));
    const auto offset = sign == name.npos ? std::nullopt : ParsePair(name.substr(sign));
    if (!offset) return {};
    name.erase(sign);
    return {offset->x, -offset->y};
}

Vec2 TakePoint(Words& words) {
    // Braces evaluate from left to right, so X is taken before Y.
    if (words.NextIsNumber()) return Flipped({words.TakeNumber("X"), words.TakeNumber("Y")});
    std::string name = words.Take("a target");
    if (name.starts_with('@')) {
        const auto point = ParsePair(name.substr(1));
        if (!point) throw Failure(Concat("expected @X,Y, not \"", name, "\""));
        return Camera::MainView().Point(*point);
    }
    const Vec2 offset = CutOffset(name);
    const Ref<Object> object = RequireObject(name);
    if (!object->IsActiveInHierarchy()) throw Failure(object->Path() + " is not active");
    return AimAt(object) + offset;
}

}  // namespace

Rect WholeScreen() { return {{}, {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}}; }

Vec2 Flipped(Vec2 point) { return {point.x, Screen::Height() - point.y}; }

std::string PointText(Vec2 point) { return Concat("(", point.x, ", ", point.y, ")"); }

Ref<Object> FindObject(const std::string& name) {
    const std::vector<Ref<Object>> matches = Scenes::FindAllByName(name, Inactive::Include);
    // Scores 0 when inactive, 1 when active and 2 when visible too. `max_element` keeps the first
    // of equals.
    const auto rank = [](Ref<Object> object) { return object->IsActiveInHierarchy() + IsVisible(object); };
    return matches.empty() ? nullptr : *std::ranges::max_element(matches, {}, rank);
}

Ref<Object> RequireObject(const std::string& name) {
    const Ref<Object> object = FindObject(name);
    if (!object) throw Failure(Concat("there is no object \"", name, "\" in the scene ", Scenes::ActiveName()));
    return object;
}

Rect PlaceInWorld(Ref<Object> object) {
    // The object's own colliders come first, so that a child's larger one does not shift the aim.
    if (const auto box = BoxAround(object->FindAll<Collider>())) return *box;
    if (const auto box = BoxAround(object->FindAllInChildren<Collider>())) return *box;
    if (const auto box = BoxAround(object->FindAllInChildren<Renderer>())) return *box;
    return Rect::Around(object->Position().XY(), {});
}

Rect PlaceOnScreen(Ref<Object> object) {
    if (const auto rect = Interface::ScreenRect(object)) return *rect;
    return Camera::MainView().Bounds(PlaceInWorld(object));
}

Vec2 AimAt(Ref<Object> object) {
    const Rect place = PlaceOnScreen(object);
    const Rect shown = place.Within(WholeScreen());
    // On a screen 100 wide, a place from -60 to 20 has its middle at -20, so the aim is 10, the
    // middle of 0 to 20. With nothing showing, the true middle is returned, and callers can tell
    // that it is off the screen.
    return WholeScreen().Contains(place.Center()) || shown.IsEmpty() ? place.Center() : shown.Center();
}

bool IsVisible(Ref<Object> object) {
    if (!object || !object->IsActiveInHierarchy() || !WholeScreen().Contains(AimAt(object))) return false;
    if (const auto rect = Interface::ScreenRect(object)) return !rect->IsEmpty();
    const auto renderers = object->FindAllInChildren<Renderer>();
    // An object with no renderers counts as visible, so a bare collider can be.
    return renderers.empty() || std::ranges::any_of(renderers, [](Ref<Renderer> each) { return each->IsVisible(); });
}

Vec2 TakeTarget(Words& words) {
    const Vec2 point = TakePoint(words);
    if (!WholeScreen().Contains(point)) throw Failure("the target is off the screen, at " + PointText(Flipped(point)));
    return point;
}

}  // namespace roam::play
