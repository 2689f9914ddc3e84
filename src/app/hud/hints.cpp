/*
 * Shows the tutorial's hints: a text panel, or a hand that travels to a control, a slot or a
 * picker tile. The PointAt methods start the hand through ShowTutorialArrow and then store the
 * object it should follow; MoveHand carries it there frame by frame. Callers are expected to ask
 * CanShowHint before and to end with HideHint. isTutorialVisible says that a hint is open, while
 * isHandAside says that its hand is hidden for a popup and is to come back.
 */
#include "app/build_mode.h"
#include "app/hud.h"
#include "app/hud/shared.h"
#include "avatar/popup_backdrop.h"
#include "core/audio/audio_system.h"
#include "items/room_manager.h"
#include "menus/decoration_picker.h"
#include "menus/decoration_slot.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/scene/scenes.h"
#include "platform/scene/time.h"
#include "platform/ui/group.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"

namespace roam {
using namespace hud;
namespace {

// In canvas units and seconds.
constexpr float kPointingSpeed = 2048;
constexpr float kDraggingSpeed = 1024;
constexpr float kDragRestSeconds = 1.5f;
constexpr float kFadeRate = 4;
constexpr float kShadeAlpha = 0.5f;
constexpr float kCircleSize = 700;
constexpr float kCircleGrowth = 5;    ///< For each unit that the hand has still to go.
constexpr Vec2 kLowStart{256, -700};  ///< Where the hand sets out for something near the middle.
constexpr Vec2 kPickerMiddle{0, -768};

/// A popup that hides the HUD's buttons stops the touches of their group.
bool CanBeTouched(Ref<Object> control) {
    // One closed group anywhere above the control is enough to block it. A null control skips the
    // loop and counts as touchable.
    for (Ref<Object> at = control; at; at = at->Parent()) {
        if (const Ref<WidgetGroup> group = at->Find<WidgetGroup>(); group && !group->catchesTouches) return false;
    }
    return true;
}

}  // namespace

bool main_ui::CanShowHint() const { return !isTutorialVisible && tutorialHand && tutorialPanel && !isStartup; }

void main_ui::ShowTutorial(const char* term, bool disableClose) {
    tutorialDisabledClose = disableClose;
    Show(tutorialCloseButton, !disableClose);
    DimScene(true);
    isTutorialVisible = true;
    AudioSystem::PlaySound(SoundEffect::UI_TUTORIAL_OPEN);
    tutorialPanel->SetActive(true);
    tutorialPanelText->SetTerm(term);
}

// An interface element gives the middle of its screen rectangle; a thing in the scene has none and
// goes through the camera. Null gives the origin, which ShowTutorialArrow treats as the middle of
// the canvas.
Vec2 main_ui::CanvasPoint(Ref<Object> thing) const {
    if (!thing) return {};
    const std::optional<Rect> element = Interface::ScreenRect(thing);
    return Interface::ScreenToLocal(object,
                                    element ? element->Center() : Camera::MainView().Point(thing->Position().XY()));
}

// Resets all that the previous hand left behind, including pointedAt. An object to follow must
// therefore be stored after this call, as the PointAt methods do.
void main_ui::ShowTutorialArrow(Vec2 point, const Hint& hint) {
    if (hint.circleOnly) DimScene(false);
    isTutorialVisible = true;
    isHandAside = false;
    AudioSystem::PlaySound(SoundEffect::UI_HANDAPPEAR);
    tutorialHand->SetActive(true);
    tutorialDark->object->SetActive(hint.circleOnly);
    // A drag hint lets touches through the shade, since the player has to drag what lies under it.
    tutorialDark->catchesTouches = !hint.loopHand;
    handFade = 0;
    FadeHand(0);

    const auto animator = tutorialHand->Find<Animator>();
    animator->SetBool("on", false);
    animator->SetBool("drag", hint.loopHand);
    tutorialHandLoop = hint.loopHand;
    tutorialHandTimer = 0;
    tutorialHandTarget = point;
    slideStart = point;
    pointedAt = hint.loopHand ? slideTarget : nullptr;
    // A drag starts on its point. A pointing hand starts in the middle, or from kLowStart when the
    // middle is itself the goal, so that it has some way to travel.
    tutorialHand->SetLocalPosition(hint.loopHand ? point : point == Vec2{} ? kLowStart : Vec2{});

    tutorialHandText->SetTerm(hint.term);
    tutorialHandText->object->SetActive(false);
    tutorialHandImage->object->SetLocalScale({hint.flipped ? -1.0f : 1.0f, 1, 1});
}

// For a drag the control is the starting place and slideTarget the goal; otherwise the control is
// the goal.
void main_ui::PointAt(Ref<Object> control, const Hint& hint) {
    ShowTutorialArrow(CanvasPoint(control), hint);
    (hint.loopHand ? draggedFrom : pointedAt) = control;
}

void main_ui::PointAtSlot(std::string_view kind, Vec2 usualPlace) {
    // usualPlace is the goal until a matching slot is found, and remains so if there is none. With
    // several matches the last one is followed.
    ShowTutorialArrow(usualPlace, {});
    for (const auto& slot : Scenes::FindAll<RedDot>()) {
        if (slot->strType == kind) pointedAt = slot->object;
    }
    LockControls(false);
}

void main_ui::PointAtPickerItem(std::string_view itemID) {
    ShowTutorialArrow(kPickerMiddle, {.term = "TUTORIAL_SELECT"});
    const Ref<Object> picker = BuildModePart(&BuildMode::Picker);
    const Ref<Object> tile = picker ? picker->FindNearest(itemID) : nullptr;
    // A match outside the picker is ignored, and the hand then keeps to the picker's middle.
    if (tile && tile->IsWithin(picker)) pointedAt = tile;
}

void main_ui::PointAtAcceptButton() {
    const auto picker = PartOf<customization_ui>(BuildModePart(&BuildMode::Picker));
    PointAt(picker ? picker->acceptButton : nullptr, {});
}

void main_ui::MoveHand() {
    // Comes first, so a hand that has just been covered is not moved or faded in the same frame.
    StepHandAside();
    if (!IsShown(tutorialHand)) return;
    // Worked out anew each frame, so the hand keeps up with a control that moves or a camera that
    // pans.
    if (pointedAt) tutorialHandTarget = CanvasPoint(pointedAt);
    const float speed = tutorialHandLoop ? kDraggingSpeed : kPointingSpeed;
    const Vec2 place = MoveTowards(tutorialHand->LocalPosition().XY(), tutorialHandTarget, speed * Time::Delta());
    // The exact comparison relies on MoveTowards ending on the goal itself and not merely near it.
    const bool arrived = place == tutorialHandTarget;
    tutorialHand->SetLocalPosition(place);

    handFade = arrived ? 1 : MoveTowards(handFade, 1, kFadeRate * Time::Delta());
    FadeHand(handFade);
    // The circle closes in as the hand comes nearer: with 100 units to go it measures 700 + 500 =
    // 1200, and 700 on arrival. For a drag it stays at 700.
    const float side = kCircleSize + (tutorialHandLoop ? 0 : kCircleGrowth * Distance(place, tutorialHandTarget));
    Widget::Of(tutorialMaskingCircle)->SetSize({side, side});
    tutorialHand->Find<Animator>()->SetBool("on", arrived && !tutorialHandLoop);
    tutorialHandText->object->SetActive(arrived);
    if (!arrived) return;

    KeepCaptionOnScreen();
    tutorialHandTimer += Time::Delta();
    if (tutorialHandLoop && tutorialHandTimer >= kDragRestSeconds) {
        // After resting 1.5 s at the goal, the hand jumps back and drags again. It starts from
        // where the control is now, or from the first point if there is no control.
        tutorialHand->SetLocalPosition(draggedFrom ? CanvasPoint(draggedFrom) : slideStart);
        tutorialHandTimer = 0;
    }
}

/// A popup opened over a hint that points at a button of the HUD hides that button, and the hand's shade would hold
/// the popup's own: the hand waits until the popup has closed.
void main_ui::StepHandAside() {
    // A hidden hand matters here only if it was put aside. One that HideHint has closed must not
    // be brought back.
    if (!isHandAside && !IsShown(tutorialHand)) return;
    const bool covered = pointedAt && !CanBeTouched(pointedAt);
    if (covered == isHandAside) return;
    isHandAside = covered;
    tutorialHand->SetActive(!covered);
}

/// Above the fingertip, or below the hand at the top of the screen, and never over an edge.
void main_ui::KeepCaptionOnScreen() {
    constexpr float kAbove = 260;
    constexpr float kBelow = -420;
    const Vec2 hand = tutorialHand->LocalPosition().XY();
    const Vec2 reach = (Widget::Of(object)->Size() - Widget::Of(tutorialHandText->object)->Size()) / 2;
    // With a reach of 500, a hand at y = 300 would put the caption at 560, so it goes below, to
    // -120. Sideways it is clamped.
    const Vec2 place{Clamp(hand.x, -reach.x, reach.x), hand.y + (hand.y + kAbove > reach.y ? kBelow : kAbove)};
    // The place is in canvas units but the caption moves with the hand, so the hand's own position
    // is taken off.
    tutorialHandText->object->SetLocalPosition(place - hand);
}

void main_ui::FadeHand(float level) {
    tutorialHandImage->SetAlpha(level);
    tutorialDark->alpha = level * kShadeAlpha;
}

void main_ui::HideHint() {
    isTutorialVisible = false;
    // Left set, this would make StepHandAside show the hand again after the hint has ended.
    isHandAside = false;
    DimScene(false);
    Show(tutorialHand, false);
    Show(tutorialPanel, false);
}

}  // namespace roam
