// The post office's four rows of choices: cards, wraps, toppers and stamps. A row slides in, scrolls under the finger
// between its ends, and a wrap, topper or stamp pulled down out of it is carried to the box.

#include <algorithm>

#include "core/game_state.h"
#include "minigames/post_office/post_office_game.h"
#include "minigames/post_office/post_office_parts.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/time.h"
#include "player/touch_data.h"

namespace roam {
namespace {

constexpr float kEnteredWithin = 0.1f;   ///< World units from the centre at which a sliding row has arrived.
constexpr float kScrollSlack = 0.05f;    ///< How far past an end the finger may pull before the end holds.
constexpr float kScrollDeadZone = 0.3f;  ///< A row this near its target stays put, so that it does not tremble.
constexpr float kGlideWithin = 0.05f;
constexpr float kTapReach = 0.3f;  ///< A card released this near its press is chosen, not scrolled.
constexpr float kLiftReach = 2;    ///< A wrap, topper or stamp farther than this from its press scrolls its row.
/// How far a finger on a wrap, topper or stamp goes before its way tells a lift from a scroll: one that goes down
/// more steeply than about 27 degrees lifts the choice out, however fast, and one flatter scrolls the row. Waiting
/// for a unit's drop within two units of the press missed every drag at a child's speed, which covers that in a frame
/// or two, and every drag toward a box that lies well to the side.
constexpr float kWayShown = 0.4f;
constexpr float kLiftSlope = 0.5f;  ///< Down over sideways.
constexpr float kWrapPressSeconds = 0.3f;
constexpr Vec3 kParked{17.55f, 0, 0};  ///< Off the right of the screen, where a finished row waits.

void Scale(Object& thing, float scale) { thing.SetLocalScale({scale, scale, 1}); }

void SetLayer(Object& thing, SortingLayer layer) {
    if (const auto renderer = thing.Find<SpriteRenderer>()) renderer->sortingLayer = layer;
}

void SetCollider(Object& thing, bool on) {
    if (const auto collider = thing.Find<Collider>()) collider->SetEnabled(on);
}

}  // namespace

PostOfficeGame::Carousel PostOfficeGame::CarouselOf(gameState state) {
    switch (state) {
        case gameState::WRAP: return {wrapHolder, &wraps, kWrapsRange, true, 0.72f, 0.62f, &wrapEntered};
        case gameState::TOPPER: return {topperHolder, &toppers, kToppersRange, true, 0.58f, 0.5f, &topperEntered};
        case gameState::STAMP: return {stampHolder, &stamps, kStampsRange, true, 0.5f, 0.62f, &stampEntered};
        default: return {cardsHolder, &cards, kCardsRange, false, 1, 1, &cardsEntered};
    }
}

void PostOfficeGame::Ease(Object& thing, Vec3 target) const {
    const Vec3 at = thing.Position();
    thing.SetPosition(at + (target - at) * std::min(1.0f, cardScrollSpeed * Time::Delta()));
}

float PostOfficeGame::ScrollLimit(float x, float range) const {
    const float centre = cardsCenter->Position().x;
    if (x > centre + kScrollSlack) return centre;
    if (x < centre - range - kScrollSlack) return centre - range;
    return x;
}

void PostOfficeGame::Park(const Ref<Object>& holder) {
    if (!holder) return;
    holder->SetPosition(kParked);
    holder->SetActive(false);
}

bool PostOfficeGame::SlideIn(const Carousel& row) {
    if (!row.holder) return false;
    if (*row.entered) return true;
    if (timer > 0) return false;
    slowCards = false;  // A glide left over from the row before.
    row.holder->SetActive(true);
    Ease(*row.holder, cardsCenter->Position());
    if ((row.holder->Position() - cardsCenter->Position()).XY().Length() < kEnteredWithin) {
        row.holder->SetPosition(cardsCenter->Position());
        *row.entered = true;
    }
    // The cards take a touch while they come; the others only once they are in.
    return *row.entered || !row.lifts;
}

void PostOfficeGame::RunCarousel(gameState state) {
    const Carousel row = CarouselOf(state);
    const bool takesInput = SlideIn(row);
    if (slowCards && row.holder) {
        const Vec3 at = row.holder->Position();
        Ease(*row.holder, {cardsReleasePoint.x, at.y, at.z});
        if (std::abs(row.holder->Position().x - cardsReleasePoint.x) < kGlideWithin) slowCards = false;
    }
    if (!takesInput) return;

    const Vec2 finger = PointerWorldPoint();
    if (!scrolledCard && Input::PointerPressed() && !gin::IsPointerOverUI()) {
        for (const Ref<Collider>& hit : Physics::AtPoint(finger)) {
            if (post_office::IndexOf(*row.choices, hit->object) < 0) continue;
            scrolledCard = hit->object;
            cardsScroll = true;
            slowCards = false;
            tapPos = {finger, 0};
            pressScrolls = false;
            wrapPickPos = scrolledCard->Position();
            if (state == gameState::WRAP) timer = kWrapPressSeconds;
            break;
        }
    }
    if (!scrolledCard) return;
    if (!Input::PointerReleased()) {
        if (picked) return Carried(row);
        const Vec2 pulled = finger - tapPos.XY();
        if (row.lifts && !pressScrolls && pulled.Length() >= kWayShown) {
            if (-pulled.y > kLiftSlope * std::abs(pulled.x)) return Lift();
            pressScrolls = true;
        }
        if (row.lifts) wrapPickPos = scrolledCard->Position();
        if (!row.lifts || pressScrolls || pulled.Length() >= kLiftReach) Scroll(row, finger);
        return;
    }
    const bool tapped = (finger - tapPos.XY()).Length() <= kTapReach;
    if (picked) {
        Drop(row, state);
    } else if (tapped && !row.lifts) {
        ChooseCard(post_office::IndexOf(*row.choices, scrolledCard));
    } else if (tapped) {
        // A wrap, topper or stamp tapped goes on the box, as one carried there does.
        PutChoiceOn(state, post_office::IndexOf(*row.choices, scrolledCard));
    } else {
        const float x = finger.x + row.holder->Position().x - scrolledCard->Position().x;
        cardsReleasePoint = {ScrollLimit(x, row.range), 0, 0};
        slowCards = true;
    }
    scrolledCard = {};
    cardsScroll = false;
}

void PostOfficeGame::Scroll(const Carousel& row, Vec2 finger) {
    const Vec3 at = row.holder->Position();
    const float x = ScrollLimit(finger.x + at.x - scrolledCard->Position().x, row.range);
    if (std::abs(x - at.x) > kScrollDeadZone) Ease(*row.holder, {x, at.y, at.z});
}

void PostOfficeGame::Lift() {
    picked = scrolledCard;
    SetCollider(*picked, false);
    PlaySfx(LIFT_SOUND);
}

void PostOfficeGame::Carried(const Carousel& row) {
    Ease(*picked, {PointerWorldPoint(), 0});
    Scale(*picked, row.carriedScale);
    SetLayer(*picked, SortingLayer::Kid);
}

void PostOfficeGame::Drop(const Carousel& row, gameState state) {
    bool onBox = false;
    for (const Ref<Collider>& hit : Physics::AtPoint(PointerWorldPoint())) onBox |= hit->object == currentBox;
    const int index = post_office::IndexOf(*row.choices, picked);
    // The choice goes back to its place in the row either way: on the box only its look stays.
    picked->SetPosition(wrapPickPos);
    Scale(*picked, row.returnScale);
    SetCollider(*picked, true);
    SetLayer(*picked, SortingLayer::Default);
    picked = {};
    if (onBox) PutChoiceOn(state, index);
}

void PostOfficeGame::PutChoiceOn(gameState state, int index) {
    if (index < 0) return;
    const post_office::Slot slot = state == gameState::WRAP     ? post_office::Slot::WRAP
                                   : state == gameState::TOPPER ? post_office::Slot::TOPPER
                                                                : post_office::Slot::STAMP;
    PlaySfx(slot == post_office::Slot::WRAP     ? WRAP_SOUND
            : slot == post_office::Slot::TOPPER ? TOPPER_SOUND
                                                : STAMP_SOUND);
    PutOn(slot, index);
}

}  // namespace roam
