/*
 * Two selectors that move a content object by its local position: one slides a row of pages
 * sideways, the other rolls a drum of lines up and down. In both, a drag suspends their own
 * movement, and the drop or an arrow sets flags that Update then works off frame by frame. The
 * page selector chooses its target at the drop and slides there; the drum coasts first, and only
 * when it is slow enough does it choose the nearest entry and creep to it.
 */
#include "menus/scroll_selectors.h"

#include "core/audio/audio_system.h"
#include "platform/lists.h"
#include "platform/scene/time.h"
#include "platform/scene/type.h"
#include "platform/text.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {

namespace {

constexpr float kPageSpeed = 6000;  ///< Units a second.
constexpr float kTurningPull = 96;  ///< A page that is pulled further than this turns.

// The drum moves by the frame.
constexpr float kDrumFriction = 0.9f;
constexpr float kRestingSpeed = 1;
constexpr float kCreepSpeed = 3;
constexpr float kArrowPush = 10;
constexpr float kOvershoot = 0.4f;  ///< Of an entry, beyond either end.
constexpr int kPaddingEntries = 4;

}  // namespace

ROAM_COMPONENT(ScrollPageSelector);

void ScrollPageSelector::Describe(Type<ScrollPageSelector>& type) {
    type.Field("nodeContent", &ScrollPageSelector::nodeContent).Required();
    type.Field("iCurrentItem", &ScrollPageSelector::iCurrentItem);
    type.Field("itemCount", &ScrollPageSelector::itemCount);
    type.Field("itemSize", &ScrollPageSelector::itemSize);
    type.Method("PrevPage", &ScrollPageSelector::PrevPage);
    type.Method("NextPage", &ScrollPageSelector::NextPage);
}

void ScrollPageSelector::Reset() {
    iCurrentItem = 0;
    nodeContent->SetLocalPosition({});
}

void ScrollPageSelector::PrevPage() {
    AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    Turn(-1);
}

void ScrollPageSelector::NextPage() {
    AudioSystem::PlaySound(SoundEffect::UI_ARROWCLICK);
    Turn(1);
}

void ScrollPageSelector::OnDrop() {
    bInDrag = false;
    AudioSystem::PlaySound(SoundEffect::UI_GAMES_SWIPE);
    const float pull = nodeContent->LocalPosition().x - RestingX();
    // The row rests at minus page times width, so a pull to the right goes back: page 1 rests at
    // -1625, and dropped at -1500 the pull is 125, more than 96, which turns to page 0.
    Turn(pull > kTurningPull ? -1 : pull < -kTurningPull ? 1 : 0);
}

void ScrollPageSelector::Turn(int pages) {
    // The lower bound is applied last, so a row without pages stays at 0 and not at -1.
    iCurrentItem = std::max(0, std::min(iCurrentItem + pages, itemCount - 1));
    // Set even when the page stays the same, so that a short pull slides back into place.
    bGoToNearestElement = true;
}

void ScrollPageSelector::Update() {
    if (bInDrag || !bGoToNearestElement) return;
    const Vec3 place = nodeContent->LocalPosition();
    nodeContent->SetLocalPosition(place.WithX(MoveTowards(place.x, RestingX(), kPageSpeed * Time::Delta())));
    // Tests the place from before the move, so the flag is cleared one frame after the row
    // arrives.
    bGoToNearestElement = place.x != RestingX();
}

ROAM_COMPONENT(ScrollSelector);

void ScrollSelector::Describe(Type<ScrollSelector>& type) {
    type.Field("nodeContent", &ScrollSelector::nodeContent).Required();
    type.Field("txtNode", &ScrollSelector::txtNode);
    type.Field("itemSize", &ScrollSelector::itemSize);
    type.Field("itemCount", &ScrollSelector::itemCount);
    type.Field("iCurrentItem", &ScrollSelector::iCurrentItem);
    type.Method("OnUp", &ScrollSelector::OnUp);
    type.Method("OnDown", &ScrollSelector::OnDown);
}

