/*
 * Turns taps, drags, pinches, scrolling and random play into the finger events that a touch screen
 * would send, and runs the game's frames in between so that it sees them happen. Press, Move and
 * Release work on the finger picked last and keep its place in `held`, which decides whether a
 * gesture may begin or go on. Tap, Drag and ScrollTo are built from these three. Pinch and Monkey
 * feed fingers 0 and 1 directly and bypass `held`, so they start with no finger down and lift both
 * at the end.
 */
#include "hand.h"

#include <algorithm>
#include <limits>

#include "frames.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/text.h"
#include "platform/ui/interface.h"
#include "platform/ui/scroll_view.h"
#include "script.h"
#include "targets.h"

namespace roam::play {
namespace {

/// For the game to see a press or a release, and to act on it.
constexpr int kTouchFrames = 2;
constexpr int kMostSwipes = 40;
/// A finger that rests before it lifts leaves nothing gliding.
constexpr float kRestSeconds = 0.25f;

/// The middle of a box, so many times its size.
Rect Middle(const Rect& box, float share) { return Rect::Around(box.Center(), box.Size() * share); }

// Shares of {0, 0} give the box's min corner and {1, 1} its max corner.
Vec2 PointIn(const Rect& box, Vec2 shares) { return box.min + Scale(box.Size(), shares); }

Vec2 NearestIn(const Rect& box, Vec2 point) { return Rect{point, point}.Within(box).min; }

/// The area of the smallest thing that a finger would land on: the larger, the less likely it is to be picked up.
float Emptiness(Vec2 point, const std::vector<Ref<Collider>>& colliders) {
    // The interface scores 0, below any collider that has an area, so a swipe starts on a button
    // only if no better point is left.
    if (Interface::HitAt(point)) return 0;
    const Vec2 inWorld = Camera::MainView().Inverse().Point(point);
    // Stays at the largest float where no collider lies, which makes bare ground the best place of
    // all.
    float smallest = std::numeric_limits<float>::max();
    for (const Ref<Collider>& collider : colliders) {
        if (!collider->IsOn() || !collider->Contains(inWorld)) continue;
        smallest = std::min(smallest, collider->Bounds().Width() * collider->Bounds().Height());
    }
    return smallest;
}

/// Where in `area` a swipe takes hold of the scenery and not of a toy or a button.
Vec2 EmptiestPoint(const Rect& area) {
    constexpr float kSteps = 8;
    const auto colliders = Scenes::FindAll<Collider>();
    std::vector<Vec2> points{area.Center()};
    // Nine rows of nine points, edges included: row 8 with column 4 is {0.5, 1}, the middle of the
    // top edge. Whole numbers are exact in a float, so the loops end where they should.
    for (float row = kSteps; row >= 0; --row) {
        for (float column = 0; column <= kSteps; ++column) points.push_back(PointIn(area, Vec2{column, row} / kSteps));
    }
    // max_element keeps the first of equals, so the centre, which was put in first, wins when the
    // whole area is equally empty.
    return *std::ranges::max_element(points, {}, [&](Vec2 point) { return Emptiness(point, colliders); });
}

}  // namespace

Vec2 Hand::HeldAt() const {
    if (!held.contains(finger)) throw Failure(Concat("finger ", finger, " is not down"));
    return held.at(finger);
}

void Hand::Press(Vec2 point) {
    // emplace changes nothing when the finger is already down, so a refused press neither moves it
    // nor reaches the game.
    if (!held.emplace(finger, point).second) throw Failure(Concat("finger ", finger, " is already down"));
    InputFeed::FingerDown(finger, point);
    frames.Run(kTouchFrames);
}

void Hand::Move(Vec2 point, float seconds) {
    const Vec2 from = HeldAt();
    // At least one step, so that a move in no time still sends its event and runs a frame.
    const int steps = std::max(1, Frames::In(seconds));
    for (int step = 1; step <= steps; ++step) {
        InputFeed::FingerMove(finger, Lerp(from, point, static_cast<float>(step) / steps));
        frames.Run();
    }
    held[finger] = point;
}

void Hand::Release() {
    // HeldAt throws for a finger that is not down, before the game is told anything.
    InputFeed::FingerUp(finger, HeldAt());
    held.erase(finger);
    frames.Run(kTouchFrames);
}

void Hand::ReleaseAll() {
    // Runs no frame itself, so the game acts on the release in whichever frame the caller runs
    // next.
    InputFeed::ReleaseAll();
    held.clear();
}

void Hand::Tap(Vec2 point) {
    Press(point);
    frames.Run(kTouchFrames);
    Release();
}

void Hand::Drag(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    Move(to, seconds);
    Release();
}

void Hand::Pinch(float factor) {
    if (factor <= 0) throw Failure("the factor must be above 0");
    if (!held.empty()) throw Failure("a finger is still down");
    const Vec2 middle = WholeScreen().Center();
    const Vec2 widest{WholeScreen().Width() / 4, 0};
    // The wider end of the pinch is a quarter of the screen's width to each side. On 1280 pixels,
    // a factor of 2 goes from 160 to 320 either side, and a factor of 0.5 from 320 to 160.
    const Vec2 from = widest / std::max(factor, 1.0f);
    const Vec2 to = from * factor;
    // Feeds both fingers before any frame runs, so the game sees them land, move and lift
    // together.
    const auto both = [&](void (*feed)(int, Vec2), Vec2 reach, int count) {
        feed(0, middle - reach);
        feed(1, middle + reach);
        frames.Run(count);
    };
    const int steps = Frames::In(kDragSeconds);
    both(InputFeed::FingerDown, from, kTouchFrames);
    for (int i = 1; i <= steps; ++i) both(InputFeed::FingerMove, Lerp(from, to, static_cast<float>(i) / steps), 1);
    both(InputFeed::FingerUp, to, kTouchFrames);
}

void Hand::ScrollTo(Ref<Object> object) {
    // Kept from the start, because the object may be gone by the time a failure has to name it.
    const std::string path = object->Path();
    const Ref<ScrollView> list = object->FindInParents<ScrollView>();
    for (int swipe = 0; swipe < kMostSwipes; ++swipe) {
        if (!object || !object->IsActiveInHierarchy()) throw Failure(path + " is not active");
        const Rect view = list ? PlaceOnScreen(list->object).Within(WholeScreen()) : WholeScreen();
        const Vec2 before = PlaceOnScreen(object).Center();
        const Rect comfortable = Middle(view, 0.8f);
        // A thing of the world under a button of the interface is not in view: a tap there would press the button.
        const bool covered = !list && !Interface::ScreenRect(object) && Interface::HitAt(before);
        if (comfortable.Contains(before) && !covered) return;

        // The content follows the finger, so this is the way that the object has to go. An axis on
        // which it already lies well is left alone, unless a button covers it.
        Vec2 pull = view.Center() - before;
        if (!covered && NearestIn(comfortable, before).x == before.x) pull.x = 0;
        if (!covered && NearestIn(comfortable, before).y == before.y) pull.y = 0;
        // In a view of 1280 pixels, an object at x = 1500 asks for a pull of -860, which is cut to
        // -512, half of 0.8 times the width. The next swipes do the rest.
        pull = NearestIn(Rect::Around({}, view.Size() * 0.8f), pull);
        // Where the finger can land so that both ends of the pull stay in the comfortable box:
        // with a pull of -512 in 128 to 1152, that is 640 to 1152.
        const Rect starts = Rect{comfortable.min - pull, comfortable.max - pull}.Within(comfortable);
        const Vec2 from = list ? starts.Center() : EmptiestPoint(starts);
        Press(from);
        Move(from + pull, kDragSeconds);
        frames.Run(Frames::In(kRestSeconds));
        Release();
        frames.Run(Frames::In(kDragSeconds));

        // A swipe that moved the object by less than a pixel means that the view can go no
        // further. The object is then near enough if the point to tap is in view. It is tested
        // again because the frames just run may have destroyed it.
        const bool atEnd = object && Distance(PlaceOnScreen(object).Center(), before) < 1;
        if (atEnd && view.Contains(AimAt(object))) return;
    }
    throw Failure(Concat(kMostSwipes, " swipes did not bring ", path, " into view"));
}

float Hand::RandomShare() {
    constexpr int kSteps = 10000;
    // From 0 to 0.9999, never 1.
    return static_cast<float>(dice() % kSteps) / kSteps;
}

Vec2 Hand::RandomPoint() { return PointIn(WholeScreen(), {RandomShare(), RandomShare()}); }

void Hand::Monkey(int frameCount, const std::function<bool()>& isOver) {
    struct Stroke {
        float chance;  ///< That the finger lands in a given frame.
        Vec2 at;
        Vec2 to;
        int framesLeft = 0;
    };
    ReleaseAll();
    Stroke strokes[] = {{.chance = 0.12f}, {.chance = 0.01f}};
    int played = 0;
    while (played < frameCount) {
        for (int id = 0; Stroke & stroke : strokes) {
            if (stroke.framesLeft > 0) {
                // Equal steps, though each starts from the last place: with 4 frames left it goes
                // 1/4 of the way, then 1/3 of the rest, 1/2 and all of it. The last one lifts the
                // finger instead of moving it.
                stroke.at = Lerp(stroke.at, stroke.to, 1.0f / stroke.framesLeft);
                (--stroke.framesLeft > 0 ? InputFeed::FingerMove : InputFeed::FingerUp)(id, stroke.at);
            } else if (RandomShare() < stroke.chance) {
                const bool isTap = RandomShare() < 0.5f;
                stroke.at = RandomPoint();
                stroke.to = isTap ? stroke.at : RandomPoint();
                stroke.framesLeft = kTouchFrames + (isTap ? 0 : Frames::In(RandomShare()));
                InputFeed::FingerDown(id, stroke.at);
            }
            ++id;
        }
        frames.Run();
        ++played;
        if (isOver()) break;
    }
    // Strokes that were cut short by the count or by `isOver` still have a finger down here.
    ReleaseAll();
    frames.Run(kTouchFrames);
}

}  // namespace roam::play
