/*
 * Turns a finger's position into a value from 0 to 1 and shows it by handle and fill. Follow sets
 * the value on press and drag, and LateUpdate places the visuals each frame, so SetValue shows up
 * without further calls.
 */
#include "platform/ui/slider.h"

#include "platform/scene/type.h"
#include "platform/ui/arranger.h"
#include "platform/ui/image.h"
#include "platform/ui/interface.h"

namespace roam {

ROAM_COMPONENT(Slider);

void Slider::Describe(Type<Slider>& type) {
    type.Extends<Control>();
    type.Property("value", &Slider::Value, &Slider::SetValue);
    type.Field("reversed", &Slider::reversed);
    type.Field("handle", &Slider::handle);
    type.Field("fill", &Slider::fill);
    type.Field("onChange", &Slider::onChange);
}

Slider::Track Slider::HandleTrack() const {
    // The handle stops where the track's round ends begin.
    const Rect rect = Arranger::RectOf(*object);
    // A track of 200 by 20 gives 90 on each side of the centre. The minus sign swaps the two ends.
    const float half = std::abs(rect.Width() - rect.Height()) / (reversed ? -2 : 2);
    const Vec2 reach = rect.Width() >= rect.Height() ? Vec2{half, 0} : Vec2{0, half};
    return {rect.Center() - reach, rect.Center() + reach};
}

void Slider::LateUpdate() {
    const Track track = HandleTrack();
    // Measured from the middle of the track, so 0.5 puts the handle at zero.
    if (handle) handle->SetLocalPosition((track.to - track.from) * (value - 0.5f));
    if (fill) fill->SetFillAmount(value);
}

void Slider::Follow(const PointerEvent& event) {
    const Track track = HandleTrack();
    // A square element has a track of no length, which would divide by zero below.
    if (!interactable || track.from == track.to) return;
    const Vec2 along = track.to - track.from;
    const Vec2 finger = Interface::ScreenToLocal(object, event.position);
    // Projects the finger onto the track, so straying sideways changes nothing. On a track from
    // -90 to 90, a finger at 45 gives 135 / 180 = 0.75.
    const float before = std::exchange(value, Clamp01(Dot(finger - track.from, along) / along.SquaredLength()));
    // A finger that rests, or moves on past an end, tells nobody again.
    if (value == before) return;
    InvokeAll(onChange, value);
    changed.Emit(value);
}

}  // namespace roam