// Rounds to the nearest entry: with a size of 68, a y of 100 gives 1 and a y of 102 gives 2.
int ScrollSelector::CentredItem() const { return FloorToInt(Y() / static_cast<float>(itemSize) + 0.5f); }

void ScrollSelector::Start() {
    lastItem = CentredItem();
    if (!txtNode) return;
    // Has to be saved before the first colouring, because from then on the label's own text
    // contains colour tags.
    sOriginalText = GetOriginalText();
    SetTextColor();
}

void ScrollSelector::Refresh() {
    SetY(static_cast<float>(itemSize * iCurrentItem));
    SetTextColor();
}

void ScrollSelector::RefreshContentSize() {
    if (const auto widget = nodeContent->Find<Widget>()) {
        widget->SetHeight(static_cast<float>(itemSize * (itemCount + kPaddingEntries)));
    }
}

std::string ScrollSelector::GetOriginalText() const {
    return sOriginalText.empty() && txtNode ? txtNode->Text() : sOriginalText;
}

void ScrollSelector::SetTextColor() {
    if (!txtNode || sOriginalText.empty()) return;
    const int centred = CentredItem();
    // The first-change flag is used up only by a real change of the middle line, since the second
    // operand is not evaluated otherwise.
    if (std::exchange(lastItem, centred) != centred && !std::exchange(init, false)) {
        AudioSystem::PlaySound(SoundEffect::UI_CHARACTER_SPIN);
    }
    std::vector<std::string> lines = Split(sOriginalText, '\n');
    for (int i = 0; i < Count(lines); ++i) {
        lines[i] = Concat("<color=", i == centred ? "#FFFFFF" : "#10568A", ">", lines[i], "</color>");
    }
    txtNode->SetText(Join(lines, "\n"));
}

void ScrollSelector::OnDrag() {
    bInDrag = true;
    fLastPos = Y();
}

void ScrollSelector::OnDrop() {
    bInDrag = false;
    bPosChanged = true;
}

void ScrollSelector::OnUp() {
    bPosChanged = true;
    fSpeed -= kArrowPush;
}

void ScrollSelector::OnDown() {
    bPosChanged = true;
    // Pushes add up. From a standstill, one push of 10 fades over 22 frames and covers about 90
    // units, which settles one entry of 68 further on.
    fSpeed += kArrowPush;
}

void ScrollSelector::Update() {
    if (bInDrag) {
        // The movement since the last frame; the value left at the drop is the speed that the drum
        // coasts with.
        fSpeed = Y() - std::exchange(fLastPos, Y());
        return SetTextColor();
    }
    if (bPosChanged) Coast();
    if (bPosChanged || !bGoToNearestElement) return;
    const auto rest = static_cast<float>(itemSize * iCurrentItem);
    // At most half an entry is left after coasting, so with a size of 68 this takes up to 12
    // frames.
    SetY(MoveTowards(Y(), rest, kCreepSpeed));
    bGoToNearestElement = Y() != rest;
}

void ScrollSelector::Coast() {
    const auto size = static_cast<float>(itemSize);
    const float free = Y() + fSpeed;
    // The overshoot must stay below half an entry, so that CentredItem still gives a valid entry:
    // at -0.4 it rounds to 0, and with 12 entries 11.4 rounds to 11.
    SetY(Clamp(free, -kOvershoot * size, (static_cast<float>(itemCount - 1) + kOvershoot) * size));
    // If the clamp changed the position, the drum has hit an end: the speed drops to 0 and the
    // drum settles in this same call.
    fSpeed = Y() == free ? fSpeed * kDrumFriction : 0;
    if (std::abs(fSpeed) < kRestingSpeed) {
        iCurrentItem = CentredItem();
        bGoToNearestElement = true;
        bPosChanged = false;
    }
    SetTextColor();
}

}  // namespace roam
