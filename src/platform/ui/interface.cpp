/*
 * Answers questions that span all active canvases and holds the state they share: the pointer
 * router, the canvas search and the sound source. Point queries ask each canvas in turn and
 * combine the answers, HitAt by picking the frontmost and the others by merging bits. Positions
 * are converted through the canvas an element is on, or through the main camera if there is none.
 */
#include "platform/ui/interface.h"

#include <algorithm>

#include "platform/audio/sound_source.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_search.h"
#include "platform/ui/arranger.h"
#include "platform/ui/canvas.h"
#include "platform/ui/router.h"

namespace roam {
namespace {

struct State {
    PointerRouter router;
    Ref<SoundSource> sounds;
    SceneSearch<Canvas> canvases;  ///< On active objects, in hierarchy order.
} state;

const std::vector<Ref<Canvas>>& ActiveCanvases() { return state.canvases.All(); }

/// From an element's own space to pixels. An object on no canvas counts as lying in the world.
Affine ToScreen(const Object& element) {
    const Ref<Canvas> canvas = element.FindInParents<Canvas>();
    return (canvas ? canvas->WorldToScreen() : Camera::MainView()) * element.WorldTransform();
}

}  // namespace

bool Interface::IsFingerOver(int fingerId) { return state.router.IsFingerOver(fingerId); }
bool Interface::IsPointerOver() { return state.router.IsPointerOver(); }

Ref<Object> Interface::HitAt(Vec2 screenPoint) {
    Ref<Object> hit;
    Ref<Canvas> front;
    // Walks a copy, so the loop holds even if the list is refreshed while canvases are being
    // asked.
    for (const Ref<Canvas> canvas : std::vector(ActiveCanvases())) {
        // Canvases behind the best hit so far are skipped. One with equal layer and order is still
        // asked, so among equals the later in the hierarchy wins.
        if (front && canvas->IsBehind(*front)) continue;
        if (const Ref<Object> element = canvas->HitAt(screenPoint)) {
            hit = element;
            front = canvas;
        }
    }
    return hit;
}

bool Interface::HitsAny(std::span<const Vec2> screenPoints) {
    return std::ranges::any_of(ActiveCanvases(), [&](Ref<Canvas> canvas) { return canvas->Hits(screenPoints) != 0; });
}

std::vector<bool> Interface::HitsEach(std::span<const Vec2> screenPoints) {
    std::vector<bool> hits(screenPoints.size());
    // Takes the points in blocks that fit one mask: 150 points become 64, 64 and 22.
    for (size_t first = 0; first < screenPoints.size(); first += Canvas::kMostPointsAtOnce) {
        const std::span<const Vec2> some =
            screenPoints.subspan(first).first(std::min(Canvas::kMostPointsAtOnce, screenPoints.size() - first));
        // The mask with a bit for each point in the block, 0b111 for three. A full block is a case
        // of its own because shifting by 64 is undefined.
        const uint64_t every =
            some.size() == Canvas::kMostPointsAtOnce ? ~uint64_t{0} : (uint64_t{1} << some.size()) - 1;
        uint64_t any = 0;
        for (const Ref<Canvas> canvas : ActiveCanvases()) {
            // Stops asking canvases once every point of the block has hit something.
            if ((any |= canvas->Hits(some)) == every) break;
        }
        for (size_t index = 0; index < some.size(); ++index) hits[first + index] = (any >> index) & 1;
    }
    return hits;
}

std::optional<Rect> Interface::ScreenRect(Ref<Object> element) {
    if (!element->FindInParents<Canvas>()) return std::nullopt;
    return ToScreen(*element).Bounds(Arranger::RectOf(*element));
}

Vec2 Interface::ScreenToLocal(Ref<Object> element, Vec2 screenPoint) {
    return ToScreen(*element).Inverse().Point(screenPoint);
}

void Interface::UpdateLayout() {
    for (const Ref<Canvas> canvas : ActiveCanvases()) canvas->Arrange();
}

Ref<SoundSource> Interface::Sounds() {
    // Made at the first request and kept between scenes. Reset drops the reference, so the next
    // request makes a new one.
    if (!state.sounds) {
        const Ref<Object> holder = Object::Create("interface sounds");
        holder->KeepAcrossScenes();
        state.sounds = holder->Add<SoundSource>();
    }
    return state.sounds;
}

void Interface::RouteInput() { state.router.Route(); }
void Interface::Reset() { state = {}; }

}  // namespace roam
